// The plug-in's working life on real pads: windows given back as the host
// made them, nothing left behind after repeated loads, and the time of each call
// against the host's own time for the same pads.
#include <stdio.h>
#include <string.h>

#include "check_child.h"
#include "checks.h"
#include "pad_host.h"
#include "process_state.h"

#include <tlhelp32.h>

static void CheckLife(const char* pluginPath, int padCount) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, padCount, &plugin))
        return;
    WindowState before[20];
    for (int p = 0; p < padCount; ++p)
        before[p] = ReadWindowState(PadWindow(PadIdAt(p)));
    char ini[MAX_PATH];
    ScratchPath("life.ini", ini);
    const int items = RunLife(plugin, ini);
    int same = 0;
    for (int p = 0; p < padCount; ++p) {
        const WindowState after = ReadWindowState(before[p].window);
        same += SameWindowState("after End", PadIdAt(p), before[p], after) ? 1 : 0;
    }
    CloseLife(&plugin);
    Info("%d pad(s), %d item(s), %d pick(s); %d of %d pad(s) as the host made them", padCount,
         items, items * padCount, same, padCount);
}

void CheckLifeWithoutPads(const char* pluginPath) {
    CheckLife(pluginPath, 0);
}

void CheckLifeWithOnePad(const char* pluginPath) {
    CheckLife(pluginPath, 1);
}

void CheckLifeWithTwentyPads(const char* pluginPath) {
    CheckLife(pluginPath, 20);
}

// ---- the time of each call ------------------------------------------------------
// A call's time says as much about the machine as about the plug-in. So each
// round first times the host doing itself what a plug-in's duty asks at these
// pads (every pad's frame changed and given back, two settings written and
// read per pad), then the plug-in's whole life on them. A call is warned only
// when, in each of TimingRounds rounds, it cost more than TimingSlack times
// the host's own work, and when even its fastest round is long enough for a
// person to notice.

constexpr int TimingPads = 20;
constexpr int TimingRounds = 3;
constexpr double TimingSlack = 4.0;
constexpr double NoticeableMs = 100.0;

