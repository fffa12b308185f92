// The host's pads under real input in this process, as the mouse gives it
// through the system's input queue: a right-click opens the menu at the
// pointer with the current frame checked, a left-drag moves the pad.
#include "fw_test.h"
#include "host_session.h"
#include "host_text.h"
#include "host_ui.h"
#include "screen_checks.h"
#include "tour.h"

constexpr UINT ModalLookMs = 50; // the first look, then every 100 ms until the menu is seen

struct MenuSighting {
    int visibleMenus;
    RECT menuRect;
    WCHAR checked[4][64]; // the checked items' texts
    int checkedCount;
    int coveredPixels; // pixels of the menu's rectangle not showing the pad's pattern
    LONG padId;
    RECT padClient;
    ScreenImage lastScreen; // the screen at the last look, to see it settled
    BOOL closed;
};

static BOOL CALLBACK CountMenuWindow(HWND window, LPARAM context) {
    char className[16];
    MenuSighting* seen = reinterpret_cast<MenuSighting*>(context);
    if (IsWindowVisible(window) && GetClassNameA(window, className, sizeof className) &&
        lstrcmpA(className, "#32768") == 0) { // the system's popup menu class
        ++seen->visibleMenus;
        GetWindowRect(window, &seen->menuRect);
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(menu) && seen->checkedCount < 4; ++i) {
            if (GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED)
                GetMenuStringW(menu, i, seen->checked[seen->checkedCount++], 64, MF_BYPOSITION);
        }
    }
    return TRUE;
}

// Runs inside the menu's own loop: once the menu is up and the screen shows
// the same picture twice in a row, reads it and closes the menu; until then
// it asks to be run again.
static BOOL SeeMenuAndClose(void* context) {
    MenuSighting* seen = static_cast<MenuSighting*>(context);
    MenuSighting now = *seen;
    now.visibleMenus = 0;
    now.checkedCount = 0;
    EnumWindows(CountMenuWindow, reinterpret_cast<LPARAM>(&now));
    ScreenImage image;
    if (now.visibleMenus == 0 || !CaptureScreen(&image))
        return FALSE;
    const bool settled = seen->lastScreen.rgb != NULL && SameImage(seen->lastScreen, image);
    FreeScreenImage(&seen->lastScreen);
    seen->lastScreen = image;
    if (!settled)
        return FALSE;
    *seen = now;
    seen->lastScreen = image;
    const RECT& m = seen->menuRect;
    for (int y = m.top; y < m.bottom; ++y) {
        for (int x = m.left; x < m.right; ++x) {
            const COLORREF pattern =
                PadPatternColour(seen->padId, x - seen->padClient.left, y - seen->padClient.top);
            seen->coveredPixels += ImagePixel(image, x, y) != pattern ? 1 : 0;
        }
    }
    seen->closed = TRUE;
    EndMenu();
    return TRUE;
}

// Lets the host handle input until the menu was seen and closed.
static void PumpUntilMenuSeen(MenuSighting& seen) {
    WAIT_FOR("the pad's menu on the screen", [&] { return seen.closed != FALSE; });
    DisarmModalAction();
    FreeScreenImage(&seen.lastScreen);
}

// A right button released in the client area opens the context menu where it
// was; closing it without a pick leaves the pad as it was. (The message is
// posted here; RealRightClickOpensTheMenuAtThePointer is the mouse's path.)
TEST(RightButtonUpInTheClientAreaOpensThePadMenu) {
    StartHost();
    RestoreSizingFrame();
    Step("open %ld %ld %ld %ld %ld", 24, 200, 150, 450, 350);
    CHECK(RunTourStep("start"));
    HWND window = PadWindow(24);
    const RECT outer = WindowOuter(window);
    MenuSighting seen = {};
    ArmModalAction(ModalLookMs, SeeMenuAndClose, &seen);
    PostMessageA(window, WM_RBUTTONUP, 0, MAKELPARAM(30, 40));
    PumpUntilMenuSeen(seen);
    CHECK_EQ(1, seen.visibleMenus);
    const RECT client = WindowClientOnScreen(window);
    CHECK_EQ(client.left + 30, seen.menuRect.left);
    CHECK_EQ(client.top + 40, seen.menuRect.top);
    CHECK_RECT(outer, WindowOuter(window));
    CHECK_TEXT("standard", FrameName(window));
    CHECK(RunTourStep("stop"));
    Step("close %ld", 24);
}

// Real input, as the mouse gives it: through the system's input queue, so
// hit-testing, capture and the default handling of the buttons all take part.
static void SendMouse(DWORD flags, POINT at) {
    CHECK_EQ(1, SendMouseAt(flags, at));
}

static void MovePointer(POINT to) {
    SendMouse(0, to);
    PumpMessages();
    POINT now;
    GetCursorPos(&now);
    CHECK_EQ(to.x, now.x);
    CHECK_EQ(to.y, now.y);
}

