// Loading the plug-in under check and calling its entry points through the
// stack probe, with each call announced to the parent and measured.
#include "checked_calls.h"

#include <stdio.h>
#include <string.h>

#include "check_protocol.h"
#include "fault_text.h"
#include "float_control.h"
#include "host_text.h"
#include "load_error.h"
#include "path_parts.h"
#include "import_patch.h"
#include "lent_buffers.h"
#include "process_settings.h"
#include "stdcall_probe.h"

#define ENTRY_NAME(result, name, parameters, argumentBytes) #name,
const char* const EntryNames[EntryCount] = {PAD_PLUGIN_ENTRIES(ENTRY_NAME)};
#undef ENTRY_NAME
// The probe pushes 32-bit arguments.
#define ENTRY_ARGUMENTS(result, name, parameters, argumentBytes) argumentBytes / 4,
const int EntryArgumentCounts[EntryCount] = {PAD_PLUGIN_ENTRIES(ENTRY_ARGUMENTS)};
#undef ENTRY_ARGUMENTS

static EntryStats stats[EntryCount];
static const char* volatile currentCall;
static DWORD loadError;
static BOOL heapReported;
static ModuleEntryChange entryChange;

// The module entry runs inside LoadLibrary and FreeLibrary: what it leaves
// of the thread's floating-point control is kept for the calling-convention
// check to name, and the host's own is put back for everything after.
static void KeepFloatControl(const char* when, const FloatControl& before) {
    const FloatControl after = ReadFloatControl();
    if (SameFloatControl(before, after))
        return;
    if (entryChange.when == NULL)
        entryChange = {when, before, after};
    RestoreFloatControl(before);
}

const ModuleEntryChange* ModuleEntryFloatChange() {
    return entryChange.when != NULL ? &entryChange : NULL;
}

// Where the last plug-in loaded lay, so that an address in it is named after
// FreeLibrary too.
static struct {
    UINT_PTR base;
    UINT_PTR size;
    char name[MAX_PATH];
} lastModule;

// Reads the image size from the mapped PE headers, so the module must still be loaded.
static void RememberModule(HMODULE module, const char* path) {
    const BYTE* base = reinterpret_cast<const BYTE*>(module);
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    lastModule.base = reinterpret_cast<UINT_PTR>(base);
    lastModule.size = nt->OptionalHeader.SizeOfImage;
    lstrcpynA(lastModule.name, PathFileName(path), MAX_PATH);
}

// A module loaded now wins; the remembered range is tried only on the exact text "no module". With
// base 0x10000000 and size 0x5000, 0x10001234 gives "+0x1234", while 0x10005000 is already
// outside.
void DescribeCodeAddress(const void* address, char* text, int size) {
    DescribeFaultAddress(address, text, size);
    const UINT_PTR at = reinterpret_cast<UINT_PTR>(address);
    if (lstrcmpA(text, "no module") == 0 && lastModule.size != 0 && at >= lastModule.base &&
        at - lastModule.base < lastModule.size)
        snprintf(text, size, "the unloaded %s+0x%lx", AnsiToUtf8(lastModule.name),
                 static_cast<unsigned long>(at - lastModule.base));
}

const char* CurrentCall() {
    return currentCall;
}

// ---- blocks of the process heap freed twice ----------------------------------------
// The plug-in's HeapFree goes through the checker: a block that is not
// allocated (freed before, or never taken) is named and left alone, where
// Windows would end the host or damage its heap.

static decltype(&HeapFree) systemHeapFree;
static volatile LONG badFrees;
static const char* badFreeDuring;
static LONG badFreesSaid;

