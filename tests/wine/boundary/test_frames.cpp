// Frame changes on real pad windows, reached as the host reaches them: a pick
// through VQXMenuClick after VQXBeginPlugin. The client area keeps its place;
// a size change of more than 15 pixels brings in the screen edges the window
// touched or crossed. Desktop 1024x768; sizing frames set per row.
#include "fw_test.h"

constexpr DWORD FrameBits = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME;

// The frame bits each style leaves, index = style.
static const DWORD StyleBits[] = {0, WS_THICKFRAME, WS_DLGFRAME, WS_BORDER, 0};

static DWORD WindowStyle(HWND window) {
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

static LONG OpenPadAt(const RECT& outer, DWORD style, DWORD exStyle = 0) {
    PadOptions options = StandardPadOptions(outer.left, outer.top, outer.right, outer.bottom);
    options.style = style;
    options.exStyle = exStyle;
    const LONG pad = OpenPad(options);
    PumpMessages();
    return pad;
}

static const RECT AwayFromEdges = {300, 200, 500, 350};

enum InitialFrame { Frameless, SizingFrame, TitleBar };

static const DWORD InitialStyles[] = {WS_POPUP, WS_POPUP | WS_THICKFRAME,
                                      WS_POPUP | WS_CAPTION | WS_THICKFRAME};

struct EdgeRow {
    const char* label;
    InitialFrame initial;
    int thickness; // of the sizing frame, at opening and at the pick
    RECT outer;
    LONG pick;
    RECT expected;
};

static const EdgeRow EdgeRows[] = {
    {"frameless + 8 px, dx = dy = 16 is over",
     Frameless,
     8,
     {0, 100, 200, 200},
     1,
     {0, 92, 216, 208}},
    {"frameless + 7 px, dx = dy = 14 ignores edges",
     Frameless,
     7,
     {0, 100, 200, 200},
     1,
     {-7, 93, 207, 207}},
    {"bottom left corner + 9 px", Frameless, 9, {0, 668, 200, 768}, 1, {0, 650, 218, 768}},
    {"bottom left corner + 4 px", Frameless, 4, {0, 668, 200, 768}, 1, {-4, 664, 204, 772}},
    {"partly above the top + 9 px", Frameless, 9, {100, -20, 300, 80}, 1, {91, 0, 309, 118}},
    {"hanging below the bottom + 9 px", Frameless, 9, {100, 700, 300, 800}, 1, {91, 682, 309, 800}},
    {"full height + 9 px", Frameless, 9, {100, 0, 300, 768}, 1, {91, -9, 309, 777}},
    {"full height 9 px frame to none", SizingFrame, 9, {100, 0, 300, 768}, 4, {109, 9, 291, 759}},
    {"whole screen + 9 px", Frameless, 9, {0, 0, 1024, 768}, 1, {-9, -9, 1033, 777}},
    {"title bar to none, dx = 8, dy = 27", TitleBar, 3, {0, 300, 200, 468}, 4, {0, 323, 192, 464}},
    {"title bar on the bottom edge to none",
     TitleBar,
     3,
     {0, 600, 200, 768},
     4,
     {0, 636, 192, 777}},
    {"wholly left of the screen + 9 px",
     Frameless,
     9,
     {-500, 100, -300, 200},
     1,
     {0, 91, 218, 209}},
    {"wholly right of the screen + 9 px",
     Frameless,
     9,
     {1200, 100, 1400, 200},
     1,
     {1182, 91, 1400, 209}},
};

TEST(EdgeCasesAsATable) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    int row = 0;
    for (const EdgeRow& r : EdgeRows) {
        SetCase("row %d (%s)", row++, r.label);
        if (!CHECK(SetSizingFrameThickness(r.thickness)))
            continue;
        if (r.initial == TitleBar) {
            RECT frame = {0, 0, 0, 0};
            AdjustWindowRectEx(&frame, InitialStyles[TitleBar], FALSE, 0);
            CHECK_RECT((RECT{-4, -23, 4, 4}), frame);
        }
        const LONG pad = OpenPadAt(r.outer, InitialStyles[r.initial]);
        HWND window = PadWindow(pad);
        CHECK_RECT(r.outer, WindowOuter(window));
        CHECK_EQ(1, plugin.menuClick(r.pick, window));
        CHECK_RECT(r.expected, WindowOuter(window));
        CHECK_EQ(StyleBits[r.pick], WindowStyle(window) & FrameBits);
        ClosePad(pad);
    }
    RestoreSizingFrame();
    CHECK_EQ(1, plugin.endPlugin());
    UnloadPlugin(&plugin);
}

