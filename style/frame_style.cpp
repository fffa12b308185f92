// Restyles one window: new frame bits, then one move that keeps the client
// area where the user sees it, and a second where the new frame has an
// invisible part. A maximised or minimised window keeps its state; its
// restore rectangle, and a snapped window's, moves as a normal window would.
#include "frame_style.h"

#include "session.h"
#include "system_calls.h"
#include "window_frames.h"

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

// A window's restore rectangle as WINDOWPLACEMENT holds it, in workspace
// coordinates, with where those start on the screen and the monitor it is on.
struct RestorePlace {
    WINDOWPLACEMENT placement;
    ScreenOffset offset;
    RECT monitor;
};

static bool ReadRestorePlace(HWND window, DWORD exStyle, RestorePlace* place) {
    place->placement.length = sizeof place->placement;
    if (!windowCalls.getWindowPlacement(window, &place->placement))
        return false;
    RECT work;
    place->monitor = MonitorOf(place->placement.rcNormalPosition, &work);
    place->offset = WorkspaceOffset(place->monitor, work, (exStyle & WS_EX_TOOLWINDOW) != 0);
    return true;
}

// A window snapped to a part of the screen is neither maximised nor
// minimised, yet its restore rectangle keeps the place it had before the
// snap: it differs from the window rectangle.
static bool IsSnapped(const RestorePlace& place, const RECT& outer) {
    const RECT normal = Shifted(place.placement.rcNormalPosition, place.offset);
    return normal.left != outer.left || normal.top != outer.top || normal.right != outer.right ||
           normal.bottom != outer.bottom;
}

