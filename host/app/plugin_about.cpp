// The host's about box for a plug-in: its name and explanation.
#include "plugin_session.h"

void ShowPluginAbout(int index, HWND owner) {
    const HostPlugin* plugin = PluginAt(index);
    if (plugin == NULL || plugin->loadError != 0)
        return;
    static WCHAR text[1400];
    lstrcpynW(text, plugin->name, 128);
    lstrcatW(text, L"\r\n\r\n");
    lstrcatW(text, plugin->explanation);
    WCHAR caption[160];
    lstrcpyW(caption, L"About ");
    lstrcatW(caption, plugin->name);
    MessageBoxW(owner, text, caption, MB_OK | MB_ICONINFORMATION);
}
