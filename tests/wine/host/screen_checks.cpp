// Screen checks of the host tests. The PNG reader has its own bitwise CRC-32
// and Adler-32, so a fault in the host's table-driven ones cannot hide.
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

int FrameThickness(DWORD frameBits) {
    RECT r = {100, 100, 200, 200};
    AdjustWindowRectEx(&r, WS_POPUP | frameBits, FALSE, 0);
    return 100 - r.left;
}

static DWORD BitwiseCrc32(const BYTE* data, size_t size, DWORD crc) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

static DWORD BigEndian(const BYTE* p) {
    return (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | p[3];
}

struct PngParts {
    DWORD width, height;
    BYTE* stream; // the IDAT data joined
    size_t streamSize;
};

static BOOL ReadChunks(const BYTE* file, size_t size, PngParts* parts, char* error, size_t n) {
    static const BYTE Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || memcmp(file, Signature, 8) != 0)
        return snprintf(error, n, "no PNG signature"), FALSE;
    parts->stream = static_cast<BYTE*>(malloc(size));
    for (size_t at = 8; at + 12 <= size;) {
        const DWORD length = BigEndian(file + at);
        if (at + 12 + length > size)
            return snprintf(error, n, "chunk at %u runs past the end", unsigned(at)), FALSE;
        const BYTE* type = file + at + 4;
        if (BitwiseCrc32(type, 4 + length, 0) != BigEndian(type + 4 + length))
            return snprintf(error, n, "bad CRC on chunk %.4s", type), FALSE;
        if (memcmp(type, "IHDR", 4) == 0) {
            parts->width = BigEndian(type + 4);
            parts->height = BigEndian(type + 8);
            if (length != 13 || memcmp(type + 12, "\x08\x02\x00\x00\x00", 5) != 0)
                return snprintf(error, n, "not 8-bit RGB"), FALSE;
        } else if (memcmp(type, "IDAT", 4) == 0) {
            memcpy(parts->stream + parts->streamSize, type + 4, length);
            parts->streamSize += length;
        } else if (memcmp(type, "IEND", 4) == 0) {
            return parts->width > 0 ? TRUE : (snprintf(error, n, "no IHDR"), FALSE);
        }
        at += 12 + length;
    }
    return snprintf(error, n, "no IEND"), FALSE;
}

// Inflates a zlib stream of stored blocks into `raw` (room for `rawSize`).
static BOOL Unstore(const PngParts& parts, BYTE* raw, size_t rawSize, char* error, size_t n) {
    const BYTE* s = parts.stream;
    if (parts.streamSize < 6 || (s[0] & 0x0F) != 8 || ((s[0] << 8) | s[1]) % 31 != 0)
        return snprintf(error, n, "bad zlib header"), FALSE;
    size_t at = 2, out = 0;
    for (bool last = false; !last;) {
        if (at + 5 > parts.streamSize || (s[at] & 0x06) != 0)
            return snprintf(error, n, "not a stored block at %u", unsigned(at)), FALSE;
        last = (s[at] & 1) != 0;
        const size_t length = s[at + 1] | (s[at + 2] << 8);
        if ((length ^ (s[at + 3] | (s[at + 4] << 8))) != 0xFFFF || out + length > rawSize ||
            at + 5 + length > parts.streamSize)
            return snprintf(error, n, "bad stored block length at %u", unsigned(at)), FALSE;
        memcpy(raw + out, s + at + 5, length);
        out += length;
        at += 5 + length;
    }
    DWORD a = 1, b = 0;
    for (size_t i = 0; i < out; ++i) {
        a = (a + raw[i]) % 65521;
        b = (b + a) % 65521;
    }
    if (out != rawSize || at + 4 > parts.streamSize || BigEndian(s + at) != ((b << 16) | a))
        return snprintf(error, n, "bad Adler-32 or size"), FALSE;
    return TRUE;
}

BOOL ReadHostPng(const char* path, ScreenImage* image, char* error, size_t errorSize) {
    *image = ScreenImage();
    FILE* f = fopen(path, "rb");
    if (f == NULL)
        return snprintf(error, errorSize, "cannot open %s", path), FALSE;
    fseek(f, 0, SEEK_END);
    const size_t size = static_cast<size_t>(ftell(f));
    fseek(f, 0, SEEK_SET);
    BYTE* file = static_cast<BYTE*>(malloc(size));
    const bool read = fread(file, 1, size, f) == size;
    fclose(f);
    PngParts parts = {};
    BOOL ok = read && ReadChunks(file, size, &parts, error, errorSize);
    const size_t row = size_t(parts.width) * 3 + 1;
    BYTE* raw = ok ? static_cast<BYTE*>(malloc(row * parts.height)) : NULL;
    ok = ok && Unstore(parts, raw, row * parts.height, error, errorSize);
    for (DWORD y = 0; ok && y < parts.height; ++y) {
        if (raw[y * row] != 0)
            ok = (snprintf(error, errorSize, "row %lu has filter %d", y, raw[y * row]), FALSE);
    }
    if (ok) {
        image->width = int(parts.width);
        image->height = int(parts.height);
        image->rgb = static_cast<BYTE*>(malloc(size_t(parts.width) * 3 * parts.height));
        for (DWORD y = 0; y < parts.height; ++y)
            memcpy(image->rgb + y * (row - 1), raw + y * row + 1, row - 1);
    }
    free(raw);
    free(parts.stream);
    free(file);
    return ok;
}
