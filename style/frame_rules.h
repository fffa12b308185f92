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

// A change of the outer size by more than this in either direction brings
// the screen edges into play.
constexpr int32_t EdgeCorrectionThreshold = 15;

bool NeedsEdgeCorrection(const ScreenRect& oldOuter, const ScreenRect& newOuter);

// Where a window goes that had `oldOuter` and now needs `newOuter` around its
// unchanged client area. The screen's right and bottom are consulted only
// when NeedsEdgeCorrection holds; the top and left screen edges are 0.
WindowPlacement PlaceRestyledWindow(const ScreenRect& oldOuter, const ScreenRect& newOuter,
                                    bool correctEdges, int32_t screenRight, int32_t screenBottom);
