// The side of the checker that runs inside a check's own process. It speaks
// to the parent through a pipe of its own (its handle given on the command
// line; the plug-in's standard output is another), one line at a time:
// "call NAME" before each plug-in call and "back" after it, so a hang names
// its call; "step" before a piece of the host's own work that waits on the
// system; "fail", "warn", "na" and "info" lines; "crash ..." from the
// unhandled-exception filter; "end" when the check ran to its end.
// The lines: check_protocol.cpp; the crash filter: crash_report.cpp; the
// calls: checked_calls.cpp and options_watch.cpp; the window state:
// window_state.cpp; code page 932: cp932_text.cpp; the life: plugin_life.cpp.
#pragma once

#include <windows.h>

#include "float_control.h"
#include "pad_plugin.h"
#include "stdcall_probe.h"

// The nine entry points at their places in pad_plugin.h's list, which gives
// their names and argument bytes too.
enum Entry {
    EntryGetName = PadEntry_VQXGetName,
    EntryGetExplanation = PadEntry_VQXGetExplanation,
    EntrySetInitFile = PadEntry_VQXSetInitFile,
    EntryBegin = PadEntry_VQXBeginPlugin,
    EntryEnd = PadEntry_VQXEndPlugin,
    EntryChangeOptions = PadEntry_VQXChangeOptions,
    EntryGetMenu = PadEntry_VQXGetMenu,
    EntryMenuClick = PadEntry_VQXMenuClick,
    EntryMenuCheck = PadEntry_VQXMenuCheck,
    EntryCount = PadEntryCount
};

extern const char* const EntryNames[EntryCount];
extern const int EntryArgumentCounts[EntryCount];

struct CheckedPlugin {
    HMODULE module;
    const void* entry[EntryCount]; // NULL where the name is not exported
};

// ---- lines to the parent ----------------------------------------------------

// Where the lines go (the inherited write end of the parent's channel).
void UseReportChannel(HANDLE channel);
void Say(const char* kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
#define Fail(...) Say("fail", __VA_ARGS__)
#define Warn(...) Say("warn", __VA_ARGS__)
#define NotApplicable(...) Say("na", __VA_ARGS__)
#define Info(...) Say("info", __VA_ARGS__)
int FailCount(); // "fail" lines said so far
// A habit the interface allows within a plug-in's life (a thread, a timer or
// a window of its own between its calls): a failure when the run holds
// plug-ins to habits (--habits), else an info line.
void HoldHabits(BOOL hold);
BOOL HoldsHabits();
#define Habit(...) Say(HoldsHabits() ? "fail" : "info", __VA_ARGS__)

// Installs the filter that reports an unhandled exception as a "crash" line
// and ends the process without running anything of the plug-in again.
void InstallCrashReport();

// ---- calls into the plug-in -------------------------------------------------

// Loads the module and finds the nine names; says "na" and answers FALSE
// when it does not load.
BOOL OpenChecked(const char* path, CheckedPlugin* plugin);
void CloseChecked(CheckedPlugin* plugin);
DWORD LastLoadError(); // of the last OpenChecked
// The first LoadLibrary or FreeLibrary of the plug-in that returned with the
// thread's floating-point control changed (the module entry's doing, as a
// C runtime built for fast math sets flush-to-zero at load), or NULL. The
// host's own control is put back after each.
struct ModuleEntryChange {
    const char* when; // "LoadLibrary" or "FreeLibrary"
    FloatControl before;
    FloatControl after;
};
const ModuleEntryChange* ModuleEntryFloatChange();
// "Name.vqx+0x1234" for an address in a module, "the unloaded Name.vqx+0x1234"
// for one in the last plug-in after FreeLibrary, "no module" otherwise.
void DescribeCodeAddress(const void* address, char* text, int size);
// The plug-in call running now, for the crash report; NULL between calls.
const char* CurrentCall();
// Says "na" naming the first missing entry and answers FALSE unless every
// entry in the mask (1 << Entry) is exported.
BOOL NeedEntries(const CheckedPlugin& plugin, unsigned mask);
constexpr unsigned LifeEntries = (1u << EntrySetInitFile) | (1u << EntryBegin) | (1u << EntryEnd) |
                                 (1u << EntryGetMenu) | (1u << EntryMenuClick) |
                                 (1u << EntryMenuCheck);

// Every call goes through the stack probe, so a plug-in with the wrong calling
// convention is measured, not fatal. A missing entry answers 0 uncalled.
LONG CallEntry(const CheckedPlugin& plugin, Entry entry, DWORD first = 0, DWORD second = 0);

inline DWORD Arg(const void* pointer) {
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(pointer));
}

