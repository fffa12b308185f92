// The sizing frame thickness a tour or --frame asks for, and the setting
// given back when the host ends. Under Wine the setting belongs to the Wine
// server; on Windows to the user's whole session, so there the host changes
// it only when told to, and puts it back however it ends: a normal end,
// Ctrl+C or a closed console, the end of the session, or a crash.
#include "frame_setting.h"

#include <stdio.h>

#include "host_text.h"
#include "running_on_wine.h"
#include "sizing_frame.h"

static volatile LONG sizingFrameChanged;
static UINT borderBefore = 1;
static BOOL sessionFrameAllowed;
static BOOL guardsInstalled;
static BOOL sessionEndListened;
static LPTOP_LEVEL_EXCEPTION_FILTER filterBefore;

constexpr int MaxBorderSetting = 50;
static const char SessionEndClass[] = "PadhostSessionEnd";

static void SetBorder(UINT border) {
    SystemParametersInfoA(SPI_SETBORDER, border, NULL, 0);
}

void AllowSessionFrameChange() {
    sessionFrameAllowed = TRUE;
}

// The console's events come on a thread of their own; returning FALSE lets
// the default handling end the process.
static BOOL WINAPI RestoreOnConsoleEvent(DWORD) {
    RestoreSizingFrameSetting();
    return FALSE;
}

static LONG WINAPI RestoreOnCrash(EXCEPTION_POINTERS* exception) {
    RestoreSizingFrameSetting();
    return filterBefore != NULL ? filterBefore(exception) : EXCEPTION_CONTINUE_SEARCH;
}

// Windows ends the process soon after WM_ENDSESSION returns, without a
// normal exit: only top-level windows are told, so a hidden one listens.
static LRESULT CALLBACK SessionEndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENDSESSION && wParam)
        RestoreSizingFrameSetting();
    return DefWindowProcA(window, message, wParam, lParam);
}

// Before the search, which steps through the settings: a crash or a closed
// console in the middle of it still puts the setting back.
static void InstallRestoreGuards() {
    if (guardsInstalled)
        return;
    guardsInstalled = TRUE;
    SetConsoleCtrlHandler(RestoreOnConsoleEvent, TRUE);
    filterBefore = SetUnhandledExceptionFilter(RestoreOnCrash);
}

// Once the new setting is in place, so that the listener's window also tells
// another program that the host has changed the setting and will put it back.
static void ListenForSessionEnd() {
    if (sessionEndListened)
        return;
    sessionEndListened = TRUE;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = SessionEndProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = SessionEndClass;
    RegisterClassA(&windowClass);
    CreateWindowExA(0, SessionEndClass, "padhost session end", WS_POPUP, 0, 0, 0, 0, NULL, NULL,
                    windowClass.hInstance, NULL);
}

BOOL SetSizingFrame(int thickness, char* why, size_t size) {
    const BOOL onWindows = !RunningOnWine();
    if (onWindows && !sessionFrameAllowed) {
        snprintf(why, size,
                 "on Windows this changes the sizing frame of every window in the session "
                 "while the host runs; add --allow-session-frame to do it");
        return FALSE;
    }
    UINT before = 1;
    SystemParametersInfoA(SPI_GETBORDER, 0, &before, 0);
    InstallRestoreGuards();
    if (FindSizingFrame(thickness) != 0) {
        if (InterlockedExchange(&sizingFrameChanged, TRUE) == FALSE)
            borderBefore = before;
        ListenForSessionEnd();
        HostPrint("  sizing frame %d px", FrameThickness(WS_THICKFRAME));
        if (onWindows)
            HostPrint("padhost: every window in this Windows session now has a sizing frame of "
                      "%d px, until the host ends",
                      FrameThickness(WS_THICKFRAME));
        return TRUE;
    }
    SetBorder(1);
    const int least = FrameThickness(WS_THICKFRAME);
    SetBorder(MaxBorderSetting);
    const int most = FrameThickness(WS_THICKFRAME);
    SetBorder(before);
    snprintf(why, size, "no sizing frame of %d px here; N is %d to %d", thickness, least, most);
    return FALSE;
}

void RestoreSizingFrameSetting() {
    if (InterlockedExchange(&sizingFrameChanged, FALSE))
        SetBorder(borderBefore);
}
