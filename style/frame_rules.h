// The pure rules behind a frame change: which style bits each frame style
// sets and clears, and where the window goes so its client area stays put.
// No Win32 calls here, so the native tests can drive them directly.
#pragma once

#include <stdint.h>

enum : int32_t {
    FrameStandard = 1,
    FrameDialog = 2,
    FrameThinLine = 3,
    FrameNone = 4,
};

// WS_BORDER, WS_DLGFRAME and WS_THICKFRAME as in winuser.h.
constexpr uint32_t FrameBitBorder = 0x00800000;
constexpr uint32_t FrameBitDialog = 0x00400000;
constexpr uint32_t FrameBitSizing = 0x00040000;

bool IsFrameStyle(int32_t style);

// The window style with the frame bits of `style` in place of the old ones;
// every other bit is kept. `style` must be a frame style.
uint32_t WithFrameBits(int32_t style, uint32_t oldWindowStyle);

// The rules work on the Win32 RECT itself, so no copies are made around the
// window calls; natively it is the core's stand-in RECT.
#include "win_types.h"
typedef RECT ScreenRect;

struct WindowPlacement {
    int32_t left, top, width, height;
};

// What a frame adds to the client area on each side, as AdjustWindowRectEx
// gives it for an empty rectangle (all four are distances, so >= 0).
struct FrameInsets {
    int32_t left, top, right, bottom;
};

// The distances from each side of `outer` in to the same side of `inner`,
// none negative: what the invisible part of a frame takes from the window
// rectangle when `inner` is the visible one.
FrameInsets InsetsWithin(const ScreenRect& outer, const ScreenRect& inner);
bool HasNoInsets(const FrameInsets& insets);
ScreenRect InsetBy(const ScreenRect& r, const FrameInsets& insets);
WindowPlacement OutsetBy(const WindowPlacement& p, const FrameInsets& insets);
bool SamePlacement(const WindowPlacement& a, const WindowPlacement& b);

// A change of the outer size by more than this in either direction brings
// the screen edges into play.
constexpr int32_t EdgeCorrectionThreshold = 15;

bool NeedsEdgeCorrection(const ScreenRect& oldOuter, const ScreenRect& newOuter);

// Where a window goes that had `oldOuter` and now needs `newOuter` around its
// unchanged client area. The screen edges are those of `monitor`, the monitor
// the window is on; they are consulted only when NeedsEdgeCorrection holds.
WindowPlacement PlaceRestyledWindow(const ScreenRect& oldOuter, const ScreenRect& newOuter,
                                    bool correctEdges, const ScreenRect& monitor);

// The rows between the frame and the client area: a window's menu bar, as
// high as it really is, also when it wraps onto several rows. 0 when the
// window shows none (a negative difference is taken as none).
int32_t MenuBarHeight(const ScreenRect& outer, const ScreenRect& client, const FrameInsets& frame);

// The outer rectangle with `frame` around `client` and `menuBarHeight` rows of
// menu bar between the frame's top and the client area.
ScreenRect OuterAroundClient(const ScreenRect& client, const FrameInsets& frame,
                             int32_t menuBarHeight);

// The restore rectangle of a maximised or minimised window (in screen
// coordinates), moved as a normal window with that outer rectangle would be:
// the client area it will show keeps its place, the edge rules of `monitor`
// hold. A menu bar lies between frame and client area in both frames and is
// as wide as the client area, so it needs no height here.
ScreenRect RestyledRestoreRect(const ScreenRect& normal, const FrameInsets& oldFrame,
                               const FrameInsets& newFrame, const ScreenRect& monitor);

// WINDOWPLACEMENT speaks workspace coordinates: they start at the top-left of
// the monitor's work area, which lies `WorkspaceOffset` from the monitor's own
// corner (a taskbar on the top or left). Tool windows use screen coordinates.
struct ScreenOffset {
    int32_t x, y;
};
ScreenOffset WorkspaceOffset(const ScreenRect& monitor, const ScreenRect& work, bool toolWindow);
ScreenRect Shifted(const ScreenRect& r, ScreenOffset by);
