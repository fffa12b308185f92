// Restyles one window: new frame bits, then one move that keeps the client
// area where the user sees it. A maximised or minimised window keeps its
// state; its restore rectangle moves as a normal window would.
#include "frame_style.h"

#include "session.h"
#include "system_calls.h"

static FrameInsets InsetsOf(DWORD style, DWORD exStyle) {
    RECT r = {0, 0, 0, 0};
    windowCalls.adjustWindowRectEx(&r, style, FALSE, exStyle);
    return {-r.left, -r.top, r.right, r.bottom};
}

// The monitor a rectangle overlaps most, the nearest one when it overlaps
// none; its work area in `work`.
static RECT MonitorOf(const RECT& r, RECT* work) {
    MONITORINFO info;
    info.cbSize = sizeof info;
    info.rcMonitor = {0, 0, 0, 0};
    info.rcWork = {0, 0, 0, 0};
    windowCalls.getMonitorInfo(windowCalls.monitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info);
    if (work != NULL)
        *work = info.rcWork;
    return info.rcMonitor;
}

// The restore rectangle, moved as a normal window with that rectangle would
// be. WINDOWPLACEMENT speaks workspace coordinates, the rules screen ones.
static void MoveRestoreRect(HWND window, DWORD oldStyle, DWORD newStyle, DWORD exStyle,
                            RestyleCause cause) {
    WINDOWPLACEMENT placement;
    placement.length = sizeof placement;
    if (!windowCalls.getWindowPlacement(window, &placement))
        return;
    RECT work;
    const RECT monitor = MonitorOf(placement.rcNormalPosition, &work);
    const ScreenOffset offset = WorkspaceOffset(monitor, work, (exStyle & WS_EX_TOOLWINDOW) != 0);
    const RECT restyled =
        RestyledRestoreRect(Shifted(placement.rcNormalPosition, offset),
                            InsetsOf(oldStyle, exStyle), InsetsOf(newStyle, exStyle), monitor);
    placement.rcNormalPosition = Shifted(restyled, {-offset.x, -offset.y});
    // Setting the placement shows the window in this state: minimised, not
    // activated, unless it is to restore maximised, which only the plain
    // minimised command keeps (Wine leaves a minimised window that is shown
    // already inactive with it). A maximised one stays so; in the background
    // it is shown as it is, which for a shown window changes nothing (not
    // SW_SHOWNA: that puts it on top). A window the host has hidden stays
    // hidden.
    if (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED) == 0)
        placement.showCmd = SW_SHOWMINNOACTIVE;
    if (placement.showCmd == SW_SHOWMAXIMIZED && cause == RestyleInBackground)
        placement.showCmd = SW_SHOW;
    if ((oldStyle & WS_VISIBLE) == 0)
        placement.showCmd = SW_HIDE;
    windowCalls.setWindowPlacement(window, &placement);
}

static RECT ClientOnScreen(HWND window) {
    // A window that vanished leaves these zero rather than undefined.
    RECT client = {0, 0, 0, 0};
    windowCalls.getClientRect(window, &client);
    POINT origin = {0, 0};
    windowCalls.clientToScreen(window, &origin);
    client.left += origin.x;
    client.right += origin.x;
    client.top += origin.y;
    client.bottom += origin.y;
    return client;
}

static DWORD WindowStyle(HWND window) {
    return static_cast<DWORD>(windowCalls.getWindowLong(window, GWL_STYLE));
}

static const DWORD AllFrameBits = FrameBitBorder | FrameBitDialog | FrameBitSizing;

static LONG RestyleNow(HWND window, DWORD frameBits, RestyleCause cause) {
    const DWORD oldStyle = WindowStyle(window);
    const DWORD newStyle = (oldStyle & ~AllFrameBits) | frameBits;
    if (newStyle == oldStyle)
        return 0;
    // A window that is gone has no rectangle; it is not a window to restyle.
    RECT oldOuter = {0, 0, 0, 0};
    if (!windowCalls.getWindowRect(window, &oldOuter))
        return 0;
    windowCalls.setWindowLong(window, GWL_STYLE, static_cast<LONG>(newStyle));
    const DWORD exStyle = static_cast<DWORD>(windowCalls.getWindowLong(window, GWL_EXSTYLE));
    const UINT activation = cause == RestyleInBackground ? SWP_NOACTIVATE : 0;
    if ((oldStyle & WS_MINIMIZE) != 0) {
        // A minimised window stays where it is minimised.
        MoveRestoreRect(window, oldStyle, newStyle, exStyle, cause);
        windowCalls.setWindowPos(window, NULL, 0, 0, 0, 0,
                                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                                     SWP_FRAMECHANGED);
        return 1;
    }

    // The frame is only recalculated by SWP_FRAMECHANGED below, so the client
    // rectangle read here is still the one the user sees, and so is the menu
    // bar above it: as wide as the client area, it keeps its rows.
    const RECT client = ClientOnScreen(window);
    const int32_t menuBar = windowCalls.getMenu(window) != NULL
                                ? MenuBarHeight(oldOuter, client, InsetsOf(oldStyle, exStyle))
                                : 0;
    const RECT newOuter = OuterAroundClient(client, InsetsOf(newStyle, exStyle), menuBar);

    // A maximised window fills its monitor whatever the frame: the client area
    // stays, no edge rule applies. Setting its restore rectangle may move it;
    // the move below puts it in place.
    if ((oldStyle & WS_MAXIMIZE) != 0)
        MoveRestoreRect(window, oldStyle, newStyle, exStyle, cause);
    const bool correctEdges =
        (oldStyle & WS_MAXIMIZE) == 0 && NeedsEdgeCorrection(oldOuter, newOuter);
    RECT monitor = {0, 0, 0, 0};
    if (correctEdges)
        monitor = MonitorOf(oldOuter, NULL);
    const WindowPlacement placement =
        PlaceRestyledWindow(oldOuter, newOuter, correctEdges, monitor);

    windowCalls.setWindowPos(window, NULL, placement.left, placement.top, placement.width,
                             placement.height, SWP_NOZORDER | SWP_FRAMECHANGED | activation);
    return 1;
}

// The host's window procedure runs inside the window calls of a restyle and
// may ask, through the plug-in, for another restyle of that same window (End
// from inside a pick, a pick from inside Begin): the session runs it in turn.
static LONG ChangeFrameBits(HWND window, DWORD frameBits, RestyleCause cause) {
    return RestyleInTurn(window, frameBits, cause, RestyleNow);
}

bool FrameStyleChangesWindow(FrameStyle style, HWND window) {
    if (!IsFrameStyle(style))
        return false;
    const DWORD oldStyle = WindowStyle(window);
    RECT outer;
    return WithFrameBits(style, oldStyle) != oldStyle && windowCalls.getWindowRect(window, &outer);
}

LONG ApplyFrameStyle(FrameStyle style, HWND window, RestyleCause cause, DWORD* previousStyle) {
    if (previousStyle != NULL)
        *previousStyle = WindowStyle(window);
    if (!IsFrameStyle(style))
        return 0;
    // The frame bits of the style alone.
    return ChangeFrameBits(window, WithFrameBits(style, 0), cause);
}

LONG RestoreFrameBits(DWORD previousStyle, HWND window, RestyleCause cause) {
    return ChangeFrameBits(window, previousStyle & AllFrameBits, cause);
}
