// probe.exe of the test kit: records what this Windows does with the frames
// Framewright gives, for the project to compare with its model: the version,
// the frame metrics, the DPI functions there, and for each of the four frames
// the window, client and visible rectangles and the extended style of a
// window before and after its frame changes to that one.
#include <stdio.h>
#include <windows.h>

#include "placement_examples.h"
#include "running_on_wine.h"

constexpr DWORD DwmExtendedFrameBounds = 9; // DWMWA_EXTENDED_FRAME_BOUNDS
typedef HRESULT(WINAPI* DwmGetWindowAttributeCall)(HWND, DWORD, void*, DWORD);
typedef LONG(WINAPI* RtlGetVersionCall)(OSVERSIONINFOW*);
typedef UINT(WINAPI* GetDpiForWindowCall)(HWND);
typedef void*(WINAPI* GetThreadDpiAwarenessContextCall)();
typedef int(WINAPI* GetAwarenessCall)(void*);
static DwmGetWindowAttributeCall dwmGetWindowAttribute;
static GetDpiForWindowCall getDpiForWindow;

// A function of a module by name, NULL when the module or the function is not there.
template <typename Call> static Call Function(HMODULE module, const char* name) {
    return module != NULL
               ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : NULL;
}

static const char* const FrameNames[] = {"", "standard", "dialog", "thin line", "none"};

static void PrintVersion() {
    // GetVersionEx answers what the manifest allows; ntdll tells the truth.
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    RtlGetVersionCall rtlGetVersion =
        Function<RtlGetVersionCall>(GetModuleHandleA("ntdll.dll"), "RtlGetVersion");
    if (rtlGetVersion != NULL)
        rtlGetVersion(&version);
    printf("windows %lu.%lu.%lu\n", version.dwMajorVersion, version.dwMinorVersion,
           version.dwBuildNumber);
    typedef const char*(CDECL * WineVersionCall)();
    WineVersionCall wineVersion =
        Function<WineVersionCall>(GetModuleHandleA("ntdll.dll"), "wine_get_version");
    printf("wine %s\n", RunningOnWine() && wineVersion != NULL ? wineVersion() : "no");
}

static void PrintMetrics() {
    UINT border = 0;
    SystemParametersInfoA(SPI_GETBORDER, 0, &border, 0);
    printf("border setting %u\n", border);
    static const struct {
        const char* name;
        int index;
    } Metrics[] = {
        {"SM_CXSIZEFRAME", SM_CXSIZEFRAME},
        {"SM_CYSIZEFRAME", SM_CYSIZEFRAME},
        {"SM_CXFIXEDFRAME", SM_CXFIXEDFRAME},
        {"SM_CXBORDER", SM_CXBORDER},
        {"SM_CXPADDEDBORDER", 92 /* SM_CXPADDEDBORDER */},
        {"SM_CYCAPTION", SM_CYCAPTION},
        {"SM_CYMENU", SM_CYMENU},
        {"SM_CXSCREEN", SM_CXSCREEN},
        {"SM_CYSCREEN", SM_CYSCREEN},
        {"SM_CMONITORS", SM_CMONITORS},
    };
    for (const auto& metric : Metrics)
        printf("%s %d\n", metric.name, GetSystemMetrics(metric.index));
    for (int style = 1; style <= 4; ++style) {
        RECT r = {100, 100, 200, 200};
        AdjustWindowRectEx(&r, WS_POPUP | FrameBitsOfStyle[style], FALSE, 0);
        printf("AdjustWindowRectEx %s: %ld %ld %ld %ld\n", FrameNames[style], 100 - r.left,
               100 - r.top, r.right - 200, r.bottom - 200);
    }
    HDC screen = GetDC(NULL);
    printf("screen dpi %d\n", GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(NULL, screen);
}

static void PrintDpiFunctions() {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    static const char* const Functions[] = {"AdjustWindowRectExForDpi",
                                            "GetDpiForWindow",
                                            "GetDpiForSystem",
                                            "GetSystemMetricsForDpi",
                                            "SetProcessDpiAwarenessContext",
                                            "GetThreadDpiAwarenessContext",
                                            "SetProcessDPIAware"};
    for (const char* name : Functions)
        printf("user32 %s %s\n", name, GetProcAddress(user32, name) != NULL ? "present" : "absent");
    getDpiForWindow = Function<GetDpiForWindowCall>(user32, "GetDpiForWindow");
    auto context =
        Function<GetThreadDpiAwarenessContextCall>(user32, "GetThreadDpiAwarenessContext");
    auto awareness = Function<GetAwarenessCall>(user32, "GetAwarenessFromDpiAwarenessContext");
    // 0 unaware (the host's case, virtualised), 1 system aware, 2 per monitor.
    printf("dpi awareness of this program %d\n",
           context != NULL && awareness != NULL ? awareness(context()) : -1);
}

// dwmapi from the system folder only, never a file of that name beside us.
static void LoadDwm() {
    char path[MAX_PATH];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH - 16);
    lstrcpyA(path + length, "\\dwmapi.dll");
    HMODULE dwm = LoadLibraryA(path);
    dwmGetWindowAttribute = Function<DwmGetWindowAttributeCall>(dwm, "DwmGetWindowAttribute");
    typedef HRESULT(WINAPI * CompositionCall)(BOOL*);
    CompositionCall composition = Function<CompositionCall>(dwm, "DwmIsCompositionEnabled");
    BOOL enabled = FALSE;
    const HRESULT answer = composition != NULL ? composition(&enabled) : E_NOTIMPL;
    printf("dwmapi %s, composition 0x%08lx %s\n", dwm != NULL ? "loaded" : "absent", answer,
           enabled ? "on" : "off");
}

