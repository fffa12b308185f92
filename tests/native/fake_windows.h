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

// The frame thickness on every side: the sizing frame fakeSizingFrame (4
// unless a test sets it), the dialog frame 3, a thin line 1, none 0 (the
// widest bit counts).
LONG FakeFrameThickness(DWORD style);
extern LONG fakeSizingFrame;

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

// A menu bar of `height` rows of pixels between frame and client area; the
// window then has a menu.
void SetFakeMenuBar(HWND window, LONG height);

// The monitors, the primary first (one 1024x768 monitor unless a test sets
// them); each with its work area. MonitorFromRect picks as Windows does: the
// monitor the rectangle overlaps most, the nearest when none.
struct FakeMonitor {
    RECT monitor, work;
};
void SetFakeMonitors(const FakeMonitor* monitors, int count);

// WS_MAXIMIZE or WS_MINIMIZE in a window's style is its state; its restore
// rectangle (screen coordinates) is kept apart and shown to the core in
// workspace coordinates, as GetWindowPlacement does.
void SetFakeRestoreRect(HWND window, RECT normal);
// A window snapped to part of the screen: neither maximised nor minimised, its
// restore rectangle keeps the place it had before the snap (platform notes:
// GetWindowPlacement of a snapped window). Assumed, not measured (Wine does
// not snap): SetWindowPos leaves it snapped with that restore rectangle, and
// SetWindowPlacement sets the rectangle and shows the window there, as it
// does any normal window, which stays snapped.
void SetFakeSnapped(HWND window, RECT normal);
bool FakeSnapped(HWND window);
// A minimised window that restores maximised (WPF_RESTORETOMAXIMIZED).
void SetFakeRestoresMaximised(HWND window);
RECT FakeRestoreRect(HWND window);
// The show command the last SetWindowPlacement gave, 0 before any.
UINT FakeLastShowCommand(HWND window);

// What a real window procedure is told inside SetWindowLongA and
// SetWindowPos, at the points where the core's window calls can be entered
// again: before the style is stored (WM_STYLECHANGING), after it
// (WM_STYLECHANGED), before the move (WM_WINDOWPOSCHANGING, WM_NCCALCSIZE,
// WM_GETMINMAXINFO) and after it (WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE).
enum FakeMessage { FakeStyleChanging, FakeStyleChanged, FakePosChanging, FakePosChanged };
constexpr FakeMessage FakeMessages[] = {FakeStyleChanging, FakeStyleChanged, FakePosChanging,
                                        FakePosChanged};
const char* FakeMessageName(FakeMessage message);
// Called with every such message when set; null by default.
extern void (*fakeWindowProcedure)(HWND window, FakeMessage message);

// The active window: SetWindowPos without SWP_NOACTIVATE activates its
// window, and so does SetWindowPlacement with a show command that Windows
// documents as activating (SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED,
// SW_RESTORE; SW_SHOW only a window not shown yet).
HWND FakeActiveWindow();
void SetFakeActiveWindow(HWND window);

// Calls of SetWindowLongA and SetWindowPos since the last reset.
extern int fakeWindowChanges;

// A model of what Windows 10 and 11 add, off by default (as under Wine, where
// no window has an invisible border and the frame bounds are not given).
struct FakeSystem {
    // Pixels of the sizing frame that are invisible on the left, right and
    // bottom at 96 DPI: "GetWindowRect" reference page, Windows 10 includes
    // the invisible resize borders (8 px sizing frame, 7 of them invisible;
    // the top one shows when there is no caption).
    LONG invisibleSizing;
    // DwmGetWindowAttribute(DWMWA_EXTENDED_FRAME_BOUNDS) answers S_OK; false
    // as for a missing dwmapi, composition off or Wine's E_NOTIMPL.
    bool frameBounds;
    // GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()):
    // -1 where the functions are missing, 0 unaware, 1 system, 2 per monitor.
    int threadAwareness;
    // Scale of the monitor, percent. A host that is not per-monitor aware
    // sees 96-DPI pixels and frames (DPI virtualisation); the frame bounds are
    // physical pixels all the same ("DwmGetWindowAttribute": not adjusted for
    // DPI), which PhysicalToLogicalPointForPerMonitorDPI converts.
    int monitorScale;
    // GetDpiForWindow and AdjustWindowRectExForDpi exist. A per-monitor aware
    // host then gets frames scaled for the monitor; AdjustWindowRectEx
    // answers for the system DPI (96) all the same.
    bool dpiFunctions;
};
extern FakeSystem fakeSystem;
// The system's frames of Windows 10 and 11 on one monitor at `scale` percent
// with the host of that `awareness`: sizing frame 8 px, 7 of them invisible.
void UseFakeWindows10(int awareness, int scale);

// The rectangle the user sees: the window rectangle less the invisible part
// of the frame it has now.
RECT FakeVisibleOuter(HWND window);
// How many holds of the frame bounds are not released yet.
extern int fakeFrameBoundsHeld;
// How many times their library was loaded since the last reset: at the first
// frame bounds asked inside a hold, until the last release frees it.
extern int fakeFrameBoundsLoads;
