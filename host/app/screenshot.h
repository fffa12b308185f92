// Pictures of the whole screen, taken by the host itself: the screen DC is
// copied into a 24-bit DIB, and written as a PNG by the Windows Imaging
// Component, the encoder every Windows (and Wine) carries.
#pragma once

#include <windows.h>

struct ScreenImage {
    int width;
    int height;
    BYTE* rgb;     // width * height * 3 bytes, rows top to bottom, R G B
    int left, top; // the screen position of the first pixel: the corner of all monitors
};

// Copies the screen, every monitor of it; answers FALSE (and an empty image)
// on failure.
BOOL CaptureScreen(ScreenImage* image);
void FreeScreenImage(ScreenImage* image);
// Both pictures were taken and show the same pixels at the same place.
BOOL SameImage(const ScreenImage& a, const ScreenImage& b);
// The pixel at screen position (x, y); CLR_INVALID off the picture.
COLORREF ImagePixel(const ScreenImage& image, int x, int y);

// Writes the image, or the part of it in `crop` (screen coordinates) when not NULL, as a PNG;
// on failure `error` says which step failed and why.
BOOL WritePng(const char* path, const ScreenImage& image, const RECT* crop, char* error,
              size_t errorSize);
