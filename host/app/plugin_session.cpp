// Plug-in life cycle as the reference host runs it. Every entry point is
// checked before it is called; the texts the plug-in hands over are code
// page 932 and are converted here once, when the plug-in starts.
#include "plugin_session.h"

#include "host_text.h"
#include "load_error.h"
#include "path_parts.h"

static char settingsFile[MAX_PATH];
static BOOL running;

constexpr UINT NameBufferBytes = 128;
constexpr UINT ExplanationBufferBytes = 1024;

void SetSettingsFile(const char* path) {
    lstrcpynA(settingsFile, path, MAX_PATH);
}

const char* SettingsFile() {
    return settingsFile;
}

BOOL PluginsRunning() {
    return running;
}

static void Introduce(HostPlugin* plugin) {
    char text[ExplanationBufferBytes] = {};
    if (plugin->entry.getName != NULL && plugin->entry.getName(text, NameBufferBytes) != 0)
        Cp932ToWide(text, plugin->name, 128);
    else
        Cp932ToWide(PathFileName(plugin->path), plugin->name, 128);
    text[0] = '\0';
    plugin->explanation[0] = L'\0';
    if (plugin->entry.getExplanation != NULL &&
        plugin->entry.getExplanation(text, ExplanationBufferBytes) != 0)
        Cp932ToWide(text, plugin->explanation, 1024);
    char utf8[2048];
    HostPrint("plug-in %s: name \"%s\"", AnsiToUtf8(plugin->path),
              WideToUtf8(plugin->name, utf8, 2048));
}

static void FetchCaptions(HostPlugin* plugin) {
    plugin->captionCount = 0;
    for (int index = 0; plugin->entry.getMenu != NULL && index < PluginMenuSlots; ++index) {
        BYTE record[CaptionRecordBytes + 1] = {};
        if (plugin->entry.getMenu(index, record) == 0)
            break;
        Cp932ToWide(reinterpret_cast<const char*>(record), plugin->captions[index],
                    CaptionRecordBytes);
        plugin->captionCount = index + 1;
        char utf8[512];
        HostPrint("  menu %d: %s", index, WideToUtf8(plugin->captions[index], utf8, 512));
    }
}

static void StartPlugin(HostPlugin* plugin) {
    if (!LoadPlugin(plugin->path, &plugin->entry)) {
        plugin->loadError = GetLastError() != 0 ? GetLastError() : ERROR_GEN_FAILURE;
        char reason[1200];
        HostError("cannot load the plug-in %s: %s; it is left out", AnsiToUtf8(plugin->path),
                  ExplainLoadError(plugin->path, plugin->loadError, reason, sizeof reason));
        return;
    }
    plugin->loadError = 0;
    Introduce(plugin);
    if (plugin->entry.setInitFile != NULL)
        plugin->entry.setInitFile(settingsFile);
    plugin->begun = plugin->entry.beginPlugin != NULL && plugin->entry.beginPlugin() != 0;
    HostPrint("  settings %s, begin %s", AnsiToUtf8(settingsFile), plugin->begun ? "1" : "0");
    FetchCaptions(plugin);
}

void StartPlugins() {
    if (running)
        return;
    for (int i = 0; i < PluginCount(); ++i)
        StartPlugin(PluginSlot(i));
    running = TRUE;
}

void StopPlugins() {
    if (!running)
        return;
    for (int i = 0; i < PluginCount(); ++i) {
        HostPlugin* plugin = PluginSlot(i);
        if (plugin->entry.module == NULL)
            continue;
        if (plugin->entry.endPlugin != NULL)
            HostPrint("plug-in %s: end %ld", AnsiToUtf8(plugin->path), plugin->entry.endPlugin());
        UnloadPlugin(&plugin->entry);
        plugin->begun = FALSE;
        plugin->captionCount = 0;
    }
    running = FALSE;
}

static HostPlugin* RunningPlugin(int index) {
    HostPlugin* plugin = PluginSlot(index);
    return running && plugin != NULL && plugin->entry.module != NULL ? plugin : NULL;
}

int PluginMenuCheck(int index, int item) {
    HostPlugin* plugin = RunningPlugin(index);
    if (plugin == NULL || plugin->entry.menuCheck == NULL || item < 1 ||
        item >= plugin->captionCount)
        return -1;
    return plugin->entry.menuCheck(item) != 0 ? 1 : 0;
}

LONG PluginMenuClick(int index, int item, HWND padWindow) {
    HostPlugin* plugin = RunningPlugin(index);
    if (plugin == NULL || plugin->entry.menuClick == NULL || item < 1 ||
        item >= plugin->captionCount)
        return -1;
    return plugin->entry.menuClick(item, padWindow);
}

LONG PluginOptions(int index, HWND owner) {
    HostPlugin* plugin = RunningPlugin(index);
    if (plugin == NULL || plugin->entry.changeOptions == NULL)
        return -1;
    return plugin->entry.changeOptions(owner);
}
