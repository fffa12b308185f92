// Loading the plug-in under check and calling its entry points through the
// stack probe, with each call announced to the parent and measured.
#include "check_child.h"
#include "stdcall_probe.h"

const char* const EntryNames[EntryCount] = {
    "VQXGetName",       "VQXGetExplanation", "VQXSetInitFile", "VQXBeginPlugin", "VQXEndPlugin",
    "VQXChangeOptions", "VQXGetMenu",        "VQXMenuClick",   "VQXMenuCheck",
};
const int EntryArgumentCounts[EntryCount] = {2, 2, 1, 0, 0, 1, 2, 2, 1};

static EntryStats stats[EntryCount];
static const char* volatile currentCall;
static DWORD loadError;

const char* CurrentCall() {
    return currentCall;
}

BOOL OpenChecked(const char* path, CheckedPlugin* plugin) {
    *plugin = CheckedPlugin();
    Say("call", "LoadLibrary");
    currentCall = "LoadLibrary";
    plugin->module = LoadLibraryA(path);
    const DWORD error = GetLastError();
    currentCall = NULL;
    Say("back", "%s", "");
    loadError = error;
    if (plugin->module == NULL) {
        NotApplicable("the module does not load (error %lu)", error);
        return FALSE;
    }
    for (int e = 0; e < EntryCount; ++e)
        plugin->entry[e] =
            reinterpret_cast<const void*>(GetProcAddress(plugin->module, EntryNames[e]));
    return TRUE;
}

DWORD LastLoadError() {
    return loadError;
}

void CloseChecked(CheckedPlugin* plugin) {
    if (plugin->module != NULL) {
        Say("call", "FreeLibrary");
        currentCall = "FreeLibrary";
        FreeLibrary(plugin->module);
        currentCall = NULL;
        Say("back", "%s", "");
    }
    *plugin = CheckedPlugin();
}

BOOL NeedEntries(const CheckedPlugin& plugin, unsigned mask) {
    for (int e = 0; e < EntryCount; ++e) {
        if ((mask & (1u << e)) != 0 && plugin.entry[e] == NULL) {
            NotApplicable("the module does not export %s", EntryNames[e]);
            return FALSE;
        }
    }
    return TRUE;
}

static double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

LONG CallEntry(const CheckedPlugin& plugin, Entry entry, DWORD first, DWORD second) {
    const void* function = plugin.entry[entry];
    if (function == NULL)
        return 0;
    const DWORD arguments[2] = {first, second};
    Say("call", "%s", EntryNames[entry]);
    currentCall = EntryNames[entry];
    LARGE_INTEGER start;
    LARGE_INTEGER stop;
    QueryPerformanceCounter(&start);
    const StdcallProbe probe = ProbeStdcall(function, arguments, EntryArgumentCounts[entry]);
    QueryPerformanceCounter(&stop);
    currentCall = NULL;
    Say("back", "%s", "");
    EntryStats& s = stats[entry];
    ++s.calls;
    const double ms = Milliseconds(start, stop);
    if (ms > s.slowestMs)
        s.slowestMs = ms;
    if (probe.stackDelta != 0 && s.stackDelta == 0)
        s.stackDelta = probe.stackDelta;
    if (probe.faults != 0 && s.broken.faults == 0)
        s.broken = probe;
    return probe.answer;
}

const EntryStats* CallStats() {
    return stats;
}

void ResetCallStats() {
    for (EntryStats& s : stats)
        s = EntryStats();
}

int CountMenuItems(const CheckedPlugin& plugin, int limit) {
    BYTE record[256];
    int count = 0;
    while (count < limit && CallEntry(plugin, EntryGetMenu, count, Arg(record)) == 1)
        ++count;
    return count;
}
