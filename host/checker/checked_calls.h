// The plug-in under check, loaded in a check's own process, and its entry
// points called through the stack probe, each call announced to the parent
// and measured.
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

// The captions the plug-in answers 1 for, counted from 0 (at most `limit`).
int CountMenuItems(const CheckedPlugin& plugin, int limit);
