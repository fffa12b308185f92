// What a plug-in leaves in the process after one life and FreeLibrary, which
// the host suffers from later. A first life goes before the count, so that
// what the system keeps after its first use (a registry key of the profile
// functions, Wine's OLE window) is not counted.
#include "check_child.h"
#include "checks.h"
#include "pad_host.h"
#include "process_state.h"

// A life on the open pads; FALSE when it did not run or left a pad changed,
// which a second life would meet (a procedure in the unloaded module).
static BOOL OneLife(const char* pluginPath, const char* ini) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 0, &plugin))
        return FALSE;
    WindowState pads[2];
    const int count = ReadPadStates(pads, 2);
    RunLife(plugin, ini);
    const BOOL same = SamePadStates("after End", pads, count);
    CloseChecked(&plugin);
    PumpMessages();
    return same;
}

void CheckLeftBehind(const char* pluginPath) {
    OpenPadGrid(2);
    char ini[MAX_PATH];
    ScratchPath("left.ini", ini);
    if (!OneLife(pluginPath, ini))
        return;
    static ProcessState before;
    static ProcessState after;
    ReadProcessState(&before);
    if (!OneLife(pluginPath, ini))
        return;
    ReadProcessState(&after);
    SayLeftBehind(before, after, "one life");
    Info("threads %d -> %d, child processes %d -> %d, windows %d -> %d, kernel handles %d -> %d",
         before.threadCount, after.threadCount, before.processCount, after.processCount,
         before.windowCount, after.windowCount, before.handles, after.handles);
    CloseEveryPad();
}
