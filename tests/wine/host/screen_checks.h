// Checks on what the screen shows, for the host tests: a pad's pattern at
// given screen pixels with its label, and the ring of frame pixels around a
// client area.
#pragma once

#include <windows.h>

#include "check.h"
#include "screenshot.h"
#include "sizing_frame.h"

// Every pixel of `client` (screen coordinates) but the label shows pad `padId`'s pattern.
#define CHECK_PATTERN(image, padId, client) CheckPattern_(__FILE__, __LINE__, image, padId, client)
bool CheckPattern_(const char* file, int line, const ScreenImage& image, LONG padId,
                   const RECT& client);

// The pad's label in `client` reads "Pad ID: FRAME" pixel for pixel, as the
// pads paint it; CHECK_PATTERN leaves the label's pixels out.
#define CHECK_LABEL(image, padId, client, frameName)                                               \
    CheckLabel_(__FILE__, __LINE__, image, padId, client, frameName)
bool CheckLabel_(const char* file, int line, const ScreenImage& image, LONG padId,
                 const RECT& client, const char* frameName);

// Around `client`, pixels 1 to `thickness` away are frame (not backdrop)
// and the pixel `thickness` + 1 away is backdrop, on every side; pixels off
// the screen are skipped.
#define CHECK_FRAME_RING(image, client, thickness)                                                 \
    CheckFrameRing_(__FILE__, __LINE__, image, client, thickness)
bool CheckFrameRing_(const char* file, int line, const ScreenImage& image, const RECT& client,
                     int thickness);
