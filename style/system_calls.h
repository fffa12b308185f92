// The system calls the core makes, as tables of functions that the module
// boundary defines with the real Win32 calls and the native tests with fakes.
// A new call is one more member here and one more line in each definition.
#pragma once

#include "win_types.h"

// What restyling a window needs.
struct WindowCalls {
    LONG(WINAPI* getWindowLong)(HWND window, int index);
    LONG(WINAPI* setWindowLong)(HWND window, int index, LONG value);
    BOOL(WINAPI* getWindowRect)(HWND window, RECT* outer);
    BOOL(WINAPI* getClientRect)(HWND window, RECT* client);
    BOOL(WINAPI* clientToScreen)(HWND window, POINT* point);
    BOOL(WINAPI* adjustWindowRectEx)(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
    HMENU(WINAPI* getMenu)(HWND window);
    HMONITOR(WINAPI* monitorFromRect)(const RECT* rect, DWORD flags);
    BOOL(WINAPI* getMonitorInfo)(HMONITOR monitor, MONITORINFO* info);
    BOOL(WINAPI* getWindowPlacement)(HWND window, WINDOWPLACEMENT* placement);
    BOOL(WINAPI* setWindowPlacement)(HWND window, const WINDOWPLACEMENT* placement);
    BOOL(WINAPI* setWindowPos)
    (HWND window, HWND after, int left, int top, int width, int height, UINT flags);
    // The frame as the system draws it, from functions that not every system
    // has: where one is missing its member answers FALSE, 0 or -1.
    // frameBounds works between a hold and its release; it loads what it
    // needs when first asked, and the last release frees it. Holds nest.
    void(WINAPI* holdFrameBounds)();
    void(WINAPI* releaseFrameBounds)();
    // The visible outer rectangle, in physical pixels: DwmGetWindowAttribute
    // with DWMWA_EXTENDED_FRAME_BOUNDS, TRUE only when it answered S_OK.
    BOOL(WINAPI* frameBounds)(HWND window, RECT* bounds);
    BOOL(WINAPI* physicalToLogicalPoint)(HWND window, POINT* point);
    // The calling thread's DPI awareness (DPI_AWARENESS), -1 when unknown.
    int(WINAPI* threadDpiAwareness)();
    UINT(WINAPI* dpiForWindow)(HWND window);
    BOOL(WINAPI* adjustWindowRectExForDpi)
    (RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi);
};

// The private-profile functions, with their Win32 meaning: a missing key
// reads as the default, a null value deletes the key. getString copies at
// most size - 1 bytes and a NUL, and answers how many it copied.
struct ProfileCalls {
    UINT(WINAPI* getInt)(const char* section, const char* key, INT fallback, const char* path);
    DWORD(WINAPI* getString)
    (const char* section, const char* key, const char* fallback, char* text, DWORD size,
     const char* path);
    BOOL(WINAPI* writeString)
    (const char* section, const char* key, const char* value, const char* path);
};

// The process heap that registry records come from.
struct HeapCalls {
    HANDLE(WINAPI* processHeap)();
    LPVOID(WINAPI* allocate)(HANDLE heap, DWORD flags, SIZE_T size);
    BOOL(WINAPI* release)(HANDLE heap, DWORD flags, LPVOID memory);
};

extern const WindowCalls windowCalls;
extern const ProfileCalls profileCalls;
extern const HeapCalls heapCalls;