struct ClickRow {
    const char* label;
    int pick; // the frame picked before the click
    POINT at; // where in the client area
    const WCHAR* checked;
};

static const ClickRow ClickRows[] = {
    {"standard, near the top-left corner", 1, {12, 40}, L"標準(&S)"},
    {"dialog, in the middle", 2, {120, 90}, L"ダイアログ(&D)"},
    {"none, near the bottom-right corner", 4, {230, 180}, L"無し(&Z)"},
};

// A real right-click on a pad opens its menu with its top-left corner at the
// pointer, the current frame checked, and the menu on the screen over the pad;
// the pad neither moves nor changes its frame.
TEST(RealRightClickOpensTheMenuAtThePointer) {
    StartHost();
    RestoreSizingFrame();
    const LONG pad = 25;
    Step("open %ld %ld %ld %ld %ld", pad, 200, 150, 450, 350);
    CHECK(RunTourStep("start"));
    HWND window = PadWindow(pad);
    for (const ClickRow& row : ClickRows) {
        SetCase("%s", row.label);
        Step("pick %ld %ld", pad, row.pick);
        const RECT outer = WindowOuter(window);
        const RECT client = WindowClientOnScreen(window);
        const POINT at = {client.left + row.at.x, client.top + row.at.y};
        MovePointer(at);
        MenuSighting seen = {};
        seen.padId = pad;
        seen.padClient = client;
        ArmModalAction(ModalLookMs, SeeMenuAndClose, &seen);
        SendMouse(MOUSEEVENTF_RIGHTDOWN, at);
        SendMouse(MOUSEEVENTF_RIGHTUP, at);
        PumpUntilMenuSeen(seen);
        CHECK_EQ(1, seen.visibleMenus);
        CHECK_EQ(at.x, seen.menuRect.left);
        CHECK_EQ(at.y, seen.menuRect.top);
        CHECK_EQ(1, seen.checkedCount);
        char wanted[64];
        char checked[64];
        CHECK_TEXT(WideToUtf8(row.checked, wanted, sizeof wanted),
                   WideToUtf8(seen.checked[0], checked, sizeof checked));
        const RECT& m = seen.menuRect;
        CHECK(seen.coveredPixels > (m.right - m.left) * (m.bottom - m.top) / 2);
        CHECK_RECT(outer, WindowOuter(window));
        CHECK_TEXT(FrameNames[row.pick], FrameName(window));
    }
    CHECK(RunTourStep("stop"));
    Step("close %ld", pad);
}

struct DragRow {
    const char* label;
    POINT grab; // where in the client area the left button goes down
    POINT by;   // how far the pointer moves before it is let go
};

static const DragRow DragRows[] = {
    {"right and down", {40, 60}, {90, 45}},
    {"left and up, grabbed near the label", {10, 10}, {-150, -100}},
    {"over the screen's right edge", {200, 120}, {560, 0}},
};

// A real left-drag on a pad's client area moves the pad with the pointer,
// pattern, label and frame together; the size stays.
TEST(RealLeftDragMovesThePad) {
    StartHost();
    CHECK(SetSizingFrameThickness(7));
    const LONG pad = 26;
    Step("open %ld %ld %ld %ld %ld", pad, 300, 250, 560, 450);
    CHECK(RunTourStep("start"));
    Step("pick %ld %ld", pad, 3);
    HWND window = PadWindow(pad);
    for (const DragRow& row : DragRows) {
        SetCase("%s", row.label);
        const RECT outer = WindowOuter(window);
        const RECT client = WindowClientOnScreen(window);
        POINT at = {client.left + row.grab.x, client.top + row.grab.y};
        MovePointer(at);
        SendMouse(MOUSEEVENTF_LEFTDOWN, at);
        PumpMessages();
        for (int step = 1; step <= 4; ++step) {
            at = {client.left + row.grab.x + row.by.x * step / 4,
                  client.top + row.grab.y + row.by.y * step / 4};
            SendMouse(0, at);
            PumpMessages();
        }
        SendMouse(MOUSEEVENTF_LEFTUP, at);
        PumpMessages();
        RECT movedOuter = outer;
        OffsetRect(&movedOuter, row.by.x, row.by.y);
        RECT movedClient = client;
        OffsetRect(&movedClient, row.by.x, row.by.y);
        CHECK_RECT(movedOuter, WindowOuter(window));
        CHECK_RECT(movedClient, WindowClientOnScreen(window));
        CHECK_TEXT("thin", FrameName(window));
        RECT visible = movedClient;
        visible.right = visible.right < 1024 ? visible.right : 1024;
        ScreenImage image = Screen();
        CHECK_PATTERN(image, pad, visible);
        CHECK_LABEL(image, pad, movedClient, "thin");
        CHECK_FRAME_RING(image, movedClient, FrameThickness(WS_BORDER));
        FreeScreenImage(&image);
    }
    CHECK(RunTourStep("stop"));
    Step("close %ld", pad);
    RestoreSizingFrame();
}