// Away from the edges every change keeps the client area exactly, also the
// large ones: with a 9-pixel sizing frame none <-> standard differs by 18.
TEST(ClientAreaStaysForEveryChangeAwayFromEdges) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    CHECK(SetSizingFrameThickness(9));
    for (LONG from = 1; from <= 4; ++from) {
        for (LONG to = 1; to <= 4; ++to) {
            if (from == to)
                continue;
            SetCase("from %ld to %ld", from, to);
            const LONG pad = OpenPadAt(AwayFromEdges, WS_POPUP | StyleBits[from]);
            HWND window = PadWindow(pad);
            const RECT client = WindowClientOnScreen(window);
            CHECK_EQ(1, plugin.menuClick(to, window));
            CHECK_EQ(StyleBits[to], WindowStyle(window) & FrameBits);
            CHECK_RECT(client, WindowClientOnScreen(window));
            RECT outer = client;
            AdjustWindowRectEx(&outer, WindowStyle(window), FALSE, 0);
            CHECK_RECT(outer, WindowOuter(window));
            ClosePad(pad);
        }
    }
    RestoreSizingFrame();
    CHECK_EQ(1, plugin.endPlugin());
    UnloadPlugin(&plugin);
}

// What the pad's window procedure is told: style and position changes.
struct SeenMessage {
    UINT message;
    WPARAM which; // GWL_STYLE or GWL_EXSTYLE for WM_STYLECHANGING
    STYLESTRUCT styles;
    WINDOWPOS position;
    DWORD styleThen; // the window style when the message arrived
};

constexpr int MaxSeen = 64;
static SeenMessage seenMessages[MaxSeen];
static int seenCount;
static WNDPROC padProcedure;

static LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if ((message == WM_STYLECHANGING || message == WM_WINDOWPOSCHANGING) && seenCount < MaxSeen) {
        SeenMessage& seen = seenMessages[seenCount++];
        seen = SeenMessage();
        seen.message = message;
        seen.which = wParam;
        seen.styleThen = WindowStyle(window);
        if (message == WM_STYLECHANGING)
            seen.styles = *reinterpret_cast<STYLESTRUCT*>(lParam);
        else
            seen.position = *reinterpret_cast<WINDOWPOS*>(lParam);
    }
    return CallWindowProcA(padProcedure, window, message, wParam, lParam);
}

static void StartRecording(HWND window) {
    seenCount = 0;
    padProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProcedure)));
}

static void StopRecording(HWND window) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(padProcedure));
}

static int CountSeen(UINT message, WPARAM which) {
    int count = 0;
    for (int i = 0; i < seenCount; ++i)
        count += seenMessages[i].message == message &&
                         (message != WM_STYLECHANGING || seenMessages[i].which == which)
                     ? 1
                     : 0;
    return count;
}

struct PickRow {
    LONG index;
    LONG answer;
};

TEST(RepeatedOrInvalidPicksTouchNothing) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    const LONG pad = OpenPadAt(AwayFromEdges, WS_POPUP | WS_THICKFRAME);
    HWND window = PadWindow(pad);
    const PickRow picks[] = {{1, 0}, {0, 0}, {5, 0}, {-1, 0}, {3, 1}, {3, 0},
                             {0, 0}, {4, 1}, {4, 0}, {-1, 0}, {1, 1}, {1, 0}};
    int step = 0;
    for (const PickRow& p : picks) {
        SetCase("step %d: pick %ld", step++, p.index);
        const DWORD styleBefore = WindowStyle(window);
        const RECT outerBefore = WindowOuter(window);
        StartRecording(window);
        CHECK_EQ(p.answer, plugin.menuClick(p.index, window));
        StopRecording(window);
        if (p.answer == 0) {
            CHECK_EQ(styleBefore, WindowStyle(window));
            CHECK_RECT(outerBefore, WindowOuter(window));
            CHECK_EQ(0, seenCount);
        } else {
            CHECK_EQ(StyleBits[p.index], WindowStyle(window) & FrameBits);
        }
    }
    ClosePad(pad);
    CHECK_EQ(1, plugin.endPlugin());
    UnloadPlugin(&plugin);
}

// The masks as documented for each style: AND, then OR.
static const DWORD StyleAnd[] = {0, 0xFF3FFFFF, 0xFF7BFFFF, 0xFFBBFFFF, 0xFF3BFFFF};
static const DWORD StyleOr[] = {0, 0x00040000, 0x00400000, 0x00800000, 0};

TEST(OnlyTheFrameBitsChange) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    const DWORD others = WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    const DWORD exStyle = WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT;
    const LONG pad = OpenPadAt(AwayFromEdges, WS_POPUP | WS_THICKFRAME | others, exStyle);
    HWND window = PadWindow(pad);
    CHECK(WindowStyle(window) & WS_VISIBLE);
    const LONG sequence[] = {2, 3, 4, 1, 3, 2, 1};
    for (LONG style : sequence) {
        SetCase("pick %ld", style);
        const DWORD before = WindowStyle(window);
        StartRecording(window);
        CHECK_EQ(1, plugin.menuClick(style, window));
        StopRecording(window);
        CHECK_EQ((before & StyleAnd[style]) | StyleOr[style], WindowStyle(window));
        // Wine keeps WS_EX_WINDOWEDGE in step with the frame by itself.
        const DWORD exNow = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
        CHECK_EQ(exStyle, exNow & ~WS_EX_WINDOWEDGE);
        CHECK_EQ(0, CountSeen(WM_STYLECHANGING, GWL_EXSTYLE));
    }
    ClosePad(pad);
    CHECK_EQ(1, plugin.endPlugin());
    UnloadPlugin(&plugin);
}

