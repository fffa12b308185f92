// What a host can read of a window, read before and after a plug-in call and
// compared, so a check names whatever the plug-in changed.
#pragma once

#include <windows.h>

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
