// The Win32 calls behind the core's tables. Each wrapper is one jump to the
// import, so the tables are constant data and calls still go through the
// module's import slots, where a test may watch them.
#include <windows.h>

#include "../style/system_calls.h"

static LONG WINAPI WindowLong(HWND window, int index) {
    return GetWindowLongA(window, index);
}

static LONG WINAPI SetLong(HWND window, int index, LONG value) {
    return SetWindowLongA(window, index, value);
}

static BOOL WINAPI WindowRect(HWND window, RECT* outer) {
    return GetWindowRect(window, outer);
}

static BOOL WINAPI ClientRect(HWND window, RECT* client) {
    return GetClientRect(window, client);
}

static BOOL WINAPI ToScreen(HWND window, POINT* point) {
    return ClientToScreen(window, point);
}

static BOOL WINAPI AdjustRect(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    return AdjustWindowRectEx(rect, style, menu, exStyle);
}

static HMENU WINAPI Menu(HWND window) {
    return GetMenu(window);
}

static HMONITOR WINAPI MonitorOfRect(const RECT* rect, DWORD flags) {
    return MonitorFromRect(rect, flags);
}

static BOOL WINAPI MonitorInfo(HMONITOR monitor, MONITORINFO* info) {
    return GetMonitorInfoA(monitor, info);
}

static BOOL WINAPI Placement(HWND window, WINDOWPLACEMENT* placement) {
    return GetWindowPlacement(window, placement);
}

static BOOL WINAPI SetPlacement(HWND window, const WINDOWPLACEMENT* placement) {
    return SetWindowPlacement(window, placement);
}

static BOOL WINAPI Place(HWND window, HWND after, int left, int top, int width, int height,
                         UINT flags) {
    return SetWindowPos(window, after, left, top, width, height, flags);
}

const WindowCalls windowCalls = {
    WindowLong, SetLong,       WindowRect,  ClientRect, ToScreen,     AdjustRect,
    Menu,       MonitorOfRect, MonitorInfo, Placement,  SetPlacement, Place,
};

static UINT WINAPI ProfileInt(const char* section, const char* key, INT fallback,
                              const char* path) {
    return GetPrivateProfileIntA(section, key, fallback, path);
}

static DWORD WINAPI ProfileString(const char* section, const char* key, const char* fallback,
                                  char* text, DWORD size, const char* path) {
    return GetPrivateProfileStringA(section, key, fallback, text, size, path);
}

static BOOL WINAPI ProfileWrite(const char* section, const char* key, const char* value,
                                const char* path) {
    return WritePrivateProfileStringA(section, key, value, path);
}

const ProfileCalls profileCalls = {ProfileInt, ProfileString, ProfileWrite};

static HANDLE WINAPI ProcessHeap() {
    return GetProcessHeap();
}

static LPVOID WINAPI Allocate(HANDLE heap, DWORD flags, SIZE_T size) {
    return HeapAlloc(heap, flags, size);
}

static BOOL WINAPI Release(HANDLE heap, DWORD flags, LPVOID memory) {
    return HeapFree(heap, flags, memory);
}

const HeapCalls heapCalls = {ProcessHeap, Allocate, Release};
