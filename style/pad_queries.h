// The host's pad queries as the core calls them: a table the module boundary
// fills with what it found in the host (a missing query stays null), and
// thin wrappers that answer soundly for a missing one.
#pragma once

#include "win_types.h"

struct PadQueries {
    DWORD(WINAPI* padCount)();
    LONG(WINAPI* padId)(HWND padWindow);
    LONG(WINAPI* nextPadId)(LONG padId);
    HWND(WINAPI* padWindow)(LONG padId);
};

extern PadQueries padQueries;

// No pads, no window, no pad ID for a missing query; the BOOL answers are
// FALSE when the host could not be asked.
DWORD HostPadCount();
BOOL HostPadId(HWND padWindow, LONG* padId);
BOOL HostNextPadId(LONG padId, LONG* nextPadId);
HWND HostPadWindow(LONG padId);
BOOL HostCanIdentifyPads();
// Whether the host names `window` as one of its pads: the window it gives
// for the pad ID it gives for that window is that same window. `padId`
// receives that ID.
BOOL HostNamesPad(HWND window, LONG* padId);
BOOL HostCanNamePadWindows();
