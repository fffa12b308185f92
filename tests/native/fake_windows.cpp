// The fake window system behind the core's WindowCalls.
#include "fake_windows.h"

#include "placement_examples.h"
#include "system_calls.h"

#include <algorithm>
#include <vector>

namespace {

struct FakeWindow {
    bool alive;
    DWORD style;
    DWORD exStyle;
    DWORD frameStyle; // the style the frame was last worked out from
    RECT outer;
    LONG menuBar;
    RECT normal; // the restore rectangle while maximised or minimised
    UINT lastShowCommand;
    bool restoresMaximised;
    bool snapped;
};

std::vector<FakeMonitor> monitors;

// Window i is handle (i + 1) * 16; window 0 is the desktop. Closed windows
// stay in the list, so a handle is never given out twice.
std::vector<FakeWindow> windows;

void EnsureDesktop() {
    if (windows.empty())
        windows.push_back(
            {true, 0, 0, 0, {0, 0, FakeScreenWidth, FakeScreenHeight}, 0, {}, 0, false, false});
    if (monitors.empty()) {
        const RECT screen = {0, 0, FakeScreenWidth, FakeScreenHeight};
        monitors.push_back({screen, screen});
    }
}

HWND HandleOf(size_t index) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(index + 1) * 16);
}

FakeWindow* Find(HWND handle) {
    EnsureDesktop();
    const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    if (value % 16 != 0 || value == 0 || value / 16 > windows.size())
        return nullptr;
    FakeWindow& window = windows[value / 16 - 1];
    return window.alive ? &window : nullptr;
}

LONG WINAPI GetLong(HWND handle, int index) {
    const FakeWindow* window = Find(handle);
    if (window == nullptr)
        return 0;
    return static_cast<LONG>(index == GWL_STYLE     ? window->style
                             : index == GWL_EXSTYLE ? window->exStyle
                                                    : 0);
}

HWND activeWindow;

void Send(HWND handle, FakeMessage message) {
    if (fakeWindowProcedure != nullptr)
        fakeWindowProcedure(handle, message);
}

LONG WINAPI SetLong(HWND handle, int index, LONG value) {
    ++fakeWindowChanges;
    FakeWindow* window = Find(handle);
    if (window == nullptr)
        return 0;
    DWORD& field = index == GWL_STYLE ? window->style : window->exStyle;
    const LONG old = static_cast<LONG>(field);
    Send(handle, FakeStyleChanging);
    // The window may have been restyled from inside that message.
    window = Find(handle);
    if (window == nullptr)
        return 0;
    DWORD& stored = index == GWL_STYLE ? window->style : window->exStyle;
    stored = static_cast<DWORD>(value);
    Send(handle, FakeStyleChanged);
    return old;
}

BOOL WINAPI WindowRect(HWND handle, RECT* outer) {
    const FakeWindow* window = Find(handle);
    if (window == nullptr)
        return FALSE;
    *outer = window->outer;
    return TRUE;
}

// As MulDiv: rounded half away from zero.
LONG Scaled(LONG value, LONG numerator, LONG denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<LONG>(product >= 0 ? (product + half) / denominator
                                          : -((-product + half) / denominator));
}

bool PerMonitorHost() {
    return fakeSystem.threadAwareness == 2;
}

// A per-monitor aware host's windows get frames for their monitor's DPI;
// every other host sees 96-DPI frames.
LONG ScaledForHost(LONG pixels) {
    return PerMonitorHost() ? Scaled(pixels, fakeSystem.monitorScale, 100) : pixels;
}

LONG WindowFrame(DWORD style) {
    return ScaledForHost(FakeFrameThickness(style));
}

// The invisible part of a window's frame: only a sizing frame has one, on
// every side but the top.
RECT InvisibleInsets(DWORD style) {
    const LONG side = (style & FakeSizingFrame) ? ScaledForHost(fakeSystem.invisibleSizing) : 0;
    return {side, 0, side, side};
}

RECT VisibleOuter(const FakeWindow& window) {
    const RECT i = InvisibleInsets(window.frameStyle);
    return {window.outer.left + i.left, window.outer.top + i.top, window.outer.right - i.right,
            window.outer.bottom - i.bottom};
}

RECT ClientOnScreen(const FakeWindow& window) {
    const LONG t = WindowFrame(window.frameStyle);
    return {window.outer.left + t, window.outer.top + t + window.menuBar, window.outer.right - t,
            window.outer.bottom - t};
}