static void ChangeFrame(HWND window, LONG style) {
    SetWindowLongA(window, GWL_STYLE, style);
    SetWindowPos(window, NULL, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The host's own time for a plug-in's duty on every open pad.
static double HostDutyMs(const char* ini) {
    LARGE_INTEGER start;
    LARGE_INTEGER stop;
    QueryPerformanceCounter(&start);
    for (int p = 0; p < OpenPadCount(); ++p) {
        HWND window = PadWindow(PadIdAt(p));
        const LONG style = GetWindowLongA(window, GWL_STYLE);
        ChangeFrame(window, style ^ WS_THICKFRAME);
        ChangeFrame(window, style);
        char key[16];
        char value[16];
        snprintf(value, sizeof value, "%d", p);
        static const char* const Names[] = {"Pad", "Style"};
        for (const char* name : Names) {
            snprintf(key, sizeof key, "%s%05d", name, p);
            WritePrivateProfileStringA("Duty", key, value, ini);
            GetPrivateProfileStringA("Duty", key, "", value, sizeof value, ini);
        }
    }
    QueryPerformanceCounter(&stop);
    PumpMessages();
    return ElapsedMs(start, stop);
}

struct CallTiming {
    BOOL called;
    double fastestMs;   // the lowest of the rounds' slowest calls
    double lowestRatio; // the lowest of the rounds' slowest call / the host's duty
};

// One round: the host's duty, then load, life and unload; FALSE when the module did not load.
static BOOL TimeRound(const char* pluginPath, int round, CallTiming* timing, double* fastestDuty) {
    char ini[MAX_PATH];
    ScratchPath("host-duty.ini", ini);
    const double duty = HostDutyMs(ini);
    *fastestDuty = round == 0 || duty < *fastestDuty ? duty : *fastestDuty;
    CheckedPlugin plugin;
    if (!OpenChecked(pluginPath, &plugin) || !NeedEntries(plugin, LifeEntries)) {
        CloseChecked(&plugin);
        return FALSE;
    }
    ScratchPath("timing.ini", ini);
    ResetCallStats();
    RunLife(plugin, ini);
    CloseChecked(&plugin);
    for (int e = 0; e < EntryCount; ++e) {
        const EntryStats& s = CallStats()[e];
        CallTiming& t = timing[e];
        if (s.calls == 0)
            continue;
        const double ratio = s.slowestMs / duty;
        t.fastestMs = !t.called || s.slowestMs < t.fastestMs ? s.slowestMs : t.fastestMs;
        t.lowestRatio = !t.called || ratio < t.lowestRatio ? ratio : t.lowestRatio;
        t.called = TRUE;
    }
    return TRUE;
}

static BOOL TooSlow(const CallTiming& t) {
    return t.called && t.fastestMs > NoticeableMs && t.lowestRatio > TimingSlack;
}

static BOOL AnyTooSlow(const CallTiming* timing) {
    for (int e = 0; e < EntryCount; ++e) {
        if (TooSlow(timing[e]))
            return TRUE;
    }
    return FALSE;
}

// Whether the calls can be timed at all: the module loads with every entry
// of a life (said as not applicable when not), and the system has a
// performance counter. Asked before any pad opens, so that a check that
// cannot time spends nothing on pads.
static BOOL CanTime(const char* pluginPath) {
    LARGE_INTEGER frequency;
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0) {
        NotApplicable("this system has no performance counter to time the calls with");
        return FALSE;
    }
    CheckedPlugin plugin;
    const BOOL loads = OpenChecked(pluginPath, &plugin) && NeedEntries(plugin, LifeEntries);
    CloseChecked(&plugin);
    return loads;
}

void CheckTiming(const char* pluginPath) {
    if (!CanTime(pluginPath))
        return;
    OpenPadGrid(TimingPads);
    CallTiming timing[EntryCount] = {};
    double duty = 0;
    BOOL loaded = TRUE;
    // A round with no call over the line settles it; later rounds can only be faster.
    int rounds = 0;
    while (rounds < TimingRounds && loaded && (rounds == 0 || AnyTooSlow(timing)))
        loaded = TimeRound(pluginPath, rounds++, timing, &duty);
    CloseEveryPad();
    if (!loaded)
        return;
    if (duty <= 0) {
        NotApplicable("the host's own work for the pads took no measurable time (%.3f ms), so "
                      "the calls' times have nothing to be weighed against",
                      duty);
        return;
    }
    char slowest[1024] = "";
    for (int e = 0; e < EntryCount; ++e) {
        const CallTiming& t = timing[e];
        if (!t.called)
            continue;
        if (TooSlow(t))
            Warn("%s took %.1f ms at %d pads, %.1f times the host's own work for the pads "
                 "(%.1f ms), in each of %d rounds",
                 EntryNames[e], t.fastestMs, TimingPads, t.lowestRatio, duty, TimingRounds);
        const size_t used = strlen(slowest);
        snprintf(slowest + used, sizeof slowest - used, "%s%s %.2f ms", used > 0 ? ", " : "",
                 EntryNames[e], t.fastestMs);
    }
    Info("slowest call at %d pads, fastest of %d round(s): %s; the host's own restyling of the "
         "pads and writing and reading of their settings: %.2f ms",
         TimingPads, rounds, slowest, duty);
}

// ---- what repeated loads leave behind -------------------------------------------

struct ProcessCounts {
    int heapBlocks;
    SIZE_T heapBytes;
    int threads;
    int windows;
    DWORD handles; // kernel handles
    DWORD userObjects;
    DWORD gdiObjects;
};

static BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

static BOOL CALLBACK CountOwnWindow(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) {
        ++*reinterpret_cast<int*>(count);
        EnumChildWindows(window, CountChild, count);
    }
    return TRUE;
}

static ProcessCounts CountProcess() {
    ProcessCounts counts = {};
    HANDLE heap = GetProcessHeap();
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry = {};
    while (HeapWalk(heap, &entry)) {
        if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
            ++counts.heapBlocks;
            counts.heapBytes += entry.cbData;
        }
    }
    HeapUnlock(heap);
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 thread = {};
    thread.dwSize = sizeof thread;
    for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread))
        counts.threads += thread.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    CloseHandle(snapshot);
    EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&counts.windows));
    counts.handles = CountHandles();
    counts.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    counts.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    return counts;
}

