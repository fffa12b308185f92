// Maximised and minimised pads on a desktop of four monitors. A pick gives
// them the new frame bits and leaves them in their state; restored, they
// show their client area where a normal pad with the same restore rectangle
// and the same picks shows it (a twin pad, picked alongside). A minimised
// pad stays where it is minimised; nothing is pulled to 0,0.
#include "placement_pads.h"

static DWORD FrameBitsOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & AllFrameBits;
}

static RECT MonitorRectOf(const RECT& r) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcMonitor;
}

static RECT RestoreRect(HWND window) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    return placement.rcNormalPosition;
}

static LONG OpenInState(const RECT& outer, int show, LONG id = 0) {
    PadOptions options = StandardPadOptions(outer.left, outer.top, outer.right, outer.bottom);
    options.show = show;
    options.id = id;
    const LONG pad = OpenPad(options);
    PumpMessages();
    return pad;
}

static bool InState(HWND window, int show) {
    return show == SW_SHOWMAXIMIZED ? IsZoomed(window) && !IsIconic(window) : IsIconic(window) != 0;
}

struct StateRow {
    const char* label;
    int show;
    RECT normal; // opened here, with the standard frame, then maximised or minimised
};

static const StateRow StateRows[] = {
    {"maximised, restores on the left monitor", SW_SHOWMAXIMIZED, {-500, 240, -300, 360}},
    {"maximised, restores on the left monitor's left edge",
     SW_SHOWMAXIMIZED,
     {-800, 100, -600, 200}},
    {"maximised on the primary", SW_SHOWMAXIMIZED, {300, 200, 500, 350}},
    {"minimised, restores on the left monitor", SW_SHOWMINNOACTIVE, {-500, 240, -300, 360}},
    {"minimised, restores on the top-left corner of the monitor above",
     SW_SHOWMINNOACTIVE,
     {0, -480, 200, -380}},
    {"minimised, restores across two monitors", SW_SHOWMINNOACTIVE, {900, 100, 1200, 200}},
};

static const LONG Picks[] = {4, 2, 3, 4, 1, 4};

// Checks the pad restores where its twin is, then puts it back in its state.
static void CheckRestoresLikeTwin(HWND window, HWND twin, int show) {
    ShowWindow(window, SW_RESTORE);
    PumpMessages();
    CHECK_RECT(WindowOuter(twin), WindowOuter(window));
    CHECK_RECT(WindowClientOnScreen(twin), WindowClientOnScreen(window));
    ShowWindow(window, show);
    PumpMessages();
}

static void RunStateRow(const Plugin& plugin, const StateRow& r) {
    HWND window = PadWindow(OpenInState(r.normal, r.show));
    HWND twin = PadWindow(OpenInState(r.normal, 0));
    CHECK(InState(window, r.show));
    CHECK_RECT(r.normal, RestoreRect(window));
    const RECT stateOuter = WindowOuter(window);
    const RECT monitor = MonitorRectOf(r.normal);
    if (r.show == SW_SHOWMAXIMIZED)
        CHECK_RECT(monitor, WindowClientOnScreen(window));
    int step = 0;
    for (LONG pick : Picks) {
        SetCase("%s, pick %d: %ld", r.label, step++, pick);
        const HWND activeBefore = GetActiveWindow();
        CHECK_EQ(1, plugin.menuClick(pick, window));
        if (r.show != SW_SHOWMAXIMIZED)
            CHECK(GetActiveWindow() == activeBefore); // a minimised pad is not activated
        CHECK_EQ(1, plugin.menuClick(pick, twin));
        CHECK(InState(window, r.show));
        CHECK_EQ(FrameBitsOfStyle[pick], FrameBitsOf(window));
        if (r.show == SW_SHOWMAXIMIZED)
            CHECK_RECT(monitor, WindowClientOnScreen(window));
        else
            CHECK_RECT(stateOuter, WindowOuter(window));
        CHECK_RECT(WindowOuter(twin), RestoreRect(window));
    }
    SetCase("%s, restored", r.label);
    CheckRestoresLikeTwin(window, twin, r.show);
}

TEST(MaximisedAndMinimisedPadsKeepTheirStateAndTheirRestorePlace) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    CHECK(SetSizingFrameThickness(9));
    for (const StateRow& r : StateRows)
        RunStateRow(plugin, r);
    // The end gives every pad its standard frame under the same rule.
    HWND windows[16];
    const int count = OpenPadCount();
    for (int i = 0; i < count; ++i)
        windows[i] = PadWindow(PadIdAt(i));
    CHECK_EQ(1, plugin.endPlugin());
    for (int i = 0; i + 1 < count; i += 2) {
        const StateRow& r = StateRows[i / 2];
        SetCase("%s, after the end", r.label);
        CHECK(InState(windows[i], r.show));
        CHECK_EQ(WS_THICKFRAME, FrameBitsOf(windows[i]));
        CHECK_EQ(WS_THICKFRAME, FrameBitsOf(windows[i + 1]));
        CheckRestoresLikeTwin(windows[i], windows[i + 1], r.show);
    }
    CloseAllPads();
    RestoreSizingFrame();
    UnloadPlugin(&plugin);
}