// The flags SetWindowPos may not carry beyond SWP_NOZORDER | SWP_FRAMECHANGED.
constexpr UINT ForeignFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE |
                              SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_NOCOPYBITS | SWP_NOOWNERZORDER |
                              SWP_NOSENDCHANGING | SWP_DEFERERASE | SWP_ASYNCWINDOWPOS;

// The place of a window among the top-level windows, 0 on top.
static int ZIndex(HWND window) {
    int index = 0;
    for (HWND w = GetTopWindow(NULL); w != NULL && w != window; w = GetWindow(w, GW_HWNDNEXT))
        ++index;
    return index;
}

TEST(OneStyleChangeThenOneMoveWithoutZOrderChange) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    // Three overlapping pads; the pick goes to the middle one.
    const LONG pads[] = {OpenPadAt({280, 180, 480, 330}, WS_POPUP | WS_THICKFRAME),
                         OpenPadAt(AwayFromEdges, WS_POPUP | WS_THICKFRAME),
                         OpenPadAt({320, 220, 520, 370}, WS_POPUP | WS_THICKFRAME)};
    HWND window = PadWindow(pads[1]);
    HWND first = PadWindow(pads[0]);
    HWND last = PadWindow(pads[2]);
    const bool firstAboveLast = ZIndex(first) < ZIndex(last);
    CHECK(ZIndex(window) > 0 && GetActiveWindow() != window);
    const DWORD styleBefore = WindowStyle(window);
    const RECT client = WindowClientOnScreen(window);
    RECT expected = client;
    AdjustWindowRectEx(&expected, WS_POPUP, FALSE, 0);

    StartRecording(window);
    CHECK_EQ(1, plugin.menuClick(4, window));
    StopRecording(window);
    PumpMessages();

    CHECK_EQ(1, CountSeen(WM_STYLECHANGING, GWL_STYLE));
    CHECK_EQ(0, CountSeen(WM_STYLECHANGING, GWL_EXSTYLE));
    CHECK_EQ(1, CountSeen(WM_WINDOWPOSCHANGING, 0));
    CHECK_EQ(2, seenCount);
    const SeenMessage& styleChange = seenMessages[0];
    const SeenMessage& move = seenMessages[1];
    CHECK_EQ(WM_STYLECHANGING, styleChange.message);
    CHECK_EQ(styleBefore, styleChange.styles.styleOld);
    CHECK_EQ(styleBefore & ~WS_THICKFRAME, styleChange.styles.styleNew);
    CHECK_EQ(WM_WINDOWPOSCHANGING, move.message);
    // The style is in place before the move.
    CHECK_EQ(styleBefore & ~WS_THICKFRAME, move.styleThen);
    CHECK_EQ(SWP_NOZORDER | SWP_FRAMECHANGED,
             move.position.flags & (SWP_NOZORDER | SWP_FRAMECHANGED));
    CHECK_EQ(0, move.position.flags & ForeignFlags);
    CHECK_RECT(expected, (RECT{move.position.x, move.position.y, move.position.x + move.position.cx,
                               move.position.y + move.position.cy}));
    CHECK_RECT(expected, WindowOuter(window));
    CHECK_RECT(client, WindowClientOnScreen(window));
    // The move asks for no new place in the z-order (SWP_NOZORDER above). It
    // carries no SWP_NOACTIVATE either, so it activates the pad, and Wine
    // raises an activated window: the pad ends active and on top, the other
    // pads keep their order.
    CHECK(GetActiveWindow() == window);
    CHECK_EQ(0, ZIndex(window));
    CHECK_EQ(firstAboveLast, ZIndex(first) < ZIndex(last));
    CloseAllPads();
    CHECK_EQ(1, plugin.endPlugin());
    UnloadPlugin(&plugin);
}

// A window the host has just closed: the style read gives 0, so the frame
// bits differ for styles 1 to 3 and the answer follows the rule.
TEST(DestroyedWindowIsAnsweredByTheRule) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    const LONG pad = OpenPadAt(AwayFromEdges, WS_POPUP | WS_THICKFRAME);
    HWND gone = PadWindow(pad);
    ClosePad(pad);
    CHECK(!IsWindow(gone));
    const PickRow picks[] = {{1, 1}, {2, 1}, {3, 1}, {4, 0}};
    for (const PickRow& p : picks) {
        SetCase("pick %ld", p.index);
        ResetHostCallLog();
        CHECK_EQ(p.answer, plugin.menuClick(p.index, gone));
        // Only a pick that restyled asks the host whose window it was.
        CHECK_EQ(p.answer, CountHostCalls(QueryPadId));
        CHECK(!IsWindow(gone));
    }
    SetCase("end");
    CHECK_EQ(1, plugin.endPlugin());
    UnloadPlugin(&plugin);
}
