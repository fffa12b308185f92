// What the system says about a window's frame: how thick a frame style is
// around it, and which part of its window rectangle the user sees. Both come
// through the window calls, from the functions this system has.
#pragma once

#include "frame_rules.h"
#include "win_types.h"

// What a frame of `style` and `exStyle` adds around the client area of
// `window`, for the window's own DPI where the host is per-monitor aware.
FrameInsets FrameInsetsOf(HWND window, DWORD style, DWORD exStyle);

// The part of `outer`, the window's rectangle, that the user sees: the
// extended frame bounds in the host's pixels, or `outer` itself where the
// system gives none.
RECT VisibleOuter(HWND window, const RECT& outer);

// The invisible part of the frame the window has now, all 0 where every
// pixel of it shows (or the window is gone).
FrameInsets InvisibleFrameOf(HWND window);