BOOL WINAPI ClientRect(HWND handle, RECT* client) {
    const FakeWindow* window = Find(handle);
    if (window == nullptr)
        return FALSE;
    const RECT onScreen = ClientOnScreen(*window);
    *client = {0, 0, onScreen.right - onScreen.left, onScreen.bottom - onScreen.top};
    return TRUE;
}

BOOL WINAPI ToScreen(HWND handle, POINT* point) {
    const FakeWindow* window = Find(handle);
    if (window == nullptr)
        return FALSE;
    const RECT onScreen = ClientOnScreen(*window);
    point->x += onScreen.left;
    point->y += onScreen.top;
    return TRUE;
}

BOOL WINAPI AdjustRect(RECT* rect, DWORD style, BOOL, DWORD) {
    const LONG t = FakeFrameThickness(style);
    *rect = {rect->left - t, rect->top - t, rect->right + t, rect->bottom + t};
    return TRUE;
}

BOOL WINAPI AdjustRectForDpi(RECT* rect, DWORD style, BOOL, DWORD, UINT dpi) {
    if (!fakeSystem.dpiFunctions)
        return FALSE;
    const LONG t = Scaled(FakeFrameThickness(style), static_cast<LONG>(dpi), 96);
    *rect = {rect->left - t, rect->top - t, rect->right + t, rect->bottom + t};
    return TRUE;
}

UINT WINAPI DpiForWindow(HWND handle) {
    if (!fakeSystem.dpiFunctions || Find(handle) == nullptr)
        return 0;
    return PerMonitorHost() ? static_cast<UINT>(Scaled(96, fakeSystem.monitorScale, 100)) : 96;
}

int WINAPI ThreadAwareness() {
    return fakeSystem.threadAwareness;
}

bool frameBoundsLoaded;

void WINAPI HoldFrameBounds() {
    ++fakeFrameBoundsHeld;
}

void WINAPI ReleaseFrameBounds() {
    if (--fakeFrameBoundsHeld == 0)
        frameBoundsLoaded = false;
}

// The visible rectangle in physical pixels: for a host that is not per-monitor
// aware that is its own pixels scaled by the monitor's scale.
BOOL WINAPI FrameBounds(HWND handle, RECT* bounds) {
    if (fakeFrameBoundsHeld <= 0)
        return FALSE;
    if (!frameBoundsLoaded) {
        frameBoundsLoaded = true;
        ++fakeFrameBoundsLoads;
    }
    const FakeWindow* window = Find(handle);
    if (!fakeSystem.frameBounds || window == nullptr)
        return FALSE;
    const RECT v = VisibleOuter(*window);
    const LONG scale = PerMonitorHost() ? 100 : fakeSystem.monitorScale;
    *bounds = {Scaled(v.left, scale, 100), Scaled(v.top, scale, 100), Scaled(v.right, scale, 100),
               Scaled(v.bottom, scale, 100)};
    return TRUE;
}

// PhysicalToLogicalPointForPerMonitorDPI: into the pixels of the window's
// host, which are physical ones for a per-monitor aware host.
BOOL WINAPI PhysicalToLogical(HWND handle, POINT* point) {
    if (Find(handle) == nullptr)
        return FALSE;
    if (!PerMonitorHost())
        *point = {Scaled(point->x, 100, fakeSystem.monitorScale),
                  Scaled(point->y, 100, fakeSystem.monitorScale)};
    return TRUE;
}

HWND Desktop() {
    return HandleOf(0);
}

HMENU WINAPI Menu(HWND handle) {
    const FakeWindow* window = Find(handle);
    return window != nullptr && window->menuBar > 0 ? reinterpret_cast<HMENU>(handle) : nullptr;
}

LONG Overlap(const RECT& a, const RECT& b) {
    const LONG width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const LONG height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

LONG Gap(LONG low, LONG high, LONG from, LONG to) {
    return to <= low ? low - to : from >= high ? from - high : 0;
}

HMONITOR WINAPI MonitorOfRect(const RECT* rect, DWORD flags) {
    EnsureDesktop();
    size_t best = 0;
    LONG bestOverlap = 0;
    LONG bestGap = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const RECT& m = monitors[i].monitor;
        const LONG overlap = Overlap(*rect, m);
        const LONG gap = Gap(m.left, m.right, rect->left, rect->right) +
                         Gap(m.top, m.bottom, rect->top, rect->bottom);
        if (i == 0 || overlap > bestOverlap ||
            (bestOverlap == 0 && overlap == 0 && gap < bestGap)) {
            best = i;
            bestOverlap = overlap;
            bestGap = gap;
        }
    }
    // MONITOR_DEFAULTTONULL (0) and MONITOR_DEFAULTTOPRIMARY (1) for a
    // rectangle on no monitor.
    if (bestOverlap == 0 && flags != MONITOR_DEFAULTTONEAREST)
        return flags == 1 ? reinterpret_cast<HMONITOR>(1) : nullptr;
    return reinterpret_cast<HMONITOR>(best + 1);
}

