// Screen checks of the host tests: patterns, labels and frame rings.
#include "screen_checks.h"

#include <stdlib.h>

#include "host_ui.h"
#include "pad_host.h"

// The pad's label in screen coordinates, for a client area on the screen.
static RECT LabelOnScreen(const RECT& client) {
    const RECT size = {0, 0, client.right - client.left, client.bottom - client.top};
    RECT label = PadLabelRect(size);
    OffsetRect(&label, client.left, client.top);
    return label;
}

bool CheckPattern_(const char* file, int line, const ScreenImage& image, LONG padId,
                   const RECT& client) {
    int wrong = 0;
    POINT first = {};
    COLORREF seen = 0;
    const RECT labelArea = LabelOnScreen(client);
    for (int y = client.top; y < client.bottom; ++y) {
        for (int x = client.left; x < client.right; ++x) {
            const POINT at = {x, y};
            if (PtInRect(&labelArea, at))
                continue;
            const COLORREF pixel = ImagePixel(image, x, y);
            if (pixel == PadPatternColour(padId, x - client.left, y - client.top))
                continue;
            if (wrong++ == 0) {
                first = {x, y};
                seen = pixel;
            }
        }
    }
    char label[256];
    snprintf(label, sizeof label,
             "pattern of pad %ld in (%ld, %ld, %ld, %ld): %d pixels differ, first at (%ld, %ld) "
             "shows 0x%06lx",
             padId, client.left, client.top, client.right, client.bottom, wrong, first.x, first.y,
             seen);
    return Check_(file, line, wrong == 0 && client.right > client.left, label);
}

bool CheckLabel_(const char* file, int line, const ScreenImage& image, LONG padId,
                 const RECT& client, const char* frameName) {
    // The label as it should read, painted off the screen by the pads' own
    // painter; the screen must show exactly these pixels.
    const RECT label = LabelOnScreen(client);
    const int width = label.right - label.left;
    const int height = label.bottom - label.top;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = NULL;
    HDC memory = CreateCompatibleDC(NULL);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    char text[64];
    PadLabelText(padId, frameName, text, sizeof text);
    const RECT box = {0, 0, width, height};
    DrawPadLabel(memory, box, text);
    GdiFlush();
    int wrong = 0;
    int dark = 0;
    POINT first = {};
    for (int y = 0; bits != NULL && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const DWORD bgr = static_cast<const DWORD*>(bits)[y * width + x] & 0xFFFFFF;
            const COLORREF wanted = RGB(bgr >> 16, (bgr >> 8) & 0xFF, bgr & 0xFF);
            const bool differs = ImagePixel(image, label.left + x, label.top + y) != wanted;
            if (differs && wrong++ == 0)
                first = {label.left + x, label.top + y};
            dark += wanted == RGB(0, 0, 0) ? 1 : 0;
        }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    char message[256];
    snprintf(message, sizeof message,
             "label \"%s\" at (%ld, %ld, %ld, %ld): %d of %d pixels differ, first at (%ld, %ld) "
             "(%d dark)",
             text, label.left, label.top, label.right, label.bottom, wrong, width * height, first.x,
             first.y, dark);
    // Dark pixels beyond the border's prove that text was drawn at all.
    return Check_(file, line, wrong == 0 && dark > 2 * (width + height), message);
}

// Walks the pixels at distance `d` outside `client` along all four sides.
static int CountRingPixels(const ScreenImage& image, const RECT& client, int d, bool wantBackdrop,
                           POINT* first) {
    int wrong = 0;
    auto look = [&](int x, int y) {
        const COLORREF pixel = ImagePixel(image, x, y);
        if (pixel == CLR_INVALID || (pixel == BackdropColour) == wantBackdrop)
            return;
        if (wrong++ == 0)
            *first = {x, y};
    };
    for (int x = client.left; x < client.right; ++x) {
        look(x, client.top - d);
        look(x, client.bottom - 1 + d);
    }
    for (int y = client.top; y < client.bottom; ++y) {
        look(client.left - d, y);
        look(client.right - 1 + d, y);
    }
    return wrong;
}

bool CheckFrameRing_(const char* file, int line, const ScreenImage& image, const RECT& client,
                     int thickness) {
    bool passed = true;
    for (int d = 1; d <= thickness + 1; ++d) {
        const bool wantBackdrop = d == thickness + 1;
        POINT first = {};
        const int wrong = CountRingPixels(image, client, d, wantBackdrop, &first);
        char label[256];
        snprintf(label, sizeof label,
                 "%d px outside (%ld, %ld, %ld, %ld) should be %s: %d pixels are not, first at "
                 "(%ld, %ld)",
                 d, client.left, client.top, client.right, client.bottom,
                 wantBackdrop ? "backdrop" : "frame", wrong, first.x, first.y);
        passed = Check_(file, line, wrong == 0, label) && passed;
    }
    return passed;
}
