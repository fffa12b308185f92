// The backdrop window and the timer that acts inside modal loops. A thread
// timer is used because both the menu loop and the message box's dialog loop
// dispatch WM_TIMER, so its callback runs while they hold the thread.
#include <stdio.h>

#include "host_text.h"
#include "host_ui.h"

static HWND backdrop;
static UINT_PTR modalTimer;
static ModalAction modalAction;
static void* modalContext;

constexpr UINT ModalRetryDelay = 100;
static const char BackdropClassName[] = "FramewrightBackdrop";

static BOOL CALLBACK PaintMonitor(HMONITOR, HDC dc, RECT* monitor, LPARAM) {
    HBRUSH brush = CreateSolidBrush(BackdropColour);
    FillRect(dc, monitor, brush);
    DeleteObject(brush);
    return TRUE;
}

static LRESULT CALLBACK BackdropProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_WINDOWPOSCHANGING: {
        // Always below every pad, whatever activates it.
        WINDOWPOS* position = reinterpret_cast<WINDOWPOS*>(lParam);
        position->hwndInsertAfter = HWND_BOTTOM;
        position->flags &= ~SWP_NOZORDER;
        return 0;
    }
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND: {
        // Every monitor gets the backdrop; what lies between them stays black.
        RECT area;
        GetClientRect(window, &area);
        HDC dc = reinterpret_cast<HDC>(wParam);
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EnumDisplayMonitors(dc, NULL, PaintMonitor, 0);
        return 1;
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void ShowBackdrop() {
    if (backdrop != NULL)
        return;
    WNDCLASSA backdropClass = {};
    backdropClass.lpfnWndProc = BackdropProc;
    backdropClass.hInstance = GetModuleHandleA(NULL);
    backdropClass.hCursor = LoadCursor(NULL, IDC_ARROW);
    backdropClass.lpszClassName = BackdropClassName;
    RegisterClassA(&backdropClass);
    backdrop = CreateWindowExA(
        WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, BackdropClassName, "Backdrop", WS_POPUP,
        GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN), NULL, NULL,
        GetModuleHandleA(NULL), NULL);
    SetWindowPos(backdrop, HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(backdrop);
}

void HideBackdrop() {
    if (backdrop != NULL)
        DestroyWindow(backdrop);
    backdrop = NULL;
}

static void CALLBACK ModalTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    if (modalAction == NULL) {
        DisarmModalAction();
        return;
    }
    KillTimer(NULL, modalTimer);
    modalTimer = 0;
    if (modalAction(modalContext)) {
        modalAction = NULL;
        return;
    }
    modalTimer = SetTimer(NULL, 0, ModalRetryDelay, ModalTimerProc);
}

void ArmModalAction(UINT delay, ModalAction action, void* context) {
    DisarmModalAction();
    modalAction = action;
    modalContext = context;
    modalTimer = SetTimer(NULL, 0, delay, ModalTimerProc);
}

void DisarmModalAction() {
    if (modalTimer != 0)
        KillTimer(NULL, modalTimer);
    modalTimer = 0;
    modalAction = NULL;
}

static BOOL CALLBACK FindBoxProc(HWND window, LPARAM found) {
    char className[16];
    if (IsWindowVisible(window) && GetClassNameA(window, className, sizeof className) &&
        lstrcmpA(className, "#32770") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindMessageBox() {
    HWND found = NULL;
    EnumThreadWindows(GetCurrentThreadId(), FindBoxProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

static BOOL CALLBACK PrintStaticProc(HWND child, LPARAM) {
    char className[16];
    WCHAR text[512];
    if (GetClassNameA(child, className, sizeof className) && lstrcmpiA(className, "Static") == 0 &&
        GetWindowTextW(child, text, 512) > 0) {
        // One output line per line of the box.
        for (WCHAR* c = text; *c != L'\0'; ++c)
            *c = *c == L'\r' ? L' ' : *c == L'\n' ? L'|' : *c;
        char utf8[1536];
        HostPrint("  box text: %s", WideToUtf8(text, utf8, sizeof utf8));
    }
    return TRUE;
}

void DescribeMessageBox(HWND box) {
    WCHAR caption[256];
    GetWindowTextW(box, caption, 256);
    char utf8[768];
    HostPrint("  box caption: %s", WideToUtf8(caption, utf8, sizeof utf8));
    EnumChildWindows(box, PrintStaticProc, 0);
}

void PressMessageBoxOk(HWND box) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}
