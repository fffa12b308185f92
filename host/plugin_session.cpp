// Plug-in life cycle as the reference host runs it. Every entry point is
// checked before it is called; the texts the plug-in hands over are code
// page 932 and are converted here once, when the plug-in starts.
#include "plugin_session.h"

#include <stdio.h>
#include <string.h>

#include "host_text.h"

static HostPlugin plugins[MaxHostPlugins];
static int pluginCount;
static char settingsFile[MAX_PATH];
static BOOL running;

constexpr UINT NameBufferBytes = 128;
constexpr UINT ExplanationBufferBytes = 1024;

int AddPluginFile(const char* path) {
    if (pluginCount == MaxHostPlugins || lstrlenA(path) >= MAX_PATH)
        return 0;
    plugins[pluginCount] = HostPlugin();
    lstrcpyA(plugins[pluginCount].path, path);
    ++pluginCount;
    return 1;
}

int AddPluginFolder(const char* folder) {
    char pattern[MAX_PATH];
    wsprintfA(pattern, "%s\\*.vqx", folder);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int added = 0;
    do {
        char path[MAX_PATH];
        if (lstrlenA(folder) + lstrlenA(found.cFileName) + 2 > MAX_PATH)
            continue;
        wsprintfA(path, "%s\\%s", folder, found.cFileName);
        added += AddPluginFile(path);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return added;
}

void SetSettingsFile(const char* path) {
    lstrcpynA(settingsFile, path, MAX_PATH);
}

const char* SettingsFile() {
    return settingsFile;
}

int PluginCount() {
    return pluginCount;
}

const HostPlugin* PluginAt(int index) {
    return index >= 0 && index < pluginCount ? &plugins[index] : NULL;
}

BOOL PluginsRunning() {
    return running;
}

static const char* FileNameOf(const char* path) {
    const char* name = strrchr(path, '\\');
    return name != NULL ? name + 1 : path;
}

static void Introduce(HostPlugin* plugin) {
    char text[ExplanationBufferBytes] = {};
    if (plugin->entry.getName != NULL && plugin->entry.getName(text, NameBufferBytes) != 0)
        Cp932ToWide(text, plugin->name, 128);
    else
        Cp932ToWide(FileNameOf(plugin->path), plugin->name, 128);
    text[0] = '\0';
    plugin->explanation[0] = L'\0';
    if (plugin->entry.getExplanation != NULL &&
        plugin->entry.getExplanation(text, ExplanationBufferBytes) != 0)
        Cp932ToWide(text, plugin->explanation, 1024);
    char utf8[2048];
    HostPrint("plug-in %s: name \"%s\"", plugin->path, WideToUtf8(plugin->name, utf8, 2048));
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

const char* SystemErrorText(DWORD error, char* text, int size, const char* insert) {
    WCHAR wide[512];
    WCHAR file[MAX_PATH] = L"";
    if (insert != NULL)
        MultiByteToWideChar(CP_ACP, 0, insert, -1, file, MAX_PATH);
    // Some texts name the file ("%1 is not a valid application").
    DWORD_PTR arguments[9];
    for (DWORD_PTR& argument : arguments)
        argument = reinterpret_cast<DWORD_PTR>(file);
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM |
            (insert != NULL ? FORMAT_MESSAGE_ARGUMENT_ARRAY : FORMAT_MESSAGE_IGNORE_INSERTS),
        NULL, error, 0, wide, 512, reinterpret_cast<va_list*>(arguments));
    if (length == 0)
        lstrcpyW(wide, L"(the system has no text for it)");
    for (WCHAR* c = wide + lstrlenW(wide) - 1; c >= wide && (*c == L'\r' || *c == L'\n'); --c)
        *c = L'\0';
    return WideToUtf8(wide, text, size);
}

BOOL PluginFileVersion(const char* path, char* version, size_t size, DWORD* error) {
    DWORD handle = 0;
    const DWORD bytes = GetFileVersionInfoSizeA(path, &handle);
    static BYTE data[16384];
    VS_FIXEDFILEINFO* info = NULL;
    UINT length = 0;
    if (bytes == 0 || bytes > sizeof data || !GetFileVersionInfoA(path, 0, bytes, data) ||
        !VerQueryValueA(data, "\\", reinterpret_cast<void**>(&info), &length) ||
        length < sizeof *info) {
        *error = GetLastError() != 0 ? GetLastError() : ERROR_RESOURCE_TYPE_NOT_FOUND;
        return FALSE;
    }
    snprintf(version, size, "%lu.%lu.%lu.%lu", info->dwFileVersionMS >> 16,
             info->dwFileVersionMS & 0xFFFF, info->dwFileVersionLS >> 16,
             info->dwFileVersionLS & 0xFFFF);
    return TRUE;
}

int FailedPluginCount() {
    int failed = 0;
    for (int i = 0; i < pluginCount; ++i)
        failed += plugins[i].loadError != 0 ? 1 : 0;
    return failed;
}

static void StartPlugin(HostPlugin* plugin) {
    if (!LoadPlugin(plugin->path, &plugin->entry)) {
        plugin->loadError = GetLastError() != 0 ? GetLastError() : ERROR_GEN_FAILURE;
        char reason[1024];
        HostError(
            "cannot load the plug-in %s: %s (error %lu); it is left out", plugin->path,
            SystemErrorText(plugin->loadError, reason, sizeof reason, FileNameOf(plugin->path)),
            plugin->loadError);
        return;
    }
    plugin->loadError = 0;
    Introduce(plugin);
    if (plugin->entry.setInitFile != NULL)
        plugin->entry.setInitFile(settingsFile);
    plugin->begun = plugin->entry.beginPlugin != NULL && plugin->entry.beginPlugin() != 0;
    HostPrint("  settings %s, begin %s", settingsFile, plugin->begun ? "1" : "0");
    FetchCaptions(plugin);
}

void StartPlugins() {
    if (running)
        return;
    for (int i = 0; i < pluginCount; ++i)
        StartPlugin(&plugins[i]);
    running = TRUE;
}

void StopPlugins() {
    if (!running)
        return;
    for (int i = 0; i < pluginCount; ++i) {
        HostPlugin* plugin = &plugins[i];
        if (plugin->entry.module == NULL)
            continue;
        if (plugin->entry.endPlugin != NULL)
            HostPrint("plug-in %s: end %ld", plugin->path, plugin->entry.endPlugin());
        UnloadPlugin(&plugin->entry);
        plugin->begun = FALSE;
        plugin->captionCount = 0;
    }
    running = FALSE;
}

static HostPlugin* RunningPlugin(int index) {
    if (!running || index < 0 || index >= pluginCount || plugins[index].entry.module == NULL)
        return NULL;
    return &plugins[index];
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
