// Restyling on the desktops people have, through the core's window calls on
// fake windows: several monitors, menu bars, maximised and minimised pads,
// a work area that starts beside a taskbar.
#include "core_fixture.h"
#include "fake_windows.h"
#include "frame_style.h"
#include "placement_examples.h"

namespace {

class FrameDesktopTest : public CoreTest {};

RECT ToRect(const ExampleRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

DWORD BitsOf(ExampleFrame frame) {
    return frame == SizingFrame ? FakeSizingFrame : frame == ThinLineFrame ? FakeBorder : 0;
}

const FakeMonitor FourMonitors[] = {
    {ToRect(Primary), ToRect(Primary)},
    {ToRect(LeftOfPrimary), ToRect(LeftOfPrimary)},
    {ToRect(RightOfPrimary), ToRect(RightOfPrimary)},
    {ToRect(AbovePrimary), ToRect(AbovePrimary)},
};

void RunExamples(const PlacementExample* examples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const PlacementExample& e = examples[i];
        if (e.oldFrame == TitledSizingFrame)
            continue; // the fake windows draw no title bar
        SCOPED_TRACE(e.label);
        fakeSizingFrame = e.sizingFrame;
        HWND window = MakeFakeWindow(FakePopup | BitsOf(e.oldFrame), 0, ToRect(e.oldOuter));
        ASSERT_EQ(1, ApplyFrameStyle(e.pick, window, RestyleForPick));
        EXPECT_TRUE(SameRectangle(ToRect(e.expected), FakeOuter(window)));
    }
}

TEST_F(FrameDesktopTest, TheExamplesOfOneMonitor) {
    RunExamples(OneMonitorExamples, sizeof OneMonitorExamples / sizeof OneMonitorExamples[0]);
}

TEST_F(FrameDesktopTest, TheExamplesOfFourMonitors) {
    SetFakeMonitors(FourMonitors, 4);
    RunExamples(FourMonitorExamples, sizeof FourMonitorExamples / sizeof FourMonitorExamples[0]);
}

// Menu bars of one and of three rows: after every pick the client area is
// at the same pixels, whatever the frames before and after.
TEST_F(FrameDesktopTest, AMenuBarKeepsTheClientAreaPickAfterPick) {
    fakeSizingFrame = 9;
    const int picks[] = {4, 1, 3, 2, 4, 2, 1, 3, 1, 4, 1};
    for (LONG menuBar : {19, 55}) {
        SCOPED_TRACE(menuBar);
        HWND window = MakeFakeWindow(FakePopup | FakeSizingFrame, 0, {300, 200, 500, 400});
        SetFakeMenuBar(window, menuBar);
        const RECT client = FakeClientOnScreen(window);
        for (int pick : picks) {
            SCOPED_TRACE(pick);
            EXPECT_EQ(1, ApplyFrameStyle(pick, window, RestyleForPick));
            EXPECT_TRUE(SameRectangle(client, FakeClientOnScreen(window)));
            EXPECT_EQ(client.top - menuBar - FakeFrameThickness(FakeStyle(window)),
                      FakeOuter(window).top);
        }
    }
}

// Without a menu the rows above the client area are not looked at.
TEST_F(FrameDesktopTest, WithoutAMenuTheFrameAloneCounts) {
    HWND window = MakeFakeWindow(FakePopup | FakeSizingFrame, 0, {300, 200, 500, 400});
    ASSERT_EQ(1, ApplyFrameStyle(4, window, RestyleForPick));
    EXPECT_TRUE(SameRectangle({304, 204, 496, 396}, FakeOuter(window)));
}

struct StateCase {
    const char* label;
    DWORD state; // WS_MAXIMIZE or WS_MINIMIZE, with WS_VISIBLE unless hidden
    bool restoresMaximised;
    RECT outer; // maximised or minimised
    RECT normal, expectedNormal;
    RECT expectedOuter;
    UINT expectedShow;
};

// Sizing frame 9 px to none. The restore rectangles follow the rules of a
// normal pad on the monitor they are on; the maximised pad keeps its client
// area on the whole monitor, the minimised one stays where it is.
const StateCase StateCases[] = {
    {"maximised on the primary, restore rectangle away from the edges",
     WS_VISIBLE | WS_MAXIMIZE,
     false,
     {-9, -9, 1033, 777},
     {300, 200, 500, 350},
     {309, 209, 491, 341},
     {0, 0, 1024, 768},
     SW_SHOWMAXIMIZED},
    {"maximised on the left monitor, restored on its left edge",
     WS_VISIBLE | WS_MAXIMIZE,
     false,
     {-809, -9, 9, 609},
     {-800, 100, -600, 200},
     {-800, 109, -618, 191},
     {-800, 0, 0, 600},
     SW_SHOWMAXIMIZED},
    {"minimised under Wine's way, restored on the left monitor",
     WS_VISIBLE | WS_MINIMIZE,
     false,
     {0, 744, 160, 768},
     {-500, 240, -300, 360},
     {-491, 249, -309, 351},
     {0, 744, 160, 768},
     SW_SHOWMINNOACTIVE},
    {"minimised parked off screen, restored on the primary's left edge",
     WS_VISIBLE | WS_MINIMIZE,
     false,
     {-32000, -32000, -31840, -31976},
     {0, 100, 200, 200},
     {0, 109, 182, 191},
     {-32000, -32000, -31840, -31976},
     SW_SHOWMINNOACTIVE},
    // The flag that makes it restore maximised holds only with this command.
    {"minimised from maximised",
     WS_VISIBLE | WS_MINIMIZE,
     true,
     {-32000, -32000, -31840, -31976},
     {300, 200, 500, 350},
     {309, 209, 491, 341},
     {-32000, -32000, -31840, -31976},
     SW_SHOWMINIMIZED},
    // Hidden by the host: the new restore place is set without showing it.
    {"hidden while maximised",
     WS_MAXIMIZE,
     false,
     {-9, -9, 1033, 777},
     {300, 200, 500, 350},
     {309, 209, 491, 341},
     {0, 0, 1024, 768},
     SW_HIDE},
    {"hidden while minimised",
     WS_MINIMIZE,
     false,
     {0, 744, 160, 768},
     {-500, 240, -300, 360},
     {-491, 249, -309, 351},
     {0, 744, 160, 768},
     SW_HIDE},
};

TEST_F(FrameDesktopTest, MaximisedAndMinimisedPadsKeepTheirState) {
    fakeSizingFrame = 9;
    for (const StateCase& c : StateCases) {
        SCOPED_TRACE(c.label);
        SetFakeMonitors(FourMonitors, 4);
        HWND window = MakeFakeWindow(FakePopup | FakeSizingFrame | c.state, 0, c.outer);
        SetFakeRestoreRect(window, c.normal);
        if (c.restoresMaximised)
            SetFakeRestoresMaximised(window);
        ASSERT_EQ(1, ApplyFrameStyle(4, window, RestyleForPick));
        EXPECT_EQ(FakePopup | c.state, FakeStyle(window));
        EXPECT_TRUE(SameRectangle(c.expectedOuter, FakeOuter(window)));
        EXPECT_TRUE(SameRectangle(c.expectedNormal, FakeRestoreRect(window)));
        EXPECT_EQ(c.expectedShow, FakeLastShowCommand(window));
        // Back to the standard frame: the restore rectangle comes back too.
        ASSERT_EQ(1, ApplyFrameStyle(1, window, RestyleForPick));
        EXPECT_TRUE(SameRectangle(c.outer, FakeOuter(window)));
        EXPECT_TRUE(SameRectangle(c.normal, FakeRestoreRect(window)));
    }
}

struct WorkAreaCase {
    const char* label;
    RECT work;
    DWORD exStyle;
    RECT normal, expectedNormal; // screen coordinates
};

// A taskbar moves the work area, and with it the origin of the restore
// rectangle's workspace coordinates; the edge rules are the screen's.
const WorkAreaCase WorkAreaCases[] = {
    {"taskbar on the left", {40, 0, 1024, 768}, 0, {40, 100, 240, 200}, {49, 109, 231, 191}},
    {"taskbar on top", {0, 30, 1024, 768}, 0, {300, 30, 500, 130}, {309, 39, 491, 121}},
    {"taskbar on the left, a tool window",
     {40, 0, 1024, 768},
     WS_EX_TOOLWINDOW,
     {0, 100, 200, 200},
     {0, 109, 182, 191}},
    {"taskbar at the bottom", {0, 0, 1024, 728}, 0, {0, 100, 200, 200}, {0, 109, 182, 191}},
    // The far edge: the shift into workspace coordinates and back moves both
    // sides, so the restore place keeps to the right edge of the screen.
    {"taskbar on the left, restore place on the right edge",
     {40, 0, 1024, 768},
     0,
     {824, 100, 1024, 200},
     {842, 109, 1024, 191}},
};

TEST_F(FrameDesktopTest, TheRestoreRectangleIsReadInWorkspaceCoordinates) {
    fakeSizingFrame = 9;
    for (const WorkAreaCase& c : WorkAreaCases) {
        SCOPED_TRACE(c.label);
        const FakeMonitor monitor = {{0, 0, 1024, 768}, c.work};
        SetFakeMonitors(&monitor, 1);
        HWND window =
            MakeFakeWindow(FakePopup | FakeSizingFrame | WS_MAXIMIZE, c.exStyle,
                           {c.work.left - 9, c.work.top - 9, c.work.right + 9, c.work.bottom + 9});
        SetFakeRestoreRect(window, c.normal);
        ASSERT_EQ(1, ApplyFrameStyle(4, window, RestyleForPick));
        EXPECT_TRUE(SameRectangle(c.expectedNormal, FakeRestoreRect(window)));
    }
}

} // namespace

