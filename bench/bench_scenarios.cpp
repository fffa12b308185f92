// Runs the comparisons. Untimed set-up before every run puts the pads and the
// settings file back as they were, so every run starts from the same state.
#include "bench_scenarios.h"

#include <stdio.h>
#include <string.h>

#include "bench_baseline.h"

// Each measurement alternates the plug-in and its baseline over several rounds and adds one sample
// per side and round. Around a timed step, the pads are put back, waiting messages are handled and
// the host's call log is cleared, all outside the clock. In the first round the calls, windows and
// settings text left by each side are copied into static observations, and after the second turn
// they are compared. Restyling borrows the observations of the start, so the measurements must run
// one after another. Loading needs no pads and checks only that every load worked.
constexpr int PadWidth = 40, PadHeight = 30, PadPitch = 32, PadMargin = 16;
constexpr int PadColumns = 31, PadRows = 22; // keeps every pad off the screen edges
constexpr DWORD StandardPadStyle = WS_POPUP | WS_THICKFRAME | WS_VISIBLE;
constexpr int MaxSettingsText = 256 * 1024;
constexpr DWORD SettleMilliseconds = 20;

struct WindowState {
    LONG style;
    RECT outer;
};

// The settings text alone takes 256 KB, so the four observations are static and not on the stack.
struct Observation {
    int callCount;
    HostCall calls[MaxLoggedCalls];
    int windowCount;
    WindowState windows[MaxPads];
    char settings[MaxSettingsText];
};

static RECT padHome[MaxPads];
// What the plug-in [0] and the baseline [1] left behind after a start (or a
// pick) and after an end.
static Observation afterBegin[2], afterEnd[2];

void OpenBenchPads(int padCount) {
    CloseAllPads();
    for (int k = 0; k < padCount && k < MaxPads; ++k) {
        const int x = PadMargin + (k % PadColumns) * PadPitch;
        // The grid has 31 * 22 = 682 places, and pad 682 lies on pad 0 again. The last column ends
        // at x = 16 + 30 * 32 + 40 = 1016 and the last row at y = 718, so the screen must be
        // larger than that.
        const int y = PadMargin + ((k / PadColumns) % PadRows) * PadPitch;
        OpenPad(StandardPadOptions(x, y, x + PadWidth, y + PadHeight));
        padHome[k] = {x, y, x + PadWidth, y + PadHeight};
    }
    PumpMessages();
}

// Puts back any pad whose frame or place a run changed.
static void RestorePads() {
    for (int k = 0; k < OpenPadCount(); ++k) {
        HWND window = PadWindow(PadIdAt(k));
        RECT outer;
        GetWindowRect(window, &outer);
        // An untouched pad is skipped, which spares window work before the next run. Home places
        // are found by index, so the host must keep listing the pads in the order they were
        // opened.
        if (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) == StandardPadStyle &&
            EqualRect(&outer, &padHome[k]))
            continue;
        SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(StandardPadStyle));
        const RECT& r = padHome[k];
        SetWindowPos(window, NULL, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    PumpMessages();
}

// Every open pad in the host's order with styles 1, 2, 3, 4, 1, ...; with
// `withEntries` false, a file without entries.
static void WriteSettings(const char* path, bool withEntries) {
    FILE* file = fopen(path, "wb");
    if (file == NULL)
        return;
    const int entries = withEntries ? OpenPadCount() : 0;
    fprintf(file, "[GeneralSetting]\r\nDataCnt=%d\r\n[PadStyle]\r\n", entries);
    for (int k = 0; k < entries; ++k)
        fprintf(file, "Pad%05d=%ld\r\nStyle%05d=%d\r\n", k, PadIdAt(k), k, k % 4 + 1);
    fclose(file);
}

// Call it before the log is cleared again. A NULL path or a file that cannot be opened gives an
// empty text, so two sides without a file compare as equal.
static void Observe(const char* settingsPath, Observation* out) {
    out->callCount = HostCallCount();
    memcpy(out->calls, HostCalls(), sizeof(HostCall) * out->callCount);
    out->windowCount = OpenPadCount();
    for (int k = 0; k < out->windowCount; ++k) {
        HWND window = PadWindow(PadIdAt(k));
        out->windows[k].style = GetWindowLongA(window, GWL_STYLE);
        GetWindowRect(window, &out->windows[k].outer);
    }
    out->settings[0] = '\0';
    FILE* file = settingsPath != NULL ? fopen(settingsPath, "rb") : NULL;
    if (file != NULL) {
        const size_t length = fread(out->settings, 1, MaxSettingsText - 1, file);
        out->settings[length] = '\0';
        fclose(file);
    }
}

// The counts are compared first, so each memcmp covers entries that both sides filled. The entries
// are compared byte by byte, order included: the same pad queries in another order count as a
// difference.
static bool SameObservations(const Observation& a, const Observation& b) {
    return a.callCount == b.callCount &&
           memcmp(a.calls, b.calls, sizeof(HostCall) * a.callCount) == 0 &&
           a.windowCount == b.windowCount &&
           memcmp(a.windows, b.windows, sizeof(WindowState) * a.windowCount) == 0 &&
           strcmp(a.settings, b.settings) == 0;
}

// Plug-in first in even rounds, baseline first in odd ones.
static bool PluginSide(int round, int turn) {
    return (round + turn) % 2 == 0;
}

typedef LONG(WINAPI* StepFn)();

// Gives BaselineBegin the signature of the plug-in's entry, so TimeStep calls both sides through
// the same kind of pointer.
static LONG WINAPI BaselineBeginStep() {
    BaselineBegin();
    return 1;
}

static LONG WINAPI BaselineEndStep() {
    BaselineEnd();
    return 1;
}

