// Pad windows. Each pad paints a pattern of its own in its client area and
// accepts any size and position, so frame changes can be measured exactly,
// also at and beyond the screen edges.
#include "pad_host.h"

struct PadSlot {
    LONG id;
    HWND window;
};

static PadSlot pads[MaxPads];
static int padCount;
static LONG nextFreePadId = 1;
static const char PadClassName[] = "FramewrightPad";

// Each pad has a colour family of its own, so pads are told apart at a
// glance; none of these colours is the tour's backdrop or a frame grey.
static const COLORREF PadPalettes[6][4] = {
    {RGB(220, 40, 40), RGB(250, 150, 60), RGB(150, 20, 20), RGB(255, 210, 170)},
    {RGB(40, 170, 60), RGB(150, 230, 120), RGB(20, 90, 40), RGB(210, 250, 200)},
    {RGB(40, 80, 220), RGB(130, 170, 250), RGB(20, 30, 120), RGB(200, 220, 255)},
    {RGB(170, 50, 200), RGB(230, 140, 240), RGB(90, 20, 110), RGB(245, 210, 250)},
    {RGB(220, 180, 20), RGB(250, 230, 120), RGB(140, 100, 10), RGB(255, 245, 200)},
    {RGB(20, 170, 170), RGB(120, 230, 230), RGB(10, 90, 100), RGB(200, 250, 250)},
};

COLORREF PadPatternColour(LONG padId, int x, int y) {
    // Diagonal stripes of 8-pixel cells: any shift of the client area by a
    // pixel or more changes what the cell edges show.
    const int cell = ((x / 8) + 3 * (y / 8)) % 4;
    const int family = static_cast<int>((padId % 6 + 6) % 6);
    return PadPalettes[(family + 5) % 6][cell];
}

static void PaintPad(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const LONG padId = PadIdOf(window);
    RECT client;
    GetClientRect(window, &client);
    for (int y = 0; y < client.bottom; y += 8) {
        for (int x = 0; x < client.right; x += 8) {
            HBRUSH brush = CreateSolidBrush(PadPatternColour(padId, x, y));
            RECT cell = {x, y, x + 8, y + 8};
            FillRect(dc, &cell, brush);
            DeleteObject(brush);
        }
    }
    EndPaint(window, &paint);
}

static LRESULT CALLBACK PadWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETMINMAXINFO: {
        // No size limits: tests place pads larger than the screen or off it.
        MINMAXINFO* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize.x = 0;
        limits->ptMinTrackSize.y = 0;
        // A maximised pad keeps the size the system gives it: its monitor.
        limits->ptMaxTrackSize.x = 100000;
        limits->ptMaxTrackSize.y = 100000;
        return 0;
    }
    case WM_PAINT:
        PaintPad(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

static BOOL RegisterPadClass() {
    WNDCLASSA padClass = {};
    if (GetClassInfoA(GetModuleHandleA(NULL), PadClassName, &padClass))
        return TRUE;
    padClass.lpfnWndProc = PadWindowProc;
    padClass.hInstance = GetModuleHandleA(NULL);
    padClass.hCursor = LoadCursor(NULL, IDC_ARROW);
    padClass.lpszClassName = PadClassName;
    return RegisterClassA(&padClass) != 0;
}

// A menu bar of `items` entries ("Menu 1", "Menu 2", ...) that do nothing;
// enough of them wrap onto several rows. NULL for none.
static HMENU PadMenuBar(int items) {
    if (items <= 0)
        return NULL;
    HMENU menu = CreateMenu();
    for (int i = 1; i <= items && menu != NULL; ++i) {
        char caption[32];
        wsprintfA(caption, "Menu &%d", i);
        AppendMenuA(menu, MF_STRING, 0x7000 + i, caption);
    }
    return menu;
}

PadOptions StandardPadOptions(int left, int top, int right, int bottom) {
    PadOptions options = {};
    options.outer = {left, top, right, bottom};
    options.style = WS_POPUP | WS_THICKFRAME;
    return options;
}

static BOOL PadIdInUse(LONG padId) {
    return PadWindow(padId) != NULL;
}

LONG OpenPad(const PadOptions& options) {
    if (padCount == MaxPads || !RegisterPadClass())
        return 0;
    LONG padId = options.id;
    if (padId == 0) {
        while (PadIdInUse(nextFreePadId))
            ++nextFreePadId;
        padId = nextFreePadId++;
    } else if (PadIdInUse(padId)) {
        return 0;
    }
    pads[padCount].id = padId;
    pads[padCount].window = NULL;
    ++padCount;
    const RECT& r = options.outer;
    HMENU menu = PadMenuBar(options.menuItems);
    HWND window = CreateWindowExA(options.exStyle, PadClassName,
                                  options.title != NULL ? options.title : "Pad",
                                  options.style & ~WS_VISIBLE, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, NULL, menu, GetModuleHandleA(NULL), NULL);
    if (window == NULL) {
        if (menu != NULL)
            DestroyMenu(menu);
        --padCount;
        return 0;
    }
    pads[padCount - 1].window = window;
    // Creation may adjust the rectangle; the pad gets exactly the one asked for.
    SetWindowPos(window, NULL, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Maximised or minimised from there, so that is its restore rectangle.
    ShowWindow(window, options.show != 0 ? options.show : SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    return padId;
}

void ClosePad(LONG padId) {
    for (int i = 0; i < padCount; ++i) {
        if (pads[i].id == padId) {
            HWND window = pads[i].window;
            for (int j = i + 1; j < padCount; ++j)
                pads[j - 1] = pads[j];
            --padCount;
            DestroyWindow(window);
            return;
        }
    }
}

void CloseAllPads() {
    while (padCount > 0)
        ClosePad(pads[padCount - 1].id);
}

HWND PadWindow(LONG padId) {
    for (int i = 0; i < padCount; ++i) {
        if (pads[i].id == padId)
            return pads[i].window;
    }
    return NULL;
}

LONG PadIdOf(HWND window) {
    for (int i = 0; i < padCount; ++i) {
        if (pads[i].window == window)
            return pads[i].id;
    }
    return 0;
}

int OpenPadCount() {
    return padCount;
}

LONG PadIdAt(int position) {
    return position >= 0 && position < padCount ? pads[position].id : 0;
}

void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