namespace {

class SnappedPadTest : public CoreTest {};

// A pad snapped to the right half of the screen, sizing frame 9 px, given no
// frame and the standard one back: each pick moves its restore rectangle as
// a normal pad's, so unsnapped it shows its content where it was before the
// snap; the pad stays where the edge rules put it, snapped. In the background
// it is not activated.
TEST_F(SnappedPadTest, ASnappedPadKeepsARestoreRectangleForItsNewFrame) {
    fakeSizingFrame = 9;
    for (RestyleCause cause : {RestyleForPick, RestyleInBackground}) {
        SCOPED_TRACE(cause == RestyleForPick ? "a pick" : "in the background");
        HWND window =
            MakeFakeWindow(FakePopup | FakeSizingFrame | WS_VISIBLE, 0, {512, 0, 1024, 768});
        SetFakeSnapped(window, {100, 100, 500, 400});
        ASSERT_EQ(1, ApplyFrameStyle(4, window, cause));
        EXPECT_TRUE(FakeSnapped(window));
        EXPECT_TRUE(SameRectangle({109, 109, 491, 391}, FakeRestoreRect(window)));
        EXPECT_TRUE(SameRectangle({530, 9, 1024, 759}, FakeOuter(window)));
        EXPECT_EQ(cause == RestyleForPick ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE,
                  FakeLastShowCommand(window));
        ASSERT_EQ(1, ApplyFrameStyle(1, window, cause));
        EXPECT_TRUE(SameRectangle({100, 100, 500, 400}, FakeRestoreRect(window)));
        EXPECT_TRUE(SameRectangle({512, 0, 1024, 768}, FakeOuter(window)));
    }
}

// A pad whose restore rectangle is its window rectangle is not snapped: its
// placement is left alone.
TEST_F(SnappedPadTest, APadThatIsNotSnappedKeepsItsPlacementAlone) {
    HWND window = MakeFakeWindow(FakePopup | FakeSizingFrame | WS_VISIBLE, 0, {512, 0, 1024, 768});
    ASSERT_EQ(1, ApplyFrameStyle(4, window, RestyleForPick));
    EXPECT_EQ(0u, FakeLastShowCommand(window));
}

} // namespace