BOOL WINAPI MonitorInfo(HMONITOR handle, MONITORINFO* info) {
    const size_t index = reinterpret_cast<uintptr_t>(handle) - 1;
    if (index >= monitors.size() || info->cbSize != sizeof(MONITORINFO))
        return FALSE;
    info->rcMonitor = monitors[index].monitor;
    info->rcWork = monitors[index].work;
    info->dwFlags = index == 0 ? 1 : 0;
    return TRUE;
}

// Workspace coordinates start at the work area's corner on its monitor; a
// tool window's placement is in screen coordinates.
POINT WorkspaceShift(const FakeWindow& window, const RECT& normal) {
    if (window.exStyle & WS_EX_TOOLWINDOW)
        return {0, 0};
    const FakeMonitor& m =
        monitors[reinterpret_cast<uintptr_t>(MonitorOfRect(&normal, MONITOR_DEFAULTTONEAREST)) - 1];
    return {m.work.left - m.monitor.left, m.work.top - m.monitor.top};
}

RECT RestoreRectOf(const FakeWindow& window) {
    return window.snapped || (window.style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0 ? window.normal
                                                                               : window.outer;
}

BOOL WINAPI Placement(HWND handle, WINDOWPLACEMENT* placement) {
    const FakeWindow* window = Find(handle);
    if (window == nullptr || placement->length != sizeof(WINDOWPLACEMENT))
        return FALSE;
    const RECT normal = RestoreRectOf(*window);
    const POINT shift = WorkspaceShift(*window, normal);
    placement->flags = window->restoresMaximised ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = (window->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                         : (window->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                         : 1;
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    placement->rcNormalPosition = {normal.left - shift.x, normal.top - shift.y,
                                   normal.right - shift.x, normal.bottom - shift.y};
    return TRUE;
}

BOOL WINAPI SetPlacement(HWND handle, const WINDOWPLACEMENT* placement) {
    ++fakeWindowChanges;
    FakeWindow* window = Find(handle);
    if (window == nullptr || placement->length != sizeof(WINDOWPLACEMENT))
        return FALSE;
    const RECT& given = placement->rcNormalPosition;
    const POINT shift = WorkspaceShift(*window, given);
    window->normal = {given.left + shift.x, given.top + shift.y, given.right + shift.x,
                      given.bottom + shift.y};
    window->lastShowCommand = placement->showCmd;
    // SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_RESTORE, and
    // SW_SHOW for a window not shown yet.
    const bool shown = (window->style & WS_VISIBLE) != 0;
    for (UINT activating : {1u, 2u, 3u, 9u, shown ? 1u : 5u}) {
        if (placement->showCmd == activating)
            activeWindow = handle;
    }
    // As under Wine: a maximised window goes to its maximised position, the
    // screen's corner when none is given; a normal one to its new rectangle.
    const RECT& o = window->outer;
    if (window->style & WS_MAXIMIZE)
        window->outer = {0, 0, o.right - o.left, o.bottom - o.top};
    else if ((window->style & WS_MINIMIZE) == 0)
        window->outer = window->normal;
    return TRUE;
}

BOOL WINAPI Place(HWND handle, HWND, int left, int top, int width, int height, UINT flags) {
    ++fakeWindowChanges;
    if (Find(handle) == nullptr)
        return FALSE;
    Send(handle, FakePosChanging);
    // The window may have been restyled or moved from inside that message.
    FakeWindow* window = Find(handle);
    if (window == nullptr)
        return FALSE;
    if ((flags & SWP_NOMOVE) == 0)
        window->outer = {left, top, left + window->outer.right - window->outer.left,
                         top + window->outer.bottom - window->outer.top};
    if ((flags & SWP_NOSIZE) == 0)
        window->outer = {window->outer.left, window->outer.top, window->outer.left + width,
                         window->outer.top + height};
    if (flags & SWP_FRAMECHANGED)
        window->frameStyle = window->style;
    if ((flags & SWP_NOACTIVATE) == 0)
        activeWindow = handle;
    Send(handle, FakePosChanged);
    return TRUE;
}

} // namespace

const WindowCalls windowCalls = {GetLong,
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
                                 AdjustRectForDpi};

const FakeSystem WineLikeSystem = {0, false, -1, 100, false};
FakeSystem fakeSystem = WineLikeSystem;
int fakeFrameBoundsHeld;
int fakeFrameBoundsLoads;

void UseFakeWindows10(int awareness, int scale) {
    fakeSizingFrame = 8;
    fakeSystem = {7, true, awareness, scale, true};
}

RECT FakeVisibleOuter(HWND handle) {
    const FakeWindow* window = Find(handle);
    return window != nullptr ? VisibleOuter(*window) : RECT{0, 0, 0, 0};
}

void (*fakeWindowProcedure)(HWND window, FakeMessage message);
int fakeWindowChanges;

const char* FakeMessageName(FakeMessage message) {
    static const char* const names[] = {"WM_STYLECHANGING", "WM_STYLECHANGED",
                                        "WM_WINDOWPOSCHANGING", "WM_WINDOWPOSCHANGED"};
    return names[message];
}

HWND FakeActiveWindow() {
    return activeWindow;
}

void SetFakeActiveWindow(HWND window) {
    activeWindow = window;
}

LONG fakeSizingFrame = 4;

LONG FakeFrameThickness(DWORD style) {
    if (style & FakeSizingFrame)
        return fakeSizingFrame;
    if (style & FakeDialogFrame)
        return 3;
    return (style & FakeBorder) ? 1 : 0;
}

DWORD FakeFrameBits(int style) {
    return style >= 1 && style <= 4 ? FrameBitsOfStyle[style] : 0;
}

int FakeFrameOf(HWND window) {
    const DWORD bits = FakeStyle(window) & (FakeBorder | FakeDialogFrame | FakeSizingFrame);
    for (int style = 1; style <= 4; ++style) {
        if (bits == FakeFrameBits(style))
            return style;
    }
    return 0;
}

HWND MakeFakeWindow(DWORD style, DWORD exStyle, RECT outer) {
    EnsureDesktop();
    windows.push_back({true, style, exStyle, style, outer, 0, outer, 0, false, false});
    return HandleOf(windows.size() - 1);
}

void DestroyFakeWindow(HWND handle) {
    FakeWindow* window = Find(handle);
    if (window != nullptr && handle != Desktop())
        window->alive = false;
}

void DestroyAllFakeWindows() {
    windows.clear();
    activeWindow = nullptr;
    monitors.clear();
    fakeSizingFrame = 4;
    fakeSystem = WineLikeSystem;
    fakeFrameBoundsHeld = 0;
    fakeFrameBoundsLoads = 0;
    frameBoundsLoaded = false;
}

void SetFakeMenuBar(HWND handle, LONG height) {
    FakeWindow* window = Find(handle);
    if (window != nullptr)
        window->menuBar = height;
}

void SetFakeMonitors(const FakeMonitor* given, int count) {
    EnsureDesktop();
    monitors.assign(given, given + count);
}

void SetFakeRestoreRect(HWND handle, RECT normal) {
    FakeWindow* window = Find(handle);
    if (window != nullptr)
        window->normal = normal;
}

void SetFakeSnapped(HWND handle, RECT normal) {
    FakeWindow* window = Find(handle);
    if (window != nullptr) {
        window->normal = normal;
        window->snapped = true;
    }
}

bool FakeSnapped(HWND handle) {
    const FakeWindow* window = Find(handle);
    return window != nullptr && window->snapped;
}

void SetFakeRestoresMaximised(HWND handle) {
    FakeWindow* window = Find(handle);
    if (window != nullptr)
        window->restoresMaximised = true;
}

RECT FakeRestoreRect(HWND handle) {
    const FakeWindow* window = Find(handle);
    return window != nullptr ? RestoreRectOf(*window) : RECT{0, 0, 0, 0};
}

UINT FakeLastShowCommand(HWND handle) {
    const FakeWindow* window = Find(handle);
    return window != nullptr ? window->lastShowCommand : 0;
}

RECT FakeOuter(HWND window) {
    RECT outer = {0, 0, 0, 0};
    WindowRect(window, &outer);
    return outer;
}

RECT FakeClientOnScreen(HWND handle) {
    const FakeWindow* window = Find(handle);
    return window != nullptr ? ClientOnScreen(*window) : RECT{0, 0, 0, 0};
}

DWORD FakeStyle(HWND window) {
    return static_cast<DWORD>(GetLong(window, GWL_STYLE));
}