static BOOL WINAPI WatchedHeapFree(HANDLE heap, DWORD flags, LPVOID block) {
    if (heap == GetProcessHeap() && block != NULL && !HeapValidate(heap, 0, block)) {
        if (InterlockedIncrement(&badFrees) == 1)
            badFreeDuring = currentCall;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return systemHeapFree(heap, flags, block);
}

static void WatchHeapFrees(HMODULE module) {
    systemHeapFree = HeapFree;
    PatchImport(module, "kernel32.dll", "HeapFree", reinterpret_cast<const void*>(WatchedHeapFree));
}

static void SayBadFrees() {
    if (badFrees == 0 || badFreesSaid != 0)
        return;
    badFreesSaid = badFrees;
    Fail("HeapFree was given a block of the process heap that is not allocated (freed before, "
         "or never taken), during %s: Windows ends the host for that or damages its heap",
         badFreeDuring != NULL ? badFreeDuring : "no call of the host's");
}

// ---- what the host lends the settings path ----------------------------------------

static char givenPath[MAX_PATH]; // the path as the host passed it
static BOOL pathWriteSaid;
static BOOL settingsFolderSaid;

// The host's buffer is lent for reading: after the call it holds what it held.
static void CheckPathKept(const char* buffer) {
    if (pathWriteSaid || strncmp(buffer, givenPath, MAX_PATH) == 0)
        return;
    Fail("VQXSetInitFile wrote into the settings path the host passed (\"%s\" became \"%s\"): "
         "the buffer is the host's, lent only to be read and copied",
         AnsiToUtf8(givenPath), AnsiToUtf8(buffer));
    pathWriteSaid = TRUE;
}

// The settings file the host named stays a file: a folder in its place is
// what no host can read or write, and no one asked the plug-in to make.
static void CheckSettingsIsFile() {
    if (settingsFolderSaid || givenPath[0] == '\0' || !PathIsFolder(givenPath))
        return;
    Fail("after VQXEndPlugin the settings path %s is a folder: the plug-in replaced the settings "
         "file the host named with a folder",
         AnsiToUtf8(givenPath));
    settingsFolderSaid = TRUE;
}

BOOL OpenChecked(const char* path, CheckedPlugin* plugin) {
    *plugin = CheckedPlugin();
    Say("call", "LoadLibrary");
    currentCall = "LoadLibrary";
    const FloatControl control = ReadFloatControl();
    plugin->module = LoadLibraryA(path);
    const DWORD error = GetLastError();
    KeepFloatControl("LoadLibrary", control);
    currentCall = NULL;
    Say("back", "%s", "");
    loadError = error;
    if (plugin->module == NULL) {
        char reason[1200];
        // "noload": not applicable, unless it loaded in an earlier check.
        Say("noload", "the module does not load: %s",
            ExplainLoadError(path, error, reason, sizeof reason));
        return FALSE;
    }
    Say("loaded", "%s", "");
    RememberModule(plugin->module, path);
    WatchHeapFrees(plugin->module);
    WatchClassRegistration(plugin->module);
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
        const FloatControl control = ReadFloatControl();
        FreeLibrary(plugin->module);
        KeepFloatControl("FreeLibrary", control);
        currentCall = NULL;
        Say("back", "%s", "");
        SayBadFrees();
    }
    *plugin = CheckedPlugin();
}

// Bit e of the mask asks for entry e: 0x41 needs VQXGetName (0) and VQXGetMenu (6). Stops at the
// first one missing.
BOOL NeedEntries(const CheckedPlugin& plugin, unsigned mask) {
    for (int e = 0; e < EntryCount; ++e) {
        if ((mask & (1u << e)) != 0 && plugin.entry[e] == NULL) {
            NotApplicable("the module does not export %s", EntryNames[e]);
            return FALSE;
        }
    }
    return TRUE;
}

double ElapsedMs(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

LONG CallEntry(const CheckedPlugin& plugin, Entry entry, DWORD first, DWORD second) {
    const void* function = plugin.entry[entry];
    if (function == NULL)
        return 0;
    DWORD arguments[2] = {first, second};
    const char* path = NULL;
    if (entry == EntrySetInitFile) {
        lstrcpynA(givenPath, reinterpret_cast<const char*>(static_cast<UINT_PTR>(first)), MAX_PATH);
        path = LendSettingsPath(givenPath);
        arguments[0] = Arg(path);
    }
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
    const double ms = ElapsedMs(start, stop);
    if (ms > s.slowestMs)
        s.slowestMs = ms;
    if (probe.stackDelta != 0 && s.stackDelta == 0)
        s.stackDelta = probe.stackDelta;
    if (probe.faults != 0 && s.broken.faults == 0)
        s.broken = probe;
    if (entry == EntrySetInitFile)
        CheckPathKept(path);
    if (entry == EntryEnd)
        CheckSettingsIsFile();
    SayBadFrees();
    // Wine goes on over a damaged heap where Windows ends the process at a later heap call.
    if (!heapReported && !HeapValidate(GetProcessHeap(), 0, NULL)) {
        Fail("the process heap is damaged after %s (HeapValidate fails on it); Windows may end "
             "the host at any later heap call",
             EntryNames[entry]);
        heapReported = TRUE;
    }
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
    int count = 0;
    while (count < limit && CallEntry(plugin, EntryGetMenu, count, Arg(LentMenuRecord())) == 1)
        ++count;
    return count;
}
