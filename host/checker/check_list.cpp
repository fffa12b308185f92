// The checks in the order the report lists them.
#include "checks.h"

static const CheckDefinition Checks[] = {
    {"load",
     "the module loads into a host and unloads again; its entry leaves the working folder and "
     "the standard handles as they were",
     CheckLoad, FALSE},
    {"exports", "the nine entry points are exported by their plain names", CheckExports, FALSE},
    {"calling-convention",
     "every entry point removes its own arguments, keeps EBX, ESI, EDI and EBP, and leaves the "
     "direction flag, the x87 stack, the FPU control word, MXCSR and fs:[0] as it found them (the "
     "Win32 API convention)",
     CheckCallingConvention, FALSE},
    {"name-buffer",
     "VQXGetName writes at most size - 1 bytes, nothing for sizes 0 and 1, counts only the low "
     "16 bits of the size; valid code page 932",
     CheckNameBuffer, FALSE},
    {"explanation-buffer", "VQXGetExplanation keeps the same buffer rule; valid code page 932",
     CheckExplanationBuffer, FALSE},
    {"menu-records",
     "VQXGetMenu: each caption terminated within its 128 bytes, valid code page 932 without "
     "control characters, and 1 no more after the end of the list",
     CheckMenuRecords, FALSE},
    {"life-0-pads", "begin, menu checks and end without pads", CheckLifeWithoutPads, FALSE},
    {"life-1-pad",
     "begin, menu checks and picks of every item on 1 pad, end: the pad is as the host made it "
     "(style, place, procedure, class values, properties, text...)",
     CheckLifeWithOnePad, FALSE},
    {"life-20-pads",
     "begin, menu checks and picks of every item on 20 pads, end: every pad is as the host made "
     "it",
     CheckLifeWithTwentyPads, FALSE},
    {"leaks",
     "20 times load, begin, picks, end and unload: no more heap blocks, threads, child "
     "processes, windows or kernel handles than before",
     CheckLeaks, FALSE},
    {"left-behind",
     "one life and FreeLibrary: no thread, child process, window, kernel handle or window class "
     "more than before the load, no module brought back by a hook, and the process's locales, "
     "error mode, exception filter, standard handles and working folder as before",
     CheckLeftBehind, FALSE},
    {"gui-objects", "20 times load, begin, picks, end and unload: no more USER or GDI objects",
     CheckGuiObjects, FALSE},
    {"no-pad-queries", "a host that exports no pad queries: no crash, no hang", CheckNoPadQueries,
     TRUE},
    {"closed-pad", "pads closed between two calls: no crash, no hang", CheckClosedPad, FALSE},
    {"destroyed-window", "a destroyed window and a null window passed to VQXMenuClick: no crash",
     CheckDestroyedWindow, FALSE},
    {"indexes-out-of-range",
     "menu indexes out of range and 0, the group caption: no crash, no hang, nothing written "
     "past the record, both menu calls answer 0, no pad changed",
     CheckIndexesOutOfRange, FALSE},
    {"settings-empty-path", "an empty settings path: no crash, no file written anywhere",
     CheckSettingsEmptyPath, FALSE},
    {"settings-missing-folder",
     "a settings path in a missing folder: no crash, nothing written but that path",
     CheckSettingsMissingFolder, FALSE},
    {"settings-read-only",
     "a read-only settings file: no crash, the file stays read-only, nothing written elsewhere",
     CheckSettingsReadOnly, FALSE},
    {"registry",
     "two lives write no registry key or value: the settings file is the only "
     "configuration",
     CheckRegistry, FALSE},
    {"texts-copied",
     "the name, the explanation and the captions go into the host's buffers during their calls "
     "only: nothing in front of a buffer, nothing written into it once its call has returned",
     CheckTextsCopied, FALSE},
    {"settings-path-copied",
     "VQXSetInitFile copies the path: the host may write over its buffer once the call has "
     "returned, and the plug-in writes to the path it was given",
     CheckSettingsPathCopied, FALSE},
    {"settings-path-replaced",
     "a later settings path replaces an earlier, longer one whole, also one given after Begin",
     CheckSettingsPathReplaced, FALSE},
    {"pad-queries-in-calls",
     "the pad queries are asked only inside the plug-in's calls, on the host's thread, never "
     "while the module loads or unloads",
     CheckPadQueriesInCalls, FALSE},
    {"threads",
     "no thread of the plug-in's is running once End has returned (with --habits: after any of "
     "its calls)",
     CheckThreads, FALSE},
    {"timers",
     "no timer of the plug-in's reaches the host's queue after End or FreeLibrary (with "
     "--habits: after begin and picks too)",
     CheckTimers, FALSE},
    {"windows",
     "no window of the plug-in's (shown, hidden, child or message-only) is there once End has "
     "returned, nor the options box once its call has (with --habits: after any call)",
     CheckWindows, FALSE},
    {"message-loop", "no call but the options dispatches or takes the messages the host has posted",
     CheckMessageLoop, FALSE},
    {"pad-attributes",
     "no call changes a pad's window procedure, user data, owner, menu or title: only its "
     "style, position and size are the plug-in's to change",
     CheckPadAttributes, FALSE},
    {"options-owned",
     "VQXChangeOptions shows its window owned by the window the host passed, and modal: that "
     "window is disabled while it is shown",
     CheckOptionsOwned, FALSE},
    {"random-life",
     "a seeded random life of pads, menus, picks, options, End and Begin again over missing, "
     "empty and foreign settings files: answers 0 or 1, every pad as the host made it after "
     "End",
     CheckRandomLife, FALSE},
    {"timing",
     "every call's time on the host's thread at 20 pads, against the host's own restyling of "
     "the pads and writing of their settings in the same run; a warning when a call takes over "
     "4 times that and over 100 ms in each of 3 rounds",
     CheckTiming, FALSE},
};

int CheckDefinitionCount() {
    return static_cast<int>(sizeof Checks / sizeof Checks[0]);
}

const CheckDefinition& CheckDefinitionAt(int index) {
    return Checks[index];
}

const CheckDefinition* FindCheck(const char* name) {
    for (const CheckDefinition& check : Checks) {
        if (lstrcmpA(check.name, name) == 0)
            return &check;
    }
    return NULL;
}
