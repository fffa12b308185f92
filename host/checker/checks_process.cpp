// What a plug-in leaves in the process after one life and FreeLibrary, which
// the host suffers from later. A first life goes before the count, so that
// what the system keeps after its first use (a registry key of the profile
// functions, Wine's OLE window) is not counted.
#include "check_child.h"
#include "checks.h"
#include "pad_host.h"
#include "process_state.h"

static void OneLife(const char* pluginPath, const char* ini) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 0, &plugin))
        return;
    RunLife(plugin, ini);
    CloseChecked(&plugin);
    PumpMessages();
}

void CheckLeftBehind(const char* pluginPath) {
    OpenPadGrid(2);
    char ini[MAX_PATH];
    ScratchPath("left.ini", ini);
    OneLife(pluginPath, ini);
    static ProcessState before;
    static ProcessState after;
    ReadProcessState(&before);
    OneLife(pluginPath, ini);
    ReadProcessState(&after);
    SayLeftBehind(before, after);
    Info("threads %d -> %d, child processes %d -> %d, windows %d -> %d, kernel handles %d -> %d",
         before.threadCount, after.threadCount, before.processCount, after.processCount,
         before.windowCount, after.windowCount, before.handles, after.handles);
    CloseAllPads();
}
