// A window's frame as the system draws it. Windows 10 and 11 count invisible
// resize borders into the window rectangle; the visible part comes from the
// desktop window manager, in physical pixels, and a host that is not
// per-monitor aware works in pixels scaled to 96 DPI.
#include "window_frames.h"

#include "system_calls.h"

// DPI_AWARENESS_PER_MONITOR_AWARE of windef.h.
static const int PerMonitorAware = 2;

static bool HostIsPerMonitorAware() {
    return windowCalls.threadDpiAwareness() == PerMonitorAware;
}

FrameInsets FrameInsetsOf(HWND window, DWORD style, DWORD exStyle) {
    // AdjustWindowRectEx answers for the system DPI; a per-monitor aware
    // window has frames for its monitor's ("High DPI desktop application
    // development on Windows": AdjustWindowRectExForDpi, GetDpiForWindow).
    const UINT dpi = HostIsPerMonitorAware() ? windowCalls.dpiForWindow(window) : 0;
    RECT r = {0, 0, 0, 0};
    if (dpi == 0 || !windowCalls.adjustWindowRectExForDpi(&r, style, FALSE, exStyle, dpi)) {
        r = {0, 0, 0, 0};
        windowCalls.adjustWindowRectEx(&r, style, FALSE, exStyle);
    }
    return {-r.left, -r.top, r.right, r.bottom};
}

RECT VisibleOuter(HWND window, const RECT& outer) {
    RECT bounds;
    if (!windowCalls.frameBounds(window, &bounds))
        return outer;
    // The frame bounds are not adjusted for a caller that is not per-monitor
    // aware ("DwmGetWindowAttribute", DWMWA_EXTENDED_FRAME_BOUNDS);
    // PhysicalToLogicalPointForPerMonitorDPI converts into the window's own
    // pixels whatever the caller's awareness, so also for a system-aware host
    // on a monitor of another scale. A corner it cannot convert leaves the
    // window rectangle, as on a system without frame bounds.
    if (!HostIsPerMonitorAware()) {
        POINT topLeft = {bounds.left, bounds.top};
        POINT bottomRight = {bounds.right, bounds.bottom};
        if (!windowCalls.physicalToLogicalPoint(window, &topLeft) ||
            !windowCalls.physicalToLogicalPoint(window, &bottomRight))
            return outer;
        bounds = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    // Rounding must not make the visible part larger than the window.
    return InsetBy(outer, InsetsWithin(outer, bounds));
}

FrameInsets InvisibleFrameOf(HWND window) {
    RECT outer;
    if (!windowCalls.getWindowRect(window, &outer))
        return {0, 0, 0, 0};
    return InsetsWithin(outer, VisibleOuter(window, outer));
}