static void PrintWindow(const char* when, HWND window) {
    RECT outer;
    GetWindowRect(window, &outer);
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, NULL, reinterpret_cast<POINT*>(&client), 2);
    RECT visible = {};
    const HRESULT answer =
        dwmGetWindowAttribute != NULL
            ? dwmGetWindowAttribute(window, DwmExtendedFrameBounds, &visible, sizeof visible)
            : E_NOTIMPL;
    printf("  %s: window %ld %ld %ld %ld, client %ld %ld %ld %ld, visible 0x%08lx %ld %ld %ld "
           "%ld, style 0x%08lx, exstyle 0x%08lx, dpi %u\n",
           when, outer.left, outer.top, outer.right, outer.bottom, client.left, client.top,
           client.right, client.bottom, answer, visible.left, visible.top, visible.right,
           visible.bottom, GetWindowLongA(window, GWL_STYLE), GetWindowLongA(window, GWL_EXSTYLE),
           getDpiForWindow != NULL ? getDpiForWindow(window) : 0);
}

static LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

static void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

// A pad-like window given the standard frame (or none, for the standard
// one), shown, then changed to `style` as Framewright changes a pad's.
static void ProbeFrame(int style) {
    const int from = style == 1 ? 4 : 1;
    printf("frame %s (from %s)\n", FrameNames[style], FrameNames[from]);
    HWND window = CreateWindowExA(0, "FramewrightProbe", "probe",
                                  WS_POPUP | WS_VISIBLE | FrameBitsOfStyle[from], 200, 150, 300,
                                  200, NULL, NULL, GetModuleHandleA(NULL), NULL);
    PumpMessages();
    PrintWindow("before", window);
    const LONG bits = GetWindowLongA(window, GWL_STYLE) & ~static_cast<LONG>(AllFrameBits);
    SetWindowLongA(window, GWL_STYLE, bits | FrameBitsOfStyle[style]);
    SetWindowPos(window, NULL, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages();
    PrintWindow("after", window);
    DestroyWindow(window);
}

int main() {
    PrintVersion();
    PrintMetrics();
    PrintDpiFunctions();
    LoadDwm();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "FramewrightProbe";
    RegisterClassA(&windowClass);
    for (int style = 1; style <= 4; ++style)
        ProbeFrame(style);
    printf("probe done\n");
    return 0;
}
