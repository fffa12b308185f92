// The fake window system behind the core's WindowCalls.
#include "fake_windows.h"

#include "system_calls.h"

#include <vector>

namespace {

struct FakeWindow {
    bool alive;
    DWORD style;
    DWORD exStyle;
    DWORD frameStyle; // the style the frame was last worked out from
    RECT outer;
};

// Window i is handle (i + 1) * 16; window 0 is the desktop. Closed windows
// stay in the list, so a handle is never given out twice.
std::vector<FakeWindow> windows;

void EnsureDesktop() {
    if (windows.empty())
        windows.push_back({true, 0, 0, 0, {0, 0, FakeScreenWidth, FakeScreenHeight}});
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

LONG WINAPI SetLong(HWND handle, int index, LONG value) {
    ++fakeWindowChanges;
    FakeWindow* window = Find(handle);
    if (window == nullptr)
        return 0;
    DWORD& field = index == GWL_STYLE ? window->style : window->exStyle;
    const LONG old = static_cast<LONG>(field);
    field = static_cast<DWORD>(value);
    if (fakeWindowHooks.afterSetWindowLong != nullptr)
        fakeWindowHooks.afterSetWindowLong(handle);
    return old;
}

BOOL WINAPI WindowRect(HWND handle, RECT* outer) {
    const FakeWindow* window = Find(handle);
    if (window == nullptr)
        return FALSE;
    *outer = window->outer;
    return TRUE;
}

RECT ClientOnScreen(const FakeWindow& window) {
    const LONG t = FakeFrameThickness(window.frameStyle);
    return {window.outer.left + t, window.outer.top + t, window.outer.right - t,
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

HWND WINAPI Desktop() {
    return HandleOf(0);
}

BOOL WINAPI Place(HWND handle, HWND, int left, int top, int width, int height, UINT flags) {
    ++fakeWindowChanges;
    FakeWindow* window = Find(handle);
    if (window == nullptr)
        return FALSE;
    window->outer = {left, top, left + width, top + height};
    if (flags & SWP_FRAMECHANGED)
        window->frameStyle = window->style;
    if (fakeWindowHooks.afterSetWindowPos != nullptr)
        fakeWindowHooks.afterSetWindowPos(handle);
    return TRUE;
}

} // namespace

const WindowCalls windowCalls = {GetLong,  SetLong,    WindowRect, ClientRect,
                                 ToScreen, AdjustRect, Desktop,    Place};

FakeWindowHooks fakeWindowHooks;
int fakeWindowChanges;

LONG FakeFrameThickness(DWORD style) {
    if (style & FakeSizingFrame)
        return 4;
    if (style & FakeDialogFrame)
        return 3;
    return (style & FakeBorder) ? 1 : 0;
}

DWORD FakeFrameBits(int style) {
    static const DWORD bits[] = {FakeSizingFrame, FakeDialogFrame, FakeBorder, 0};
    return style >= 1 && style <= 4 ? bits[style - 1] : 0;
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
    windows.push_back({true, style, exStyle, style, outer});
    return HandleOf(windows.size() - 1);
}

void DestroyFakeWindow(HWND handle) {
    FakeWindow* window = Find(handle);
    if (window != nullptr && handle != Desktop())
        window->alive = false;
}

void DestroyAllFakeWindows() {
    windows.clear();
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