// The restore rectangle, moved as a normal window with that rectangle would
// be from a frame of `oldInsets` to one of `newInsets`. WINDOWPLACEMENT speaks
// workspace coordinates, the rules screen ones.
static void MoveRestoreRect(HWND window, RestorePlace place, DWORD oldStyle,
                            const FrameInsets& oldInsets, const FrameInsets& newInsets,
                            RestyleCause cause) {
    WINDOWPLACEMENT& placement = place.placement;
    const RECT restyled = RestyledRestoreRect(Shifted(placement.rcNormalPosition, place.offset),
                                              oldInsets, newInsets, place.monitor);
    placement.rcNormalPosition = Shifted(restyled, {-place.offset.x, -place.offset.y});
    // Setting the placement shows the window in this state: minimised, not
    // activated, unless it is to restore maximised, which only the plain
    // minimised command keeps (Wine leaves a minimised window that is shown
    // already inactive with it). A maximised one stays so; in the background
    // it is shown as it is, which for a shown window changes nothing (not
    // SW_SHOWNA: that puts it on top). A window the host has hidden stays
    // hidden. A snapped one is shown as it is, in the background without
    // being activated.
    if (placement.showCmd == SW_SHOWNORMAL && cause == RestyleInBackground)
        placement.showCmd = SW_SHOWNOACTIVATE;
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

// Where a window goes whose visible rectangle was `oldVisible` and which needs
// `newOuter` around its kept client area, `newInvisible` of that being
// invisible frame: the edge rules place the visible rectangle, and the window
// goes where its visible part lands there. A maximised window fills its
// monitor whatever the frame: no edge rule applies.
static WindowPlacement PlaceVisibly(const RECT& oldVisible, const RECT& newOuter,
                                    const FrameInsets& newInvisible, bool maximised) {
    const RECT newVisible = InsetBy(newOuter, newInvisible);
    const bool correctEdges = !maximised && NeedsEdgeCorrection(oldVisible, newVisible);
    RECT monitor = {0, 0, 0, 0};
    if (correctEdges)
        monitor = MonitorOf(oldVisible, NULL);
    return OutsetBy(PlaceRestyledWindow(oldVisible, newVisible, correctEdges, monitor),
                    newInvisible);
}

static void MoveTo(HWND window, const WindowPlacement& placement, UINT flags) {
    windowCalls.setWindowPos(window, NULL, placement.left, placement.top, placement.width,
                             placement.height, flags);
}

// Moves the window into its new frame. Which part of that frame is invisible
// the system tells only once it has worked the frame out, so the first move
// takes none; where there is none (classic frames, Wine) that move is the
// only one, otherwise one more puts the visible rectangle where the edge
// rules want it.
static void MoveWithNewFrame(HWND window, const RECT& oldVisible, const RECT& newOuter,
                             bool maximised, UINT activation) {
    const FrameInsets noInsets = {0, 0, 0, 0};
    const WindowPlacement placement = PlaceVisibly(oldVisible, newOuter, noInsets, maximised);
    MoveTo(window, placement, SWP_NOZORDER | SWP_FRAMECHANGED | activation);
    if (maximised)
        return;
    const FrameInsets newInvisible = InvisibleFrameOf(window);
    if (HasNoInsets(newInvisible))
        return;
    const WindowPlacement visibly = PlaceVisibly(oldVisible, newOuter, newInvisible, false);
    if (!SamePlacement(visibly, placement))
        MoveTo(window, visibly, SWP_NOZORDER | activation);
}

static void RestyleWindow(HWND window, DWORD oldStyle, DWORD newStyle, const RECT& oldOuter,
                          RestyleCause cause) {
    const bool maximised = (oldStyle & WS_MAXIMIZE) != 0;
    const bool minimised = (oldStyle & WS_MINIMIZE) != 0;
    // What the user sees of the frame is read before it changes.
    const RECT oldVisible = maximised || minimised ? oldOuter : VisibleOuter(window, oldOuter);
    windowCalls.setWindowLong(window, GWL_STYLE, static_cast<LONG>(newStyle));
    const DWORD exStyle = static_cast<DWORD>(windowCalls.getWindowLong(window, GWL_EXSTYLE));
    const UINT activation = cause == RestyleInBackground ? SWP_NOACTIVATE : 0;
    RestorePlace place;
    const bool placed = ReadRestorePlace(window, exStyle, &place);
    if (minimised) {
        // A minimised window stays where it is minimised.
        if (placed)
            MoveRestoreRect(window, place, oldStyle, FrameInsetsOf(window, oldStyle, exStyle),
                            FrameInsetsOf(window, newStyle, exStyle), cause);
        windowCalls.setWindowPos(window, NULL, 0, 0, 0, 0,
                                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                                     SWP_FRAMECHANGED);
        return;
    }

    // The frame is only recalculated by SWP_FRAMECHANGED below, so the client
    // rectangle read here is still the one the user sees, and so is the menu
    // bar above it: as wide as the client area, it keeps its rows.
    const RECT client = ClientOnScreen(window);
    const FrameInsets oldInsets = FrameInsetsOf(window, oldStyle, exStyle);
    const FrameInsets newInsets = FrameInsetsOf(window, newStyle, exStyle);
    const int32_t menuBar =
        windowCalls.getMenu(window) != NULL ? MenuBarHeight(oldOuter, client, oldInsets) : 0;
    const RECT newOuter = OuterAroundClient(client, newInsets, menuBar);

    // Setting the restore rectangle of a maximised or a snapped window may
    // move it; the move below puts it in place. Unsnapped, the pad then shows
    // its content where it was before the snap.
    if (placed && (maximised || IsSnapped(place, oldOuter)))
        MoveRestoreRect(window, place, oldStyle, oldInsets, newInsets, cause);
    MoveWithNewFrame(window, oldVisible, newOuter, maximised, activation);
}

static LONG RestyleNow(HWND window, DWORD frameBits, RestyleCause cause) {
    const DWORD oldStyle = WindowStyle(window);
    const DWORD newStyle = (oldStyle & ~AllFrameBits) | frameBits;
    if (newStyle == oldStyle)
        return 0;
    // A window that is gone has no rectangle; it is not a window to restyle.
    RECT oldOuter = {0, 0, 0, 0};
    if (!windowCalls.getWindowRect(window, &oldOuter))
        return 0;
    // Each restyle holds the frame bounds for itself: the host may end the
    // plug-in, or restyle another pad, from inside its window calls.
    windowCalls.holdFrameBounds();
    RestyleWindow(window, oldStyle, newStyle, oldOuter, cause);
    windowCalls.releaseFrameBounds();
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
