// The calling convention on both sides of the boundary: every entry point of
// the plug-in and every pad query of the host is found by its plain name and
// removes its own arguments from the stack (the Win32 API convention).
#include "fw_test.h"
#include "options_box.h"
#include "stdcall_probe.h"

// These tests call functions through a probe that reports the answer, how far the stack pointer is
// off afterwards and whether the callee-saved registers survived. The first test calibrates the
// probe on two local functions that differ only in convention. The others apply it to the
// plug-in's entry points and to the host's exported queries, both looked up by name, and check
// that decorated names are not found.
static LONG __cdecl CdeclDifference(LONG a, LONG b) {
    return a - b;
}

static LONG WINAPI StdcallDifference(LONG a, LONG b) {
    return a - b;
}

TEST(ProbeTellsTheConventionsApart) {
    // 50 - 8 is 42, while swapped arguments would give -42, so the answer also proves the argument
    // order.
    const DWORD arguments[] = {50, 8};
    const StdcallProbe cdeclCall =
        ProbeStdcall(reinterpret_cast<const void*>(&CdeclDifference), arguments, 2);
    CHECK_EQ(42, cdeclCall.answer);
    // A cdecl function leaves its two 4-byte arguments for the caller to remove, which the probe
    // reports as -8.
    CHECK_EQ(-8, cdeclCall.stackDelta);
    const StdcallProbe stdcallCall =
        ProbeStdcall(reinterpret_cast<const void*>(&StdcallDifference), arguments, 2);
    CHECK_EQ(42, stdcallCall.answer);
    CHECK_EQ(0, stdcallCall.stackDelta);
    CHECK(stdcallCall.calleeSavedOk);
}

// Passes a pointer as one 4-byte stack argument; the cast keeps the whole address only where
// pointers are 32 bits wide.
static DWORD Arg(const void* pointer) {
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(pointer));
}

// One call to probe: the first count entries of arguments are passed, and opensBox marks a call
// that needs the options box watch around it.
struct EntryRow {
    const char* name;
    int count;
    DWORD arguments[2];
    LONG answer;
    BOOL opensBox;
};

// The rows share one plug-in and one pad, so their order matters: the path is set before Begin,
// the pick of 4 precedes the menu check for 4, and End comes last to save it.
TEST(EntryPointsRemoveTheirArguments) {
    Plugin plugin;
    LoadFramewright(&plugin);
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\calls.ini", folder);
    const LONG pad = OpenPad(StandardPadOptions(200, 200, 400, 320));
    HWND window = PadWindow(pad);
    char text[256];
    BYTE caption[128];

    // In the order a host calls them; the pick needs Begin, the menu check a record.
    const EntryRow rows[] = {
        {"VQXGetName", 2, {Arg(text), sizeof text}, 1, FALSE},
        {"VQXGetExplanation", 2, {Arg(text), sizeof text}, 1, FALSE},
        {"VQXSetInitFile", 1, {Arg(path)}, 1, FALSE},
        {"VQXBeginPlugin", 0, {}, 1, FALSE},
        {"VQXGetMenu", 2, {1, Arg(caption)}, 1, FALSE},
        {"VQXMenuClick", 2, {4, Arg(window)}, 1, FALSE},
        {"VQXMenuCheck", 1, {4}, 1, FALSE},
        {"VQXChangeOptions", 1, {Arg(window)}, 1, TRUE},
        {"VQXEndPlugin", 0, {}, 1, FALSE},
    };
    for (const EntryRow& r : rows) {
        SetCase("%s", r.name);
        const void* entry = reinterpret_cast<const void*>(GetProcAddress(plugin.module, r.name));
        CHECK(entry != NULL);
        // A missing export is already recorded as a failure; skipping it keeps the probe from
        // calling a null address.
        if (entry == NULL)
            continue;
        OptionsBoxWatch watch;
        // The watch must start before the probe, because the box appears during the call.
        if (r.opensBox)
            StartOptionsBoxWatch(&watch);
        const StdcallProbe probe = ProbeStdcall(entry, r.arguments, r.count);
        if (r.opensBox) {
            FinishOptionsBoxWatch(&watch);
            CHECK(watch.seen.found);
        }
        CHECK_EQ(r.answer, probe.answer);
        // A cdecl entry with two arguments would show -8 here, and one with a single argument -4.
        CHECK_EQ(0, probe.stackDelta);
        CHECK(probe.calleeSavedOk);
    }
    // The file is read after End; the default of 0 can't pass for the saved pick 4.
    SetCase("after the calls");
    // The work behind the calls happened: End wrote the pick to the file.
    CHECK_EQ(4, GetPrivateProfileIntA("PadStyle", "Style00000", 0, path));
    ClosePad(pad);
    UnloadPlugin(&plugin);
}

