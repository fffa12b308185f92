// Pads with a menu bar above the client area, of one row and of several
// rows, at 96 and at 120 DPI: pick after pick the client area keeps its
// pixels and its size, and so it does when the plug-in ends and gives back
// the standard frame.
#include "placement_pads.h"

struct MenuPadRow {
    const char* label;
    int menuItems; // enough items wrap the bar onto more rows
    LONG firstFrame;
    RECT outer;
    bool atEdges; // the edge rules may move the client area, never resize it
};

static const MenuPadRow MenuPadRows[] = {
    {"one row, away from the edges", 2, 1, {300, 200, 500, 400}, false},
    {"several rows, away from the edges", 14, 1, {300, 200, 500, 400}, false},
    {"one row, frameless at first", 2, 4, {300, 200, 500, 400}, false},
    {"one row, in the top-left corner", 2, 1, {0, 0, 200, 200}, true},
    {"several rows, in the bottom-right corner", 14, 3, {824, 568, 1024, 768}, true},
};

static const LONG Picks[] = {4, 1, 3, 2, 4, 2, 1, 3, 1, 4};

// The frames here are equally thick on every side, so what lies above the
// client area beyond the side's thickness is the menu bar.
static int MenuBarRows(HWND window) {
    const RECT insets = MeasuredInsets(window);
    return insets.top - insets.left;
}

static LONG Size(const RECT& r, bool width) {
    return width ? r.right - r.left : r.bottom - r.top;
}

TEST(TheClientAreaStaysBelowAMenuBarPickAfterPick) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    CHECK(SetSizingFrameThickness(8)); // a thickness also 120 DPI gives
    for (const MenuPadRow& r : MenuPadRows) {
        SetCase("%s", r.label);
        PadOptions options =
            StandardPadOptions(r.outer.left, r.outer.top, r.outer.right, r.outer.bottom);
        options.style = WS_POPUP | FrameBitsOfStyle[r.firstFrame];
        options.menuItems = r.menuItems;
        HWND window = PadWindow(OpenPad(options));
        PumpMessages();
        CHECK(GetMenu(window) != NULL);
        const int rows = MenuBarRows(window);
        const int oneRow = GetSystemMetrics(SM_CYMENU);
        CHECK(r.menuItems > 2 ? rows > 2 * oneRow : rows == oneRow);
        printf("  %s: menu bar %d px (one row %d px)\n", r.label, rows, oneRow);
        const RECT client = WindowClientOnScreen(window);
        int step = 0;
        LONG frame = r.firstFrame;
        for (LONG pick : Picks) {
            SetCase("%s, pick %d: %ld", r.label, step++, pick);
            CHECK_EQ(pick != frame ? 1 : 0, plugin.menuClick(pick, window));
            frame = pick;
            const RECT now = WindowClientOnScreen(window);
            if (!r.atEdges)
                CHECK_RECT(client, now);
            CHECK_EQ(Size(client, true), Size(now, true));
            CHECK_EQ(Size(client, false), Size(now, false));
            CHECK_EQ(rows, MenuBarRows(window));
        }
    }
    SetCase("end");
    RECT clients[8];
    for (int i = 0; i < OpenPadCount(); ++i)
        clients[i] = WindowClientOnScreen(PadWindow(PadIdAt(i)));
    CHECK_EQ(1, plugin.endPlugin());
    for (int i = 0; i < OpenPadCount(); ++i) {
        HWND window = PadWindow(PadIdAt(i));
        SetCase("end, pad %d", i);
        CHECK_EQ(FrameBitsOfStyle[1],
                 static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & AllFrameBits);
        if (!MenuPadRows[i].atEdges)
            CHECK_RECT(clients[i], WindowClientOnScreen(window));
        CHECK_EQ(Size(clients[i], true), Size(WindowClientOnScreen(window), true));
        CHECK_EQ(Size(clients[i], false), Size(WindowClientOnScreen(window), false));
    }
    CloseAllPads();
    RestoreSizingFrame();
    UnloadPlugin(&plugin);
}
