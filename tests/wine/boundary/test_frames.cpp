// Frame changes on real pad windows, reached as the host reaches them: a pick
// through VQXMenuClick after VQXBeginPlugin. The client area keeps its place;
// a size change of more than 15 pixels brings in the screen edges the window
// touched or crossed. Desktop 1024x768; sizing frames set per row.
#include "placement_pads.h"

static DWORD WindowStyle(HWND window) {
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

static DWORD FrameBitsOf(HWND window) {
    return WindowStyle(window) & AllFrameBits;
}

static const RECT AwayFromEdges = {300, 200, 500, 350};

TEST(EdgeCasesAsATable) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    RunPlacementExamples(plugin, OneMonitorExamples,
                         sizeof OneMonitorExamples / sizeof OneMonitorExamples[0]);
    CHECK_EQ(1, plugin.endPlugin());
    UnloadPlugin(&plugin);
}

// What a real window with this style shows around its client area: the
// expected frames are measured, never computed the way the plug-in does.
static RECT ReferenceInsets(DWORD style, DWORD exStyle) {
    const LONG pad = OpenPadAt({600, 400, 800, 550}, style, exStyle);
    const RECT insets = MeasuredInsets(PadWindow(pad));
    ClosePad(pad);
    return insets;
}

static RECT Inflated(const RECT& client, const RECT& insets) {
    return {client.left - insets.left, client.top - insets.top, client.right + insets.right,
            client.bottom + insets.bottom};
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
            const RECT insets = ReferenceInsets(WS_POPUP | FrameBitsOfStyle[to], 0);
            const LONG pad = OpenPadAt(AwayFromEdges, WS_POPUP | FrameBitsOfStyle[from]);
            HWND window = PadWindow(pad);
            const RECT client = WindowClientOnScreen(window);
            CHECK_EQ(1, plugin.menuClick(to, window));
            CHECK_EQ(FrameBitsOfStyle[to], FrameBitsOf(window));
            CHECK_RECT(client, WindowClientOnScreen(window));
            CHECK_RECT(Inflated(client, insets), WindowOuter(window));
            ClosePad(pad);
        }
    }
    RestoreSizingFrame();
    CHECK_EQ(1, plugin.endPlugin());
    UnloadPlugin(&plugin);
}

// Extended styles that add an edge of their own, with each frame: the edge
// stays around the client area, which keeps its place and size. The expected
// edges are those of a real window with the picked frame and the same
// extended style.
static const DWORD EdgeExStyles[] = {WS_EX_CLIENTEDGE, WS_EX_DLGMODALFRAME, WS_EX_STATICEDGE,
                                     WS_EX_TOOLWINDOW, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE};

TEST(ExtendedStyleEdgesStayAroundTheClientArea) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    CHECK(SetSizingFrameThickness(9));
    for (DWORD exStyle : EdgeExStyles) {
        for (LONG from = 1; from <= 4; ++from) {
            for (LONG to = 1; to <= 4; ++to) {
                if (from == to)
                    continue;
                SetCase("extended style 0x%lx, from %ld to %ld", exStyle, from, to);
                const RECT insets = ReferenceInsets(WS_POPUP | FrameBitsOfStyle[to], exStyle);
                const LONG pad =
                    OpenPadAt(AwayFromEdges, WS_POPUP | FrameBitsOfStyle[from], exStyle);
                HWND window = PadWindow(pad);
                const RECT client = WindowClientOnScreen(window);
                CHECK_EQ(1, plugin.menuClick(to, window));
                CHECK_RECT(client, WindowClientOnScreen(window));
                CHECK_RECT(Inflated(client, insets), WindowOuter(window));
                ClosePad(pad);
            }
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
            CHECK_EQ(FrameBitsOfStyle[p.index], FrameBitsOf(window));
        }
    }
    ClosePad(pad);
    CHECK_EQ(1, plugin.endPlugin());
    UnloadPlugin(&plugin);
}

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
        const StyleMask& mask = StyleMasks[style - 1];
        CHECK_EQ(style, mask.style);
        CHECK_EQ((before & mask.andMask) | mask.orMask, WindowStyle(window));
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
    // No frame: the outer rectangle is the client area.
    const RECT client = WindowClientOnScreen(window);
    const RECT expected = client;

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
    // The move asks for no new place in the z-order (SWP_NOZORDER above). A
    // pick restyles the pad whose menu the user opened, so the move carries
    // no SWP_NOACTIVATE: it activates that pad, and Wine raises an activated
    // window. The pad ends active and on top, the other pads keep their order.
    CHECK_WINE(GetActiveWindow() == window);
    CHECK_WINE(ZIndex(window) == 0);
    CHECK_EQ(firstAboveLast, ZIndex(first) < ZIndex(last));
    // End gives the pad its standard frame back in the background: the pad
    // the user has gone on to keeps the activation.
    SetActiveWindow(first);
    PumpMessages();
    CHECK(GetActiveWindow() == first);
    CHECK_EQ(1, plugin.endPlugin());
    PumpMessages();
    CHECK_EQ(WS_THICKFRAME, FrameBitsOf(window));
    CHECK(GetActiveWindow() == first);
    CHECK(GetFocus() == first);
    CloseAllPads();
    UnloadPlugin(&plugin);
}

// A window the host has just closed, and no window at all: not a window to
// restyle, so every pick answers 0 without asking the host, and End finds
// nothing recorded for it.
TEST(DestroyedOrNullWindowIsAnsweredZero) {
    char folder[MAX_PATH], path[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    snprintf(path, sizeof path, "%s\\gone.ini", folder);
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.setInitFile(path));
    CHECK_EQ(1, plugin.beginPlugin());
    const LONG pad = OpenPadAt(AwayFromEdges, WS_POPUP | WS_THICKFRAME);
    HWND gone = PadWindow(pad);
    ClosePad(pad);
    CHECK(!IsWindow(gone));
    const HWND windows[] = {gone, NULL};
    for (HWND window : windows) {
        for (LONG index = 1; index <= 4; ++index) {
            SetCase("%s window, pick %ld", window == NULL ? "null" : "destroyed", index);
            ResetHostCallLog();
            CHECK_EQ(0, plugin.menuClick(index, window));
            CHECK_EQ(0, HostCallCount());
        }
    }
    SetCase("end");
    CHECK_EQ(1, plugin.endPlugin());
    CHECK_EQ(0, GetPrivateProfileIntA("GeneralSetting", "DataCnt", -1, path));
    UnloadPlugin(&plugin);
}

// A live window that is not one of the host's pads, with a sizing frame:
// the host names no pad for it, so End could never give it its frame back,
// and a pick leaves it alone.
TEST(AWindowThatIsNoPadIsLeftAlone) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_THICKFRAME | WS_VISIBLE, 300, 200,
                                 200, 150, NULL, NULL, NULL, NULL);
    CHECK(other != NULL && PadIdOf(other) == 0);
    const DWORD style = WindowStyle(other);
    const RECT outer = WindowOuter(other);
    for (LONG index = 2; index <= 4; ++index) {
        SetCase("pick %ld", index);
        CHECK_EQ(0, plugin.menuClick(index, other));
        CHECK_EQ(style, WindowStyle(other));
        CHECK_RECT(outer, WindowOuter(other));
    }
    SetCase("end");
    CHECK_EQ(1, plugin.endPlugin());
    CHECK_EQ(style, WindowStyle(other));
    DestroyWindow(other);
    UnloadPlugin(&plugin);
}
