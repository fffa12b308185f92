// Pictures of the whole screen, taken by the host itself: the screen DC is
// copied into a 24-bit DIB and written as a PNG of stored (uncompressed)
// deflate blocks, so no image library is needed.
#pragma once

#include <windows.h>

struct ScreenImage {
    int width;
    int height;
    BYTE* rgb; // width * height * 3 bytes, rows top to bottom, R G B
};

// Copies the screen; answers FALSE (and an empty image) on failure.
BOOL CaptureScreen(ScreenImage* image);
void FreeScreenImage(ScreenImage* image);
COLORREF ImagePixel(const ScreenImage& image, int x, int y);

BOOL WritePng(const char* path, const ScreenImage& image);

DWORD Crc32(const BYTE* data, size_t size, DWORD crc = 0);
DWORD Adler32(const BYTE* data, size_t size, DWORD adler = 1);