// A leak of one object a cycle shows as +20, well clear of zero, and a plug-in
// whose calls take seconds (within the call limit) still ends the check in
// minutes: more cycles would find nothing more.
constexpr int Cycles = 20;

// Load, settings file, begin, every item checked and picked on every pad, end
// and unload, `count` times; answers FALSE when the module did not load.
// A pad that End leaves changed stops the cycles: the next load would meet
// a pad the host did not make (a procedure in the unloaded module, say).
static BOOL RunCycles(const char* pluginPath, int count) {
    char ini[MAX_PATH];
    ScratchPath("cycles.ini", ini);
    WindowState before[3];
    const int pads = ReadPadStates(before, 3);
    for (int c = 0; c < count; ++c) {
        CheckedPlugin plugin;
        if (!OpenLife(pluginPath, 0, &plugin))
            return FALSE;
        RunLife(plugin, ini);
        const BOOL same = SamePadStates("after End", before, pads);
        CloseChecked(&plugin);
        if (!same)
            return FALSE;
    }
    return TRUE;
}

static void CompareCount(const char* what, long before, long after) {
    if (after > before)
        Fail("%s: %ld before, %ld after %d cycles (+%ld)", what, before, after, Cycles,
             after - before);
}

// The process's counts around `Cycles` cycles on a grid of pads, after two
// cycles first, so that what the system keeps after a first use is not counted.
// With `sayLeft`, what is left behind (threads, child processes, windows,
// kernel handles) is named as the left-behind check names it.
static BOOL CountAroundCycles(const char* pluginPath, BOOL sayLeft, ProcessCounts* before,
                              ProcessCounts* after) {
    OpenPadGrid(3);
    if (!RunCycles(pluginPath, 2))
        return FALSE;
    static ProcessState stateBefore;
    static ProcessState stateAfter;
    ReadProcessState(&stateBefore);
    *before = CountProcess();
    if (!RunCycles(pluginPath, Cycles))
        return FALSE;
    *after = CountProcess();
    ReadProcessState(&stateAfter);
    if (sayLeft) {
        char over[32];
        snprintf(over, sizeof over, "%d cycles", Cycles);
        SayLeftBehind(stateBefore, stateAfter, over);
    }
    CloseEveryPad();
    return TRUE;
}

void CheckLeaks(const char* pluginPath) {
    ProcessCounts before = {};
    ProcessCounts after = {};
    if (!CountAroundCycles(pluginPath, TRUE, &before, &after))
        return;
    CompareCount("heap blocks", before.heapBlocks, after.heapBlocks);
    Info("heap blocks %d -> %d (%lu -> %lu bytes), threads %d -> %d, windows %d -> %d, kernel "
         "handles %lu -> %lu",
         before.heapBlocks, after.heapBlocks, static_cast<unsigned long>(before.heapBytes),
         static_cast<unsigned long>(after.heapBytes), before.threads, after.threads, before.windows,
         after.windows, before.handles, after.handles);
}

// Whether GetGuiResources follows this process's objects at all: Wine answers 0.
static BOOL GuiObjectsCounted() {
    const ProcessCounts first = CountProcess();
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    const ProcessCounts second = CountProcess();
    DestroyWindow(window);
    DeleteObject(brush);
    return second.gdiObjects > first.gdiObjects && second.userObjects > first.userObjects;
}

void CheckGuiObjects(const char* pluginPath) {
    if (!GuiObjectsCounted()) {
        NotApplicable("USER and GDI objects cannot be checked here: run the kit on Windows "
                      "(GetGuiResources counts no objects of this process on this system; Wine "
                      "answers 0)");
        return;
    }
    ProcessCounts before = {};
    ProcessCounts after = {};
    if (!CountAroundCycles(pluginPath, FALSE, &before, &after))
        return;
    CompareCount("USER objects", before.userObjects, after.userObjects);
    CompareCount("GDI objects", before.gdiObjects, after.gdiObjects);
    Info("USER objects %lu -> %lu, GDI objects %lu -> %lu", before.userObjects, after.userObjects,
         before.gdiObjects, after.gdiObjects);
}
