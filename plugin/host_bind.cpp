// Finds the host's pad queries by name in the process's main executable.
// Runs under the loader lock, so it only reads the already loaded image:
// no library is loaded and no host function is called here.
#include "host_api.h"

HostEntryTable hostEntries;

// GetProcAddress gives a generic function pointer; the table's types are the
// prototypes the host exports.
template <typename Fn> static void FindHostEntry(HMODULE host, const char* name, Fn* entry) {
    *entry = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(host, name)));
}

void BindHost() {
    HMODULE host = GetModuleHandleA(NULL);
    hostEntries.hostModule = host;
    if (host == NULL)
        return;
    FindHostEntry(host, "VQAGetPadCount", &hostEntries.getPadCount);
    FindHostEntry(host, "VQAGetPadID", &hostEntries.getPadId);
    FindHostEntry(host, "VQAGetNextPadID", &hostEntries.getNextPadId);
    FindHostEntry(host, "VQAGetPadWnd", &hostEntries.getPadWnd);
    FindHostEntry(host, "VQAGetPadInit", &hostEntries.getPadInit);
    hostEntries.allFound = hostEntries.getPadCount != NULL && hostEntries.getPadId != NULL &&
                           hostEntries.getNextPadId != NULL && hostEntries.getPadWnd != NULL &&
                           hostEntries.getPadInit != NULL;
}

DWORD HostPadCount() {
    return hostEntries.getPadCount != NULL ? hostEntries.getPadCount() : 0;
}

BOOL HostPadId(HWND padWindow, LONG* padId) {
    if (hostEntries.getPadId == NULL)
        return FALSE;
    *padId = hostEntries.getPadId(padWindow);
    return TRUE;
}

BOOL HostNextPadId(LONG padId, LONG* nextPadId) {
    if (hostEntries.getNextPadId == NULL)
        return FALSE;
    *nextPadId = hostEntries.getNextPadId(padId);
    return TRUE;
}

HWND HostPadWindow(LONG padId) {
    return hostEntries.getPadWnd != NULL ? hostEntries.getPadWnd(padId) : NULL;
}

BOOL HostCanNamePadWindows() {
    return hostEntries.getPadWnd != NULL;
}

BOOL HostCanIdentifyPads() {
    return hostEntries.getPadId != NULL;
}
