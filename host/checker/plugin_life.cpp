// The plug-in's life as the checks run it on real pads, in the check's own
// scratch folder.
#include <stdio.h>

#include "check_child.h"
#include "pad_host.h"

static char scratchFolder[MAX_PATH];

void FixScratchFolder() {
    GetCurrentDirectoryA(MAX_PATH, scratchFolder);
}

const char* ScratchFolder() {
    return scratchFolder;
}

void ScratchPath(const char* name, char* path) {
    snprintf(path, MAX_PATH, "%s\\%s", scratchFolder, name);
}

void OpenPadGrid(int count) {
    for (int i = 0; i < count; ++i) {
        const int left = 30 + (i % 5) * 195;
        const int top = 30 + (i / 5 % 4) * 175;
        OpenPad(StandardPadOptions(left, top, left + 160, top + 130));
    }
    PumpMessages();
}

struct AnswerWatch {
    BOOL checkReported;
    BOOL clickReported;
};

static void CheckAnswer(Entry entry, LONG index, LONG answer, BOOL* reported) {
    if ((answer == 0 || answer == 1) || *reported)
        return;
    Fail("%s(%ld) answers %ld, not 0 or 1", EntryNames[entry], index, answer);
    *reported = TRUE;
}

// Name and explanation, the settings file, begin, every item checked and
// picked on every open pad, the checks again, end. Answers the item count.
int RunLife(const CheckedPlugin& plugin, const char* ini) {
    char text[1024];
    CallEntry(plugin, EntryGetName, Arg(text), sizeof text);
    CallEntry(plugin, EntryGetExplanation, Arg(text), sizeof text);
    CallEntry(plugin, EntrySetInitFile, Arg(ini));
    CallEntry(plugin, EntryBegin);
    PumpMessages();
    const int items = CountMenuItems(plugin, 64);
    AnswerWatch watch = {};
    for (int p = 0; p < OpenPadCount(); ++p) {
        HWND pad = PadWindow(PadIdAt(p));
        for (int i = 0; i < items; ++i) {
            CheckAnswer(EntryMenuCheck, i, CallEntry(plugin, EntryMenuCheck, i),
                        &watch.checkReported);
            CheckAnswer(EntryMenuClick, i, CallEntry(plugin, EntryMenuClick, i, Arg(pad)),
                        &watch.clickReported);
            PumpMessages();
        }
    }
    for (int i = 0; i < items; ++i)
        CheckAnswer(EntryMenuCheck, i, CallEntry(plugin, EntryMenuCheck, i), &watch.checkReported);
    CallEntry(plugin, EntryEnd);
    PumpMessages();
    return items;
}

BOOL OpenLife(const char* pluginPath, int padCount, CheckedPlugin* plugin) {
    if (!OpenChecked(pluginPath, plugin))
        return FALSE;
    if (!NeedEntries(*plugin, LifeEntries)) {
        CloseChecked(plugin);
        return FALSE;
    }
    OpenPadGrid(padCount);
    return TRUE;
}

int BeginLife(const CheckedPlugin& plugin, const char* name, char* ini) {
    ScratchPath(name, ini);
    CallEntry(plugin, EntrySetInitFile, Arg(ini));
    CallEntry(plugin, EntryBegin);
    return CountMenuItems(plugin, 64);
}

void CloseEveryPad() {
    while (OpenPadCount() > 0) {
        const LONG padId = PadIdAt(OpenPadCount() - 1);
        Say("step", "closing pad %ld", padId);
        ClosePad(padId);
    }
}

void CloseLife(CheckedPlugin* plugin) {
    CloseEveryPad();
    CloseChecked(plugin);
}