// The number after @ in a stdcall decoration is the argument size in bytes, so two arguments give
// @8.
TEST(EntryPointsHavePlainNamesOnly) {
    Plugin plugin;
    LoadFramewright(&plugin);
    const char* const decorated[] = {
        "VQXGetName@8",      "_VQXGetName@8",    "VQXGetExplanation@8", "VQXSetInitFile@4",
        "_VQXSetInitFile@4", "VQXBeginPlugin@0", "VQXEndPlugin@0",      "VQXChangeOptions@4",
        "VQXGetMenu@8",      "VQXMenuClick@8",   "_VQXMenuClick@8",     "VQXMenuCheck@4",
    };
    for (const char* name : decorated) {
        SetCase("%s", name);
        CHECK(GetProcAddress(plugin.module, name) == NULL);
    }
    SetCase("plain names");
    CHECK(plugin.getName != NULL && plugin.getExplanation != NULL && plugin.setInitFile != NULL);
    CHECK(plugin.beginPlugin != NULL && plugin.endPlugin != NULL && plugin.changeOptions != NULL);
    CHECK(plugin.getMenu != NULL && plugin.menuClick != NULL && plugin.menuCheck != NULL);
    UnloadPlugin(&plugin);
}

// A single argument is enough, since each query in the table takes one or none.
struct HostRow {
    const char* name;
    const void* function;
    int count;
    DWORD argument;
    LONG answer;
};

// The expected answers rely on exactly two open pads, opened in this order: the count is 2 and the
// pad after first is second.
TEST(HostQueriesAreExportedByPlainNameAsStdcall) {
    const LONG first = OpenPad(StandardPadOptions(100, 100, 200, 200));
    const LONG second = OpenPad(StandardPadOptions(300, 100, 400, 200));
    HWND secondWindow = PadWindow(second);
    const HostRow rows[] = {
        {"VQAGetPadCount", reinterpret_cast<const void*>(&VQAGetPadCount), 0, 0, 2},
        {"VQAGetPadID", reinterpret_cast<const void*>(&VQAGetPadID), 1, Arg(secondWindow), second},
        {"VQAGetNextPadID", reinterpret_cast<const void*>(&VQAGetNextPadID), 1,
         static_cast<DWORD>(first), second},
        {"VQAGetPadWnd", reinterpret_cast<const void*>(&VQAGetPadWnd), 1,
         static_cast<DWORD>(second), static_cast<LONG>(Arg(secondWindow))},
        {"VQAGetPadInit", reinterpret_cast<const void*>(&VQAGetPadInit), 1,
         static_cast<DWORD>(first), 0},
    };
    // A null name yields the module of the running program, which is the host here.
    HMODULE host = GetModuleHandleA(NULL);
    for (const HostRow& r : rows) {
        SetCase("%s", r.name);
        const void* exported = reinterpret_cast<const void*>(GetProcAddress(host, r.name));
        // The export must lead to the very function linked into this program.
        CHECK(exported == r.function);
        char decorated[64];
        // For one argument this builds a name such as VQAGetPadID@4, for none VQAGetPadCount@0.
        snprintf(decorated, sizeof decorated, "%s@%d", r.name, 4 * r.count);
        CHECK(GetProcAddress(host, decorated) == NULL);
        if (exported == NULL)
            continue;
        // The address of the single argument serves as a one-element array, so count must not
        // exceed 1.
        const StdcallProbe probe = ProbeStdcall(exported, &r.argument, r.count);
        CHECK_EQ(r.answer, probe.answer);
        CHECK_EQ(0, probe.stackDelta);
        CHECK(probe.calleeSavedOk);
    }
    CloseAllPads();
}
