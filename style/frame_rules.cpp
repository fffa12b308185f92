// Frame masks and the placement arithmetic of a restyle.
#include "frame_rules.h"

bool IsFrameStyle(int32_t style) {
    return style >= FrameStandard && style <= FrameNone;
}

uint32_t WithFrameBits(int32_t style, uint32_t oldWindowStyle) {
    // The one frame bit each style sets, FrameStandard first; no frame sets none.
    static const uint32_t frameBitOfStyle[] = {FrameBitSizing, FrameBitDialog, FrameBitBorder, 0};
    const uint32_t allFrameBits = FrameBitBorder | FrameBitDialog | FrameBitSizing;
    return (oldWindowStyle & ~allFrameBits) | frameBitOfStyle[style - FrameStandard];
}

static int32_t Width(const ScreenRect& r) {
    return r.right - r.left;
}

static int32_t Height(const ScreenRect& r) {
    return r.bottom - r.top;
}

static int32_t Distance(int32_t a, int32_t b) {
    return a > b ? a - b : b - a;
}

static int32_t NotNegative(int32_t value) {
    return value > 0 ? value : 0;
}

FrameInsets InsetsWithin(const ScreenRect& outer, const ScreenRect& inner) {
    return {NotNegative(inner.left - outer.left), NotNegative(inner.top - outer.top),
            NotNegative(outer.right - inner.right), NotNegative(outer.bottom - inner.bottom)};
}

bool HasNoInsets(const FrameInsets& insets) {
    return insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0;
}

ScreenRect InsetBy(const ScreenRect& r, const FrameInsets& insets) {
    return {r.left + insets.left, r.top + insets.top, r.right - insets.right,
            r.bottom - insets.bottom};
}

WindowPlacement OutsetBy(const WindowPlacement& p, const FrameInsets& insets) {
    return {p.left - insets.left, p.top - insets.top, p.width + insets.left + insets.right,
            p.height + insets.top + insets.bottom};
}

bool SamePlacement(const WindowPlacement& a, const WindowPlacement& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

bool NeedsEdgeCorrection(const ScreenRect& oldOuter, const ScreenRect& newOuter) {
    return Distance(Width(oldOuter), Width(newOuter)) > EdgeCorrectionThreshold ||
           Distance(Height(oldOuter), Height(newOuter)) > EdgeCorrectionThreshold;
}

// One axis of the edge correction. A window at or past the monitor's near
// edge gets its near outer edge there; one at or past the far edge is shifted by half the
// size change, which keeps the far outer edge in place for frames that are
// equally thick on all sides. Both rules may apply; the second starts from
// the first. The half is rounded down before it is applied.
static int32_t CorrectNearEdge(int32_t newNear, int32_t oldNear, int32_t oldFar, int32_t oldSize,
                               int32_t newSize, int32_t screenNear, int32_t screenFar) {
    const int32_t halfChange = Distance(oldSize, newSize) / 2;
    if (oldNear <= screenNear)
        newNear = screenNear;
    if (oldFar >= screenFar)
        newNear = oldSize > newSize ? newNear + halfChange : newNear - halfChange;
    return newNear;
}

WindowPlacement PlaceRestyledWindow(const ScreenRect& oldOuter, const ScreenRect& newOuter,
                                    bool correctEdges, const ScreenRect& monitor) {
    WindowPlacement placement = {newOuter.left, newOuter.top, Width(newOuter), Height(newOuter)};
    if (!correctEdges)
        return placement;
    placement.top = CorrectNearEdge(newOuter.top, oldOuter.top, oldOuter.bottom, Height(oldOuter),
                                    placement.height, monitor.top, monitor.bottom);
    placement.left = CorrectNearEdge(newOuter.left, oldOuter.left, oldOuter.right, Width(oldOuter),
                                     placement.width, monitor.left, monitor.right);
    return placement;
}

int32_t MenuBarHeight(const ScreenRect& outer, const ScreenRect& client, const FrameInsets& frame) {
    const int32_t rows = client.top - outer.top - frame.top;
    return rows > 0 ? rows : 0;
}

ScreenRect OuterAroundClient(const ScreenRect& client, const FrameInsets& frame,
                             int32_t menuBarHeight) {
    return {client.left - frame.left, client.top - frame.top - menuBarHeight,
            client.right + frame.right, client.bottom + frame.bottom};
}

ScreenRect RestyledRestoreRect(const ScreenRect& normal, const FrameInsets& oldFrame,
                               const FrameInsets& newFrame, const ScreenRect& monitor) {
    const ScreenRect client = {normal.left + oldFrame.left, normal.top + oldFrame.top,
                               normal.right - oldFrame.right, normal.bottom - oldFrame.bottom};
    const ScreenRect newOuter = OuterAroundClient(client, newFrame, 0);
    const WindowPlacement p =
        PlaceRestyledWindow(normal, newOuter, NeedsEdgeCorrection(normal, newOuter), monitor);
    return {p.left, p.top, p.left + p.width, p.top + p.height};
}

ScreenOffset WorkspaceOffset(const ScreenRect& monitor, const ScreenRect& work, bool toolWindow) {
    if (toolWindow)
        return {0, 0};
    return {work.left - monitor.left, work.top - monitor.top};
}

ScreenRect Shifted(const ScreenRect& r, ScreenOffset by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}
