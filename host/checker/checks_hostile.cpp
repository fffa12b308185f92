// A host that breaks the rules a plug-in may expect: no pad queries, pads
// closed between two calls, a window that is gone, indexes out of range.
// What counts is that the plug-in neither crashes nor hangs, which the
// parent sees; what these checks say themselves is the set-up.
#include <stdio.h>
#include <string.h>

#include "check_protocol.h"
#include "checks.h"
#include "options_watch.h"
#include "pad_host.h"
#include "plugin_life.h"
#include "window_state.h"

void CheckNoPadQueries(const char* pluginPath) {
    const char* const queries[] = {"VQAGetPadCount", "VQAGetPadID", "VQAGetNextPadID",
                                   "VQAGetPadWnd", "VQAGetPadInit"};
    for (const char* query : queries) {
        if (GetProcAddress(GetModuleHandleA(NULL), query) != NULL) {
            NotApplicable("this host executable exports %s; the check needs one without", query);
            return;
        }
    }
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 2, &plugin))
        return;
    char ini[MAX_PATH];
    ScratchPath("no-queries.ini", ini);
    const int items = RunLife(plugin, ini);
    if (plugin.entry[EntryChangeOptions] != NULL)
        CallChangeOptions(plugin, PadWindow(PadIdAt(0)));
    CloseLife(&plugin);
    Info("2 pads, %d item(s) picked on each, the options shown", items);
}

static void PickAll(const CheckedPlugin& plugin, int items, LONG padId) {
    for (int i = 0; i < items; ++i) {
        CallEntry(plugin, EntryMenuClick, i, Arg(PadWindow(padId)));
        PumpMessages();
    }
}

static void CheckAll(const CheckedPlugin& plugin, int items) {
    for (int i = 0; i < items; ++i)
        CallEntry(plugin, EntryMenuCheck, i);
}

void CheckClosedPad(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 3, &plugin))
        return;
    const LONG first = PadIdAt(0);
    const LONG second = PadIdAt(1);
    const LONG third = PadIdAt(2);
    char ini[MAX_PATH];
    const int items = BeginLife(plugin, "closed.ini", ini);
    PickAll(plugin, items, second);
    PickAll(plugin, items, first);
    ClosePad(second);
    CheckAll(plugin, items);
    PickAll(plugin, items, third);
    // The first pad in the host's order, the one a check mark may be about.
    ClosePad(first);
    CheckAll(plugin, items);
    CallEntry(plugin, EntryEnd);
    // A second life starts from what the first one saved about closed pads.
    CallEntry(plugin, EntryBegin);
    CheckAll(plugin, items);
    PickAll(plugin, items, third);
    ClosePad(third);
    CallEntry(plugin, EntryEnd);
    CloseLife(&plugin);
    Info("3 pads closed one by one between calls, two lives");
}

void CheckDestroyedWindow(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 1, &plugin))
        return;
    char ini[MAX_PATH];
    const int items = BeginLife(plugin, "destroyed.ini", ini);
    HWND gone = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    DestroyWindow(gone);
    for (int i = 0; i <= items; ++i) {
        CallEntry(plugin, EntryMenuClick, i, Arg(gone));
        CallEntry(plugin, EntryMenuClick, i, 0);
    }
    CheckAll(plugin, items);
    CallEntry(plugin, EntryEnd);
    CloseLife(&plugin);
    Info("items 0 to %d picked on window 0x%08lx after it was destroyed, and on NULL", items,
         static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(gone)));
}

// An index that names no item (out of range, or 0, the group caption) is a
// request that does not apply: both calls answer 0.
static void SayNoItem(const CheckedPlugin& plugin, LONG index, HWND pad) {
    const LONG checked = CallEntry(plugin, EntryMenuCheck, index);
    if (checked != 0)
        Fail("VQXMenuCheck(%ld) answered %ld for an index that names no item", index, checked);
    const LONG picked = CallEntry(plugin, EntryMenuClick, index, Arg(pad));
    if (picked != 0)
        Fail("VQXMenuClick(%ld) answered %ld for an index that names no item", index, picked);
}

void CheckIndexesOutOfRange(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 1, &plugin))
        return;
    const LONG padId = PadIdAt(0);
    HWND pad = PadWindow(padId);
    char ini[MAX_PATH];
    const LONG items = BeginLife(plugin, "indexes.ini", ini);
    const LONG indexes[] = {-1,        -2,  static_cast<LONG>(0x80000000u), 0x7FFFFFFF, items,
                            items + 1, 1000};
    BYTE record[256];
    for (LONG index : indexes) {
        const WindowState before = ReadWindowState(pad);
        memset(record, 0xCC, sizeof record);
        CallEntry(plugin, EntryGetMenu, index, Arg(record));
        for (int b = 128; b < 256; ++b) {
            if (record[b] != 0xCC) {
                Fail("VQXGetMenu(%ld) wrote past its 128-byte record", index);
                break;
            }
        }
        SayNoItem(plugin, index, pad);
        PumpMessages();
        char when[64];
        snprintf(when, sizeof when, "after VQXMenuClick(%ld)", index);
        SameWindowState(when, padId, before, ReadWindowState(pad));
    }
    // Index 0 is the group's caption: no item to pick or to mark.
    const WindowState before = ReadWindowState(pad);
    SayNoItem(plugin, 0, pad);
    PumpMessages();
    SameWindowState("after VQXMenuClick(0), the group caption", padId, before,
                    ReadWindowState(pad));
    CallEntry(plugin, EntryEnd);
    CloseLife(&plugin);
    Info("%d indexes outside 0 to %ld, and 0", static_cast<int>(sizeof indexes / sizeof indexes[0]),
         items - 1);
}
