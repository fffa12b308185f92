#include "plugin_list.h"

static HostPlugin plugins[MaxHostPlugins];
static int pluginCount;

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

int PluginCount() {
    return pluginCount;
}

const HostPlugin* PluginAt(int index) {
    return PluginSlot(index);
}

HostPlugin* PluginSlot(int index) {
    return index >= 0 && index < pluginCount ? &plugins[index] : NULL;
}

int FailedPluginCount() {
    int failed = 0;
    for (int i = 0; i < pluginCount; ++i)
        failed += plugins[i].loadError != 0 ? 1 : 0;
    return failed;
}
