// What a plug-in leaves in the process after one life and FreeLibrary, which
// the host suffers from later. A first life goes before the count, so that
// what the system keeps after its first use (a registry key of the profile
// functions, Wine's OLE window) is not counted.
#include "check_child.h"
#include "checks.h"
#include "pad_host.h"
#include "process_settings.h"
#include "process_state.h"

// A life on the open pads; FALSE when it did not run or left a pad changed,
// which a second life would meet (a procedure in the unloaded module). With
// the process as it was before, a process the life started and End left
// running is named too: the plug-in's life is over.
static BOOL OneLife(const char* pluginPath, const char* ini, const ProcessState* before) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 0, &plugin))
        return FALSE;
    WindowState pads[2];
    const int count = ReadPadStates(pads, 2);
    RunLife(plugin, ini);
    if (before != NULL) {
        static ProcessState afterEnd;
        ReadProcessState(&afterEnd);
        SayProcessesLeft(*before, afterEnd, "VQXEndPlugin");
    }
    const BOOL same = SamePadStates("after End", pads, count);
    CloseChecked(&plugin);
    PumpMessages();
    return same;
}

// A window hook left installed brings the module back: Wine loads it again
// for the next message or window its hook sees.
static void SayModuleBack(const char* pluginPath) {
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    DestroyWindow(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL));
    PumpMessages();
    if (GetModuleHandleA(pluginPath) != NULL)
        Fail("the module is loaded again after FreeLibrary, though the host did not load it: a "
             "window hook it left installed brought it back with the next message, and it stays "
             "in the host's process");
}

void CheckLeftBehind(const char* pluginPath) {
    static ProcessSettings settings;
    static ProcessSettings settingsAfter;
    ReadProcessSettings(&settings);
    OpenPadGrid(2);
    char ini[MAX_PATH];
    ScratchPath("left.ini", ini);
    if (!OneLife(pluginPath, ini, NULL))
        return;
    static ProcessState before;
    static ProcessState after;
    ReadProcessState(&before);
    if (!OneLife(pluginPath, ini, &before))
        return;
    ReadProcessState(&after);
    SayLeftBehind(before, after, "one life");
    SayModuleBack(pluginPath);
    ReadProcessSettings(&settingsAfter);
    SayProcessSettingsChanged(settings, settingsAfter, "after FreeLibrary");
    SayClassesLeftRegistered();
    Info("threads %d -> %d, child processes %d -> %d, windows %d -> %d, kernel handles %d -> %d",
         before.threadCount, after.threadCount, before.processCount, after.processCount,
         before.windowCount, after.windowCount, before.handles, after.handles);
    Info("window hooks are seen when one brings the module back or crashes at the next message "
         "or window; one on keyboard or mouse input only fires on input, which no check gives");
    CloseEveryPad();
}
