// Screen capture, and PNG files through the Windows Imaging Component: an
// encoder frame of 24-bit BGR rows, written to a file stream.
#include "screenshot.h"

#include <stdio.h>
#include <stdlib.h>
#include <wincodec.h>

BOOL CaptureScreen(ScreenImage* image) {
    *image = ScreenImage();
    // The virtual screen: on one monitor the screen itself, at 0,0.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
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
        copied = BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY | CAPTUREBLT);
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
        image->left = left;
        image->top = top;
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

BOOL SameImage(const ScreenImage& a, const ScreenImage& b) {
    return a.rgb != NULL && b.rgb != NULL && a.width == b.width && a.height == b.height &&
           a.left == b.left && a.top == b.top &&
           memcmp(a.rgb, b.rgb, static_cast<size_t>(a.width) * a.height * 3) == 0;
}

COLORREF ImagePixel(const ScreenImage& image, int x, int y) {
    x -= image.left;
    y -= image.top;
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return CLR_INVALID;
    const BYTE* p = image.rgb + (static_cast<size_t>(y) * image.width + x) * 3;
    return RGB(p[0], p[1], p[2]);
}

// The rows of `area` as the encoder takes them: B G R, padded to 4 bytes.
static BYTE* BgrRows(const ScreenImage& image, const RECT& area, UINT* stride) {
    const int width = area.right - area.left;
    *stride = static_cast<UINT>((width * 3 + 3) & ~3);
    BYTE* rows = static_cast<BYTE*>(calloc(*stride, area.bottom - area.top));
    for (int y = area.top; rows != NULL && y < area.bottom; ++y) {
        const BYTE* from = image.rgb + (static_cast<size_t>(y) * image.width + area.left) * 3;
        BYTE* to = rows + static_cast<size_t>(y - area.top) * *stride;
        for (int x = 0; x < width; ++x) {
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    return rows;
}

struct PngWriter {
    IWICImagingFactory* factory;
    IWICStream* stream;
    IWICBitmapEncoder* encoder;
    IWICBitmapFrameEncode* frame;
};

static void ReleaseWriter(PngWriter* w) {
    if (w->frame != NULL)
        w->frame->Release();
    if (w->encoder != NULL)
        w->encoder->Release();
    if (w->stream != NULL)
        w->stream->Release();
    if (w->factory != NULL)
        w->factory->Release();
}

// Each call in turn; the first that fails is named with its result code.
static const char* EncodePng(PngWriter* w, const WCHAR* path, const RECT& area, BYTE* rows,
                             UINT stride, HRESULT* result) {
    const UINT width = static_cast<UINT>(area.right - area.left);
    const UINT height = static_cast<UINT>(area.bottom - area.top);
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(*result =
                   CoCreateInstance(CLSID_WICImagingFactory, NULL, CLSCTX_INPROC_SERVER,
                                    IID_IWICImagingFactory, reinterpret_cast<void**>(&w->factory))))
        return "the imaging component";
    if (FAILED(*result = w->factory->CreateStream(&w->stream)) ||
        FAILED(*result = w->stream->InitializeFromFilename(path, GENERIC_WRITE)))
        return "the file";
    if (FAILED(*result = w->factory->CreateEncoder(GUID_ContainerFormatPng, NULL, &w->encoder)) ||
        FAILED(*result = w->encoder->Initialize(w->stream, WICBitmapEncoderNoCache)) ||
        FAILED(*result = w->encoder->CreateNewFrame(&w->frame, NULL)) ||
        FAILED(*result = w->frame->Initialize(NULL)) ||
        FAILED(*result = w->frame->SetSize(width, height)) ||
        FAILED(*result = w->frame->SetPixelFormat(&format)))
        return "the PNG encoder";
    if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR))
        return *result = E_FAIL, "the pixel format";
    if (FAILED(*result = w->frame->WritePixels(height, stride, stride * height, rows)) ||
        FAILED(*result = w->frame->Commit()) || FAILED(*result = w->encoder->Commit()))
        return "writing the picture";
    return NULL;
}

BOOL WritePng(const char* path, const ScreenImage& image, const RECT* crop, char* error,
              size_t errorSize) {
    const RECT whole = {0, 0, image.width, image.height};
    RECT area = whole;
    RECT inImage = crop != NULL ? *crop : whole;
    if (crop != NULL)
        OffsetRect(&inImage, -image.left, -image.top);
    if (crop != NULL && !IntersectRect(&area, &inImage, &whole))
        return snprintf(error, errorSize, "the rectangle is off the picture"), FALSE;
    WCHAR widePath[MAX_PATH];
    if (image.rgb == NULL || MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) == 0)
        return snprintf(error, errorSize, "no picture or no path"), FALSE;
    UINT stride = 0;
    BYTE* rows = BgrRows(image, area, &stride);
    const HRESULT initialised = CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    PngWriter writer = {};
    HRESULT result = S_OK;
    const char* failed =
        rows != NULL ? EncodePng(&writer, widePath, area, rows, stride, &result) : "memory";
    ReleaseWriter(&writer);
    if (SUCCEEDED(initialised))
        CoUninitialize();
    free(rows);
    if (failed != NULL) {
        snprintf(error, errorSize, "%s failed (0x%08lx)", failed,
                 static_cast<unsigned long>(result));
        DeleteFileA(path); // no half-written picture
    }
    return failed == NULL;
}
