// The core's side of the host's pad queries: every call checks its entry.
#include "pad_queries.h"

// Forwards the core's pad questions through one global table. Static storage starts that table all
// null, so the wrappers already give their missing-query answers before it is filled.
PadQueries padQueries;

DWORD HostPadCount() {
    return padQueries.padCount != NULL ? padQueries.padCount() : 0;
}

BOOL HostPadId(HWND padWindow, LONG* padId) {
    if (padQueries.padId == NULL)
        return FALSE;
    *padId = padQueries.padId(padWindow);
    return TRUE;
}

BOOL HostNextPadId(LONG padId, LONG* nextPadId) {
    if (padQueries.nextPadId == NULL)
        return FALSE;
    *nextPadId = padQueries.nextPadId(padId);
    return TRUE;
}

HWND HostPadWindow(LONG padId) {
    return padQueries.padWindow != NULL ? padQueries.padWindow(padId) : NULL;
}

BOOL HostCanNamePadWindows() {
    return padQueries.padWindow != NULL;
}

BOOL HostCanIdentifyPads() {
    return padQueries.padId != NULL;
}

BOOL HostNamesPad(HWND window, LONG* padId) {
    // Order matters: *padId is read only after HostPadId has written it.
    return window != NULL && HostPadId(window, padId) && HostPadWindow(*padId) == window;
}
