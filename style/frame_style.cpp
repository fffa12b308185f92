// Restyles one window: new frame bits, then one move that keeps the client
// area where the user sees it.
#include "frame_style.h"

LONG ApplyFrameStyle(FrameStyle style, HWND window) {
    const DWORD oldStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    if (!IsFrameStyle(style))
        return 0;
    const DWORD newStyle = WithFrameBits(style, oldStyle);
    if (newStyle == oldStyle)
        return 0;

    // A window that vanished leaves these zero rather than undefined.
    RECT oldOuter = {0, 0, 0, 0};
    GetWindowRect(window, &oldOuter);
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(newStyle));

    // The frame is only recalculated by SWP_FRAMECHANGED below, so the client
    // rectangle read here is still the one the user sees.
    RECT client = {0, 0, 0, 0};
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    client.left += origin.x;
    client.right += origin.x;
    client.top += origin.y;
    client.bottom += origin.y;

    const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
    RECT newOuter = client;
    AdjustWindowRectEx(&newOuter, newStyle, FALSE, exStyle);

    const bool correctEdges = NeedsEdgeCorrection(oldOuter, newOuter);
    RECT screen = {0, 0, 0, 0};
    if (correctEdges)
        GetClientRect(GetDesktopWindow(), &screen);
    const WindowPlacement placement =
        PlaceRestyledWindow(oldOuter, newOuter, correctEdges, screen.right, screen.bottom);

    SetWindowPos(window, NULL, placement.left, placement.top, placement.width, placement.height,
                 SWP_NOZORDER | SWP_FRAMECHANGED);
    return 1;
}
