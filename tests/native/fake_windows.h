// Windows without a window system: each has a style, an extended style and an
// outer rectangle, and a frame that is worked out again only on
// SWP_FRAMECHANGED, as a real window's non-client area is. Defines the core's
// WindowCalls. A hook may run inside SetWindowLongA and SetWindowPos, where a
// real window procedure would.
#pragma once

#include "win_types.h"

// WS_BORDER, WS_DLGFRAME, WS_THICKFRAME, WS_POPUP as in winuser.h.
constexpr DWORD FakeBorder = 0x00800000;
constexpr DWORD FakeDialogFrame = 0x00400000;
constexpr DWORD FakeSizingFrame = 0x00040000;
constexpr DWORD FakePopup = 0x80000000;

// The frame thickness on every side: the sizing frame 4, the dialog frame 3,
// a thin line 1, none 0 (the widest bit counts).
LONG FakeFrameThickness(DWORD style);

// Frame bits of a frame style (1 sizing, 2 dialog, 3 thin line, 4 none).
DWORD FakeFrameBits(int style);
// The frame style a window's bits make, or 0 when they are none of the four.
int FakeFrameOf(HWND window);

constexpr LONG FakeScreenWidth = 1024;
constexpr LONG FakeScreenHeight = 768;

// A new window with that outer rectangle; its frame is already in effect.
HWND MakeFakeWindow(DWORD style, DWORD exStyle, RECT outer);
void DestroyFakeWindow(HWND window); // later calls on it read zeros
void DestroyAllFakeWindows();

RECT FakeOuter(HWND window);
RECT FakeClientOnScreen(HWND window);
DWORD FakeStyle(HWND window);

struct FakeWindowHooks {
    void (*afterSetWindowLong)(HWND window);
    void (*afterSetWindowPos)(HWND window);
};
extern FakeWindowHooks fakeWindowHooks;

// Calls of SetWindowLongA and SetWindowPos since the last reset.
extern int fakeWindowChanges;
