// Pad windows. Each pad paints a pattern of its own in its client area and
// accepts any size and position, so frame changes can be measured exactly,
// also at and beyond the screen edges. A label in the top-left corner names
// the pad and the frame its style bits give, so a person (and every
// screenshot) sees which pad wears which frame.
#include "pad_host.h"

#include <stdio.h>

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

const char* FrameName(HWND window) {
    const DWORD frame = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) &
                        (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME);
    switch (frame) {
    case WS_THICKFRAME:
        return "standard";
    case WS_DLGFRAME:
        return "dialog";
    case WS_BORDER:
        return "thin";
    case 0:
        return "none";
    default:
        return "other";
    }
}

void PadLabelText(LONG padId, const char* frameName, char* text, size_t size) {
    snprintf(text, size, "Pad %ld: %s", padId, frameName);
}

RECT PadLabelRect(const RECT& client) {
    RECT box = {PadLabelMargin, PadLabelMargin, PadLabelMargin + PadLabelWidth,
                PadLabelMargin + PadLabelHeight};
    IntersectRect(&box, &box, &client);
    return box;
}

static HFONT LabelFont() {
    // Without anti-aliasing the label's pixels are the same on every surface.
    static HFONT font =
        CreateFontA(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, "Tahoma");
    return font;
}

void DrawPadLabel(HDC dc, const RECT& box, const char* text) {
    if (IsRectEmpty(&box))
        return;
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT inside = box;
    InflateRect(&inside, -1, -1);
    FillRect(dc, &inside, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ oldFont = SelectObject(dc, LabelFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT textArea = inside;
    textArea.left += 5;
    DrawTextA(dc, text, -1, &textArea, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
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
    char label[64];
    PadLabelText(padId, FrameName(window), label, sizeof label);
    DrawPadLabel(dc, PadLabelRect(client), label);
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
    case WM_STYLECHANGED:
        // A new frame: the label names it. The client area itself may not
        // move, so nothing else would repaint it; nor would the bits that
        // the move after the change carries along.
        InvalidateRect(window, NULL, FALSE);
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_FRAMECHANGED)
            InvalidateRect(window, NULL, FALSE);
        return DefWindowProcA(window, message, wParam, lParam);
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
