// The module itself: loading and unloading, the exported names, and the
// calling convention of every entry point.
#include <stdio.h>

#include "check_child.h"
#include "load_error.h"
#include "checks.h"
#include "pad_host.h"
#include "process_settings.h"

// The process as the host set it up, before the first load, after each
// LoadLibrary (what the module entry did) and after each FreeLibrary.
void CheckLoad(const char* pluginPath) {
    static ProcessSettings before;
    static ProcessSettings now;
    ReadProcessSettings(&before);
    for (int round = 1; round <= 2; ++round) {
        CheckedPlugin plugin;
        const BOOL opened = OpenChecked(pluginPath, &plugin);
        // The same module entry runs at every load: its effects are said once.
        ReadProcessSettings(&now);
        if (round == 1)
            SayLoadEffects(before, now);
        if (!opened) {
            char reason[1200];
            Fail("LoadLibrary failed (load %d): %s", round,
                 ExplainLoadError(pluginPath, LastLoadError(), reason, sizeof reason));
            return;
        }
        const HMODULE module = plugin.module;
        CloseChecked(&plugin);
        ReadProcessSettings(&now);
        if (round == 1)
            SayProcessSettingsChanged(before, now, "after FreeLibrary");
        HMODULE still = NULL;
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                   GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               reinterpret_cast<LPCSTR>(module), &still)) {
            Fail("the module is still loaded after FreeLibrary (load %d)", round);
            return;
        }
    }
    Info("loaded and unloaded twice");
}

void CheckExports(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenChecked(pluginPath, &plugin))
        return;
    int found = 0;
    for (int e = 0; e < EntryCount; ++e) {
        if (plugin.entry[e] != NULL) {
            ++found;
            continue;
        }
        const int bytes = 4 * EntryArgumentCounts[e];
        char decorated[2][64];
        snprintf(decorated[0], sizeof decorated[0], "_%s@%d", EntryNames[e], bytes);
        snprintf(decorated[1], sizeof decorated[1], "%s@%d", EntryNames[e], bytes);
        const char* as = NULL;
        for (const char* name : decorated) {
            if (as == NULL && GetProcAddress(plugin.module, name) != NULL)
                as = name;
        }
        if (as != NULL)
            Fail("%s is exported only by its decorated name %s", EntryNames[e], as);
        else
            Fail("%s is not exported", EntryNames[e]);
    }
    if (found == EntryCount)
        Info("all nine entry points by plain name");
    CloseChecked(&plugin);
}

void CheckCallingConvention(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenChecked(pluginPath, &plugin))
        return;
    OpenPadGrid(1);
    HWND pad = PadWindow(PadIdAt(0));
    char path[MAX_PATH];
    ScratchPath("calls.ini", path);
    char text[1024];
    CallEntry(plugin, EntryGetName, Arg(text), sizeof text);
    CallEntry(plugin, EntryGetExplanation, Arg(text), sizeof text);
    CallEntry(plugin, EntrySetInitFile, Arg(path));
    CallEntry(plugin, EntryBegin);
    // Item 0 at least, so that a plug-in without captions is measured too.
    int items = CountMenuItems(plugin, 64);
    items = items > 0 ? items : 1;
    for (int i = 0; i < items; ++i) {
        CallEntry(plugin, EntryMenuCheck, i);
        CallEntry(plugin, EntryMenuClick, i, Arg(pad));
        PumpMessages();
    }
    CallChangeOptions(plugin, pad);
    CallEntry(plugin, EntryEnd);
    CloseEveryPad();
    CloseChecked(&plugin);
    int measured = 0;
    for (int e = 0; e < EntryCount; ++e) {
        const EntryStats& s = CallStats()[e];
        if (s.calls == 0)
            continue;
        ++measured;
        const int bytes = 4 * EntryArgumentCounts[e];
        if (s.stackDelta != 0 && s.stackDelta == -bytes)
            Fail("%s leaves its %d argument bytes on the stack (the caller's duty under cdecl, "
                 "not the Win32 API convention)",
                 EntryNames[e], bytes);
        else if (s.stackDelta != 0)
            Fail("%s moves the stack pointer by %ld bytes", EntryNames[e], s.stackDelta);
        if (s.broken.faults != 0) {
            char changed[400];
            NameProbeFaults(s.broken, changed, sizeof changed);
            Fail("%s returns with what the Win32 API convention has it keep changed: %s",
                 EntryNames[e], changed);
        }
    }
    const ModuleEntryChange* change = ModuleEntryFloatChange();
    if (change != NULL) {
        char changed[400];
        NameFloatControlChange(change->before, change->after, changed, sizeof changed);
        Fail("%s returns with the thread's floating-point control changed by the module's "
             "entry point, which every later calculation of the host then runs under: %s",
             change->when, changed);
    }
    Info("%d entry points measured on every call", measured);
}