// VQXChangeOptions with a watcher that closes whatever the plug-in opens.
LONG CallChangeOptions(const CheckedPlugin& plugin, HWND owner);

struct EntryStats {
    int calls;
    double slowestMs;
    LONG stackDelta;     // the first non-zero ESP difference seen, 0 when none
    StdcallProbe broken; // the first call that left the thread's state changed (faults != 0)
};
const EntryStats* CallStats(); // indexed by Entry
// Milliseconds between two QueryPerformanceCounter readings.
double ElapsedMs(const LARGE_INTEGER& from, const LARGE_INTEGER& to);
void ResetCallStats();

// ---- what the checks share ----------------------------------------------------

// The captions the plug-in answers 1 for, counted from 0 (at most `limit`).
int CountMenuItems(const CheckedPlugin& plugin, int limit);
// The check's scratch folder, which the parent removes: the working folder
// the process started in, fixed before the plug-in is loaded, so that a
// plug-in that changes the working folder cannot move the checker's files.
void FixScratchFolder();
const char* ScratchFolder();
// A file name in the check's scratch folder.
void ScratchPath(const char* name, char* path);
// Where the first byte of `text` (length bytes) breaks code page 932, or -1.
int InvalidCp932At(const char* text, int length);
// Where `text` holds a control character a terminal, a log or a report
// would act on (below 0x20, or DEL; CR, LF and TAB allowed with
// `lineBreaks`), or -1.
int ControlCharacterAt(const char* text, int length, BOOL lineBreaks);

// What a host can read of a window besides its style and place, one value
// each (see window_state.cpp for the list and their words).
constexpr int WindowValueCount = 22;

struct WindowState {
    HWND window;
    BOOL exists;
    DWORD style;
    DWORD exStyle; // without WS_EX_WINDOWEDGE, which Wine sets by itself
    RECT outer;
    LONG_PTR values[WindowValueCount]; // procedure, user data, class values, menu, ...
    char text[128];
    char properties[512]; // "name=0xDATA " for each window property (EnumProps)
};
WindowState ReadWindowState(HWND window);
// Says "fail" with the window and what differs; answers TRUE when all agree.
BOOL SameWindowState(const char* when, LONG padId, const WindowState& before,
                     const WindowState& after);

// The state of the first `limit` open pads, in the host's order; answers how many.
int ReadPadStates(WindowState* states, int limit);
// Says "fail" (after `when`) for each of those pads that differs now; TRUE when none does.
BOOL SamePadStates(const char* when, const WindowState* states, int count);

// Opens `count` standard pads in a grid clear of the screen edges.
void OpenPadGrid(int count);
// Closes every open pad, each said as a "step" line of its own: closing a
// window waits on the system (some 2 s a window under Wine when no window
// manager answers), so the parent's limit on the host's own work holds
// each pad, not their sum.
void CloseEveryPad();

// Name and explanation, the settings file, begin, every item checked and
// picked on every open pad, the checks again, end. Answers the item count;
// answers other than 0 and 1 are findings.
int RunLife(const CheckedPlugin& plugin, const char* ini);

// The opening most checks share: the plug-in loaded with every entry of a
// life (said as not applicable when it lacks one) and `padCount` pads in a
// grid. FALSE when the check cannot go on; the plug-in is then closed.
BOOL OpenLife(const char* pluginPath, int padCount, CheckedPlugin* plugin);
// The settings file `name` in the scratch folder (its path in `ini`, MAX_PATH
// bytes), and begin; answers the item count.
int BeginLife(const CheckedPlugin& plugin, const char* name, char* ini);
// The closing they share: every pad closed, the plug-in unloaded.
void CloseLife(CheckedPlugin* plugin);
