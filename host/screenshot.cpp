// Screen capture and a minimal PNG writer: 8-bit RGB, no interlace, one IDAT
// chunk holding a zlib stream of stored deflate blocks, each chunk closed by
// its CRC-32 and the stream by its Adler-32.
#include "screenshot.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

constexpr size_t StoredBlockMax = 65535; // the largest stored deflate block
constexpr DWORD AdlerModulus = 65521;

DWORD Crc32(const BYTE* data, size_t size, DWORD crc) {
    static DWORD table[256];
    if (table[1] == 0) {
        for (DWORD n = 0; n < 256; ++n) {
            DWORD c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

DWORD Adler32(const BYTE* data, size_t size, DWORD adler) {
    DWORD a = adler & 0xFFFF;
    DWORD b = adler >> 16;
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % AdlerModulus;
        b = (b + a) % AdlerModulus;
    }
    return (b << 16) | a;
}

BOOL CaptureScreen(ScreenImage* image) {
    *image = ScreenImage();
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = NULL;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    BOOL copied = FALSE;
    if (bitmap != NULL) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        copied = BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY | CAPTUREBLT);
        GdiFlush();
        SelectObject(memory, old);
    }
    if (copied) {
        // DIB rows are B G R, padded to 4 bytes.
        const int stride = (width * 3 + 3) & ~3;
        image->rgb = static_cast<BYTE*>(malloc(static_cast<size_t>(width) * height * 3));
        for (int y = 0; image->rgb != NULL && y < height; ++y) {
            const BYTE* from = static_cast<const BYTE*>(bits) + static_cast<size_t>(y) * stride;
            BYTE* to = image->rgb + static_cast<size_t>(y) * width * 3;
            for (int x = 0; x < width; ++x) {
                to[3 * x] = from[3 * x + 2];
                to[3 * x + 1] = from[3 * x + 1];
                to[3 * x + 2] = from[3 * x];
            }
        }
        image->width = image->rgb != NULL ? width : 0;
        image->height = image->rgb != NULL ? height : 0;
    }
    if (bitmap != NULL)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    return image->rgb != NULL;
}

void FreeScreenImage(ScreenImage* image) {
    free(image->rgb);
    *image = ScreenImage();
}

COLORREF ImagePixel(const ScreenImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return CLR_INVALID;
    const BYTE* p = image.rgb + (static_cast<size_t>(y) * image.width + x) * 3;
    return RGB(p[0], p[1], p[2]);
}

static void PutBigEndian(BYTE* to, DWORD value) {
    to[0] = static_cast<BYTE>(value >> 24);
    to[1] = static_cast<BYTE>(value >> 16);
    to[2] = static_cast<BYTE>(value >> 8);
    to[3] = static_cast<BYTE>(value);
}

// Writes length, type, data and the CRC of type and data.
static BOOL WriteChunk(FILE* file, const char* type, const BYTE* data, size_t size) {
    BYTE head[8];
    PutBigEndian(head, static_cast<DWORD>(size));
    memcpy(head + 4, type, 4);
    BYTE tail[4];
    PutBigEndian(tail, Crc32(data, size, Crc32(head + 4, 4)));
    return fwrite(head, 1, 8, file) == 8 && fwrite(data, 1, size, file) == size &&
           fwrite(tail, 1, 4, file) == 4;
}

// The zlib stream of the filtered rows (filter 0 before each row) as stored
// deflate blocks; answers its size in `stream`, allocated here.
static size_t BuildZlibStream(const ScreenImage& image, BYTE** stream) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 3 + 1;
    const size_t raw = rowBytes * image.height;
    const size_t blocks = raw / StoredBlockMax + 1;
    BYTE* out = static_cast<BYTE*>(malloc(2 + raw + blocks * 5 + 4));
    *stream = out;
    if (out == NULL)
        return 0;
    size_t at = 0;
    out[at++] = 0x78; // deflate, 32 KiB window
    out[at++] = 0x01; // no preset dictionary, fastest; 0x7801 is a multiple of 31
    DWORD adler = 1;
    size_t done = 0;
    while (done < raw) {
        const size_t part = raw - done < StoredBlockMax ? raw - done : StoredBlockMax;
        out[at++] = done + part == raw ? 1 : 0; // BFINAL, BTYPE 00 (stored)
        out[at++] = static_cast<BYTE>(part);
        out[at++] = static_cast<BYTE>(part >> 8);
        out[at++] = static_cast<BYTE>(~part);
        out[at++] = static_cast<BYTE>(~part >> 8);
        for (size_t i = 0; i < part; ++i) {
            const size_t offset = done + i;
            const size_t column = offset % rowBytes;
            const BYTE byte =
                column == 0 ? 0 : image.rgb[(offset / rowBytes) * (rowBytes - 1) + column - 1];
            out[at++] = byte;
        }
        adler = Adler32(out + at - part, part, adler);
        done += part;
    }
    PutBigEndian(out + at, adler);
    return at + 4;
}

BOOL WritePng(const char* path, const ScreenImage& image) {
    if (image.rgb == NULL)
        return FALSE;
    static const BYTE Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    BYTE header[13];
    PutBigEndian(header, static_cast<DWORD>(image.width));
    PutBigEndian(header + 4, static_cast<DWORD>(image.height));
    header[8] = 8;  // bits per sample
    header[9] = 2;  // colour type: RGB
    header[10] = 0; // deflate
    header[11] = 0; // adaptive filtering, filter 0 used on every row
    header[12] = 0; // no interlace
    BYTE* stream = NULL;
    const size_t streamSize = BuildZlibStream(image, &stream);
    FILE* file = fopen(path, "wb");
    BOOL ok = file != NULL && streamSize > 0;
    if (ok) {
        ok = fwrite(Signature, 1, 8, file) == 8 && WriteChunk(file, "IHDR", header, 13) &&
             WriteChunk(file, "IDAT", stream, streamSize) && WriteChunk(file, "IEND", NULL, 0);
    }
    if (file != NULL)
        ok = fclose(file) == 0 && ok;
    free(stream);
    return ok;
}
