// Restyles one window: new frame bits, then one move that keeps the client
// area where the user sees it.
#include "frame_style.h"

#include "system_calls.h"

static DWORD WindowStyle(HWND window) {
    return static_cast<DWORD>(windowCalls.getWindowLong(window, GWL_STYLE));
}

static LONG Restyle(HWND window, DWORD oldStyle, DWORD newStyle) {
    if (newStyle == oldStyle)
        return 0;

    // A window that vanished leaves these zero rather than undefined.
    RECT oldOuter = {0, 0, 0, 0};
    windowCalls.getWindowRect(window, &oldOuter);
    windowCalls.setWindowLong(window, GWL_STYLE, static_cast<LONG>(newStyle));

    // The frame is only recalculated by SWP_FRAMECHANGED below, so the client
    // rectangle read here is still the one the user sees.
    RECT client = {0, 0, 0, 0};
    windowCalls.getClientRect(window, &client);
    POINT origin = {0, 0};
    windowCalls.clientToScreen(window, &origin);
    client.left += origin.x;
    client.right += origin.x;
    client.top += origin.y;
    client.bottom += origin.y;

    const DWORD exStyle = static_cast<DWORD>(windowCalls.getWindowLong(window, GWL_EXSTYLE));
    RECT newOuter = client;
    windowCalls.adjustWindowRectEx(&newOuter, newStyle, FALSE, exStyle);

    const bool correctEdges = NeedsEdgeCorrection(oldOuter, newOuter);
    RECT screen = {0, 0, 0, 0};
    if (correctEdges)
        windowCalls.getClientRect(windowCalls.getDesktopWindow(), &screen);
    const WindowPlacement placement =
        PlaceRestyledWindow(oldOuter, newOuter, correctEdges, screen.right, screen.bottom);

    windowCalls.setWindowPos(window, NULL, placement.left, placement.top, placement.width,
                             placement.height, SWP_NOZORDER | SWP_FRAMECHANGED);
    return 1;
}

LONG ApplyFrameStyle(FrameStyle style, HWND window, DWORD* previousStyle) {
    const DWORD oldStyle = WindowStyle(window);
    if (previousStyle != NULL)
        *previousStyle = oldStyle;
    if (!IsFrameStyle(style))
        return 0;
    return Restyle(window, oldStyle, WithFrameBits(style, oldStyle));
}

LONG RestoreFrameBits(DWORD previousStyle, HWND window) {
    const DWORD frameBits = FrameBitBorder | FrameBitDialog | FrameBitSizing;
    const DWORD oldStyle = WindowStyle(window);
    return Restyle(window, oldStyle, (oldStyle & ~frameBits) | (previousStyle & frameBits));
}