// A saved frame applied at the start to pads the host opened maximised or
// minimised: they keep their state and restore with the client area where
// the standard frame had it.
TEST(SavedFramesAtTheStartKeepMaximisedAndMinimisedPadsInTheirState) {
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    char ini[MAX_PATH];
    snprintf(ini, sizeof ini, "%s\\pads.ini", folder);
    WriteWholeFile(ini, "[GeneralSetting]\r\nDataCnt=2\r\n[PadStyle]\r\nPad00000=31\r\n"
                        "Style00000=4\r\nPad00001=32\r\nStyle00001=3\r\n");
    CHECK(SetSizingFrameThickness(9));
    const RECT normal = {-500, 240, -300, 360};
    HWND minimised = PadWindow(OpenInState(normal, SW_SHOWMINNOACTIVE, 31));
    HWND maximised = PadWindow(OpenInState(normal, SW_SHOWMAXIMIZED, 32));
    const RECT minimisedOuter = WindowOuter(minimised);
    const RECT client = {normal.left + 9, normal.top + 9, normal.right - 9, normal.bottom - 9};
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.setInitFile(ini));
    CHECK_EQ(1, plugin.beginPlugin());
    SetCase("minimised, frame none");
    CHECK(IsIconic(minimised));
    CHECK_EQ(0, FrameBitsOf(minimised));
    CHECK_RECT(minimisedOuter, WindowOuter(minimised));
    CHECK_RECT(client, RestoreRect(minimised));
    SetCase("maximised, thin line");
    CHECK(IsZoomed(maximised));
    CHECK_EQ(WS_BORDER, FrameBitsOf(maximised));
    CHECK_RECT(MonitorRectOf(normal), WindowClientOnScreen(maximised));
    CHECK_RECT((RECT{client.left - 1, client.top - 1, client.right + 1, client.bottom + 1}),
               RestoreRect(maximised));
    ShowWindow(minimised, SW_RESTORE);
    ShowWindow(maximised, SW_RESTORE);
    PumpMessages();
    CHECK_RECT(client, WindowClientOnScreen(minimised));
    CHECK_RECT(client, WindowClientOnScreen(maximised));
    CHECK_EQ(1, plugin.endPlugin());
    UnloadPlugin(&plugin);
    CloseAllPads();
    RestoreSizingFrame();
    DeleteFileA(ini);
    RemoveDirectoryA(folder);
}

// A pad minimised from maximised restores maximised, also after a pick, and
// its normal rectangle moves as a normal pad's.
TEST(APadMinimisedFromMaximisedRestoresMaximised) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    CHECK(SetSizingFrameThickness(9));
    const RECT normal = {-500, 240, -300, 360};
    HWND window = PadWindow(OpenInState(normal, SW_SHOWMAXIMIZED));
    ShowWindow(window, SW_SHOWMINNOACTIVE);
    PumpMessages();
    CHECK(IsIconic(window));
    CHECK_EQ(1, plugin.menuClick(4, window));
    CHECK(IsIconic(window));
    CHECK_RECT((RECT{-491, 249, -309, 351}), RestoreRect(window));
    ShowWindow(window, SW_RESTORE);
    PumpMessages();
    CHECK(IsZoomed(window));
    CHECK_RECT(MonitorRectOf(normal), WindowClientOnScreen(window));
    CHECK_EQ(1, plugin.endPlugin());
    CHECK(IsZoomed(window));
    CHECK_RECT(MonitorRectOf(normal), WindowClientOnScreen(window));
    ShowWindow(window, SW_RESTORE);
    PumpMessages();
    CHECK_RECT(normal, WindowOuter(window));
    CloseAllPads();
    RestoreSizingFrame();
    UnloadPlugin(&plugin);
}

// A pad the host has hidden stays hidden when End gives it its standard frame
// back, maximised or minimised: its new restore place is set, not shown.
TEST(AHiddenMaximisedOrMinimisedPadStaysHidden) {
    static const StateRow rows[] = {
        {"hidden while maximised", SW_SHOWMAXIMIZED, {-500, 240, -300, 360}},
        {"hidden while minimised", SW_SHOWMINNOACTIVE, {-500, 240, -300, 360}},
    };
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK(SetSizingFrameThickness(9));
    for (const StateRow& r : rows) {
        SetCase("%s", r.label);
        CHECK_EQ(1, plugin.beginPlugin());
        HWND window = PadWindow(OpenInState(r.normal, r.show));
        CHECK_EQ(1, plugin.menuClick(4, window));
        ShowWindow(window, SW_HIDE);
        PumpMessages();
        CHECK_EQ(1, plugin.endPlugin());
        PumpMessages();
        CHECK(!IsWindowVisible(window));
        CHECK(InState(window, r.show));
        CHECK_EQ(WS_THICKFRAME, FrameBitsOf(window));
        CHECK_RECT(r.normal, RestoreRect(window));
        CloseAllPads();
    }
    SetCase("hidden while minimised from maximised");
    CHECK_EQ(1, plugin.beginPlugin());
    const RECT normal = {-500, 240, -300, 360};
    HWND window = PadWindow(OpenInState(normal, SW_SHOWMAXIMIZED));
    ShowWindow(window, SW_SHOWMINNOACTIVE);
    CHECK_EQ(1, plugin.menuClick(4, window));
    ShowWindow(window, SW_HIDE);
    PumpMessages();
    CHECK_EQ(1, plugin.endPlugin());
    PumpMessages();
    CHECK(!IsWindowVisible(window));
    CHECK(IsIconic(window));
    ShowWindow(window, SW_RESTORE);
    PumpMessages();
    CHECK(IsZoomed(window));
    CHECK_RECT(MonitorRectOf(normal), WindowClientOnScreen(window));
    CloseAllPads();
    RestoreSizingFrame();
    UnloadPlugin(&plugin);
}
