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

// The functions that only newer systems have are looked up by name each time,
// in user32 (imported, so loaded as long as this module) or in the desktop
// window manager's library while it is held.
template <typename Fn> static Fn FunctionOf(HMODULE module, const char* name) {
    if (module == NULL)
        return NULL;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

template <typename Fn> static Fn User32Function(const char* name) {
    return FunctionOf<Fn>(GetModuleHandleA("user32.dll"), name);
}

// dwmapi.dll from the system folder, by its full path: a file of that name
// beside the host, or one the host loaded from there, is never used (with a
// plain name, or LOAD_LIBRARY_SEARCH_SYSTEM32 under Wine, it would be). Its
// own imports come from its folder too (LOAD_WITH_ALTERED_SEARCH_PATH).
// Loaded when the first frame bounds are asked inside a hold, never inside
// DllMain, and freed when the last hold is released.
static HMODULE dwmModule;
static int dwmHolds;
static BOOL dwmLoadTried;

static HMODULE LoadSystemDwmapi() {
    static const char fileName[] = "\\dwmapi.dll";
    char path[MAX_PATH];
    const UINT length = GetSystemDirectoryA(path, sizeof path);
    if (length == 0 || length + sizeof fileName > sizeof path)
        return NULL;
    lstrcpynA(path + length, fileName, sizeof fileName);
    return LoadLibraryExA(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
}

static void WINAPI HoldFrameBounds() {
    ++dwmHolds;
}

static void WINAPI ReleaseFrameBounds() {
    if (--dwmHolds > 0)
        return;
    if (dwmModule != NULL)
        FreeLibrary(dwmModule);
    dwmModule = NULL;
    dwmLoadTried = FALSE;
}

static BOOL WINAPI FrameBounds(HWND window, RECT* bounds) {
    if (dwmHolds <= 0)
        return FALSE;
    if (!dwmLoadTried) {
        dwmLoadTried = TRUE;
        dwmModule = LoadSystemDwmapi();
    }
    typedef HRESULT(WINAPI * Fn)(HWND, DWORD, void*, DWORD);
    const Fn getAttribute = FunctionOf<Fn>(dwmModule, "DwmGetWindowAttribute");
    // DWMWA_EXTENDED_FRAME_BOUNDS of dwmapi.h.
    const DWORD extendedFrameBounds = 9;
    return getAttribute != NULL &&
           getAttribute(window, extendedFrameBounds, bounds, sizeof *bounds) == S_OK;
}

static BOOL WINAPI PhysicalToLogical(HWND window, POINT* point) {
    typedef BOOL(WINAPI * Fn)(HWND, POINT*);
    const Fn convert = User32Function<Fn>("PhysicalToLogicalPointForPerMonitorDPI");
    return convert != NULL && convert(window, point);
}

static int WINAPI ThreadAwareness() {
    typedef HANDLE(WINAPI * ContextFn)();
    typedef int(WINAPI * AwarenessFn)(HANDLE);
    const ContextFn context = User32Function<ContextFn>("GetThreadDpiAwarenessContext");
    const AwarenessFn awareness =
        User32Function<AwarenessFn>("GetAwarenessFromDpiAwarenessContext");
    // DPI_AWARENESS_INVALID.
    return context != NULL && awareness != NULL ? awareness(context()) : -1;
}

static UINT WINAPI DpiForWindow(HWND window) {
    typedef UINT(WINAPI * Fn)(HWND);
    const Fn dpiOf = User32Function<Fn>("GetDpiForWindow");
    return dpiOf != NULL ? dpiOf(window) : 0;
}

static BOOL WINAPI AdjustRectForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi) {
    typedef BOOL(WINAPI * Fn)(RECT*, DWORD, BOOL, DWORD, UINT);
    const Fn adjust = User32Function<Fn>("AdjustWindowRectExForDpi");
    return adjust != NULL && adjust(rect, style, menu, exStyle, dpi);
}

const WindowCalls windowCalls = {
    WindowLong,
    SetLong,
    WindowRect,
    ClientRect,
    ToScreen,
    AdjustRect,
    Menu,
    MonitorOfRect,
    MonitorInfo,
    Placement,
    SetPlacement,
    Place,
    HoldFrameBounds,
    ReleaseFrameBounds,
    FrameBounds,
    PhysicalToLogical,
    ThreadAwareness,
    DpiForWindow,
    AdjustRectForDpi,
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