// Lets the window system finish the last run's repaints and moves, so they
// are not counted in the next run.
static void Settle() {
    PumpMessages();
    // The pause gives late messages time to arrive; the second pump then handles them.
    Sleep(SettleMilliseconds);
    PumpMessages();
}

// Times one step; on the first round also records what it left behind.
static void TimeStep(StepFn step, Samples* samples, bool observe, const char* settingsPath,
                     Observation* out) {
    Settle();
    ResetHostCallLog();
    const double start = NowMicroseconds();
    step();
    // The clock is read before AddSample is entered, and the observing comes after it, so neither
    // is part of the time.
    AddSample(samples, NowMicroseconds() - start);
    if (observe)
        Observe(settingsPath, out);
    PumpMessages();
}

// Each turn runs a start and then its own side's end, because the end works on what that start
// registered. Pads and file are reset only before the start: the end has to find the restyled
// pads.
void MeasureStartEnd(const Plugin& plugin, const char* settingsPath, int runs,
                     StartEndComparison* result) {
    *result = StartEndComparison();
    bool beginSame = true, endSame = true;
    for (int round = 0; round < runs; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool pluginSide = PluginSide(round, turn);
            const int side = pluginSide ? 0 : 1;
            RestorePads();
            WriteSettings(settingsPath, true);
            TimeStep(pluginSide ? plugin.beginPlugin : BaselineBeginStep,
                     pluginSide ? &result->begin.plugin : &result->begin.baseline, round == 0,
                     settingsPath, &afterBegin[side]);
            // By turn 1 of the first round both sides have been observed once. Later rounds are
            // only timed.
            if (round == 0 && turn == 1)
                beginSame = SameObservations(afterBegin[0], afterBegin[1]);
            TimeStep(pluginSide ? plugin.endPlugin : BaselineEndStep,
                     pluginSide ? &result->end.plugin : &result->end.baseline, round == 0,
                     settingsPath, &afterEnd[side]);
            if (round == 0 && turn == 1)
                endSame = SameObservations(afterEnd[0], afterEnd[1]);
        }
    }
    result->begin.sameEffects = beginSame;
    result->end.sameEffects = endSame;
}

// Each pick changes the frame, and every sixth leaves the pad standard again.
static const LONG PickCycle[] = {2, 1, 3, 1, 4, 1};
constexpr int PickCycleLength = sizeof PickCycle / sizeof PickCycle[0];

static void TimePicks(const Plugin& plugin, bool pluginSide, HWND window, int clicks,
                      Samples* samples) {
    Settle();
    ResetHostCallLog();
    const double start = NowMicroseconds();
    for (int c = 0; c < clicks; ++c) {
        const LONG index = PickCycle[c % PickCycleLength];
        if (pluginSide)
            plugin.menuClick(index, window);
        else
            BaselineMenuClick(index, window);
    }
    // Stores the average for one pick, not the time of the whole loop.
    AddSample(samples, (NowMicroseconds() - start) / clicks);
}

void MeasureRestyle(const Plugin& plugin, const char* settingsPath, int clicks, int runs,
                    Comparison* result) {
    *result = Comparison();
    // Whole cycles only: 120 stays 120, 100 becomes 96, and 4 becomes 0 and then 6. A cycle ends
    // on style 1, so the next one's first pick, style 2, is again a real change.
    clicks -= clicks % PickCycleLength;
    if (clicks == 0)
        clicks = PickCycleLength;
    RestorePads();
    WriteSettings(settingsPath, false);
    plugin.beginPlugin(); // registers every open pad with the standard frame
    HWND window = PadWindow(PadIdAt(OpenPadCount() - 1));
    bool same = true;
    for (int round = 0; round < runs; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool pluginSide = PluginSide(round, turn);
            RestorePads();
            TimePicks(plugin, pluginSide, window, clicks,
                      pluginSide ? &result->plugin : &result->baseline);
            // No settings path is given, so only the pad queries and the windows are compared
            // here.
            if (round == 0)
                Observe(NULL, &afterBegin[pluginSide ? 0 : 1]);
            if (round == 0 && turn == 1)
                same = SameObservations(afterBegin[0], afterBegin[1]);
        }
    }
    plugin.endPlugin();
    PumpMessages();
    result->sameEffects = same;
}

// Each module is freed before the next load, so every pass is a full load as long as nothing else
// holds the module.
static bool TimeLoads(const char* path, int loads, Samples* samples) {
    bool allLoaded = true;
    const double start = NowMicroseconds();
    for (int i = 0; i < loads; ++i) {
        HMODULE module = LoadLibraryA(path);
        allLoaded = allLoaded && module != NULL;
        if (module != NULL)
            FreeLibrary(module);
    }
    AddSample(samples, (NowMicroseconds() - start) / loads);
    return allLoaded;
}

void MeasureLoadUnload(const char* pluginPath, const char* emptyPath, int loads, int runs,
                       Comparison* result) {
    *result = Comparison();
    Samples warmUp = {};
    // One untimed load of each file, so that the first round does not pay for reading them from
    // disk.
    bool allLoaded = TimeLoads(pluginPath, 1, &warmUp) && TimeLoads(emptyPath, 1, &warmUp);
    for (int round = 0; round < runs; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool pluginSide = PluginSide(round, turn);
            // TimeLoads stands left of `&&` so that it still runs, and adds its sample, after an
            // earlier load has failed.
            allLoaded = TimeLoads(pluginSide ? pluginPath : emptyPath, loads,
                                  pluginSide ? &result->plugin : &result->baseline) &&
                        allLoaded;
        }
    }
    result->sameEffects = allLoaded;
}
