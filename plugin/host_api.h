// The host application's pad queries, as the plug-in finds them in the host's
// executable at load time. Every call goes through HostEntryTable, and a caller
// checks its entry first: a host that lacks a query is answered soundly instead.
#pragma once

#include <windows.h>

typedef DWORD(WINAPI* VQAGetPadCountFn)();
typedef LONG(WINAPI* VQAGetPadIDFn)(HWND padWindow);
typedef LONG(WINAPI* VQAGetNextPadIDFn)(LONG padId);
typedef HWND(WINAPI* VQAGetPadWndFn)(LONG padId);

// Looked up as well, never called: the plug-in has no use for the pad's
// initialisation data, but a host that exports it is a complete host.
typedef LONG(WINAPI* VQAGetPadInitFn)(LONG padId);

struct HostEntryTable {
    HMODULE hostModule;
    VQAGetPadCountFn getPadCount;
    VQAGetPadIDFn getPadId;
    VQAGetNextPadIDFn getNextPadId;
    VQAGetPadWndFn getPadWnd;
    VQAGetPadInitFn getPadInit;
    BOOL allFound;
};

extern HostEntryTable hostEntries;

void BindHost();

// Thin wrappers that answer for a missing entry point: no pads, no window,
// no pad ID. Each returns FALSE when the host could not be asked.
DWORD HostPadCount();
BOOL HostPadId(HWND padWindow, LONG* padId);
BOOL HostNextPadId(LONG padId, LONG* nextPadId);
HWND HostPadWindow(LONG padId);
BOOL HostCanIdentifyPads();
BOOL HostCanNamePadWindows();
