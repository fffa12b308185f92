// Restyling on a model of Windows 10 and 11, whose window rectangle counts
// invisible resize borders: the edge rules run on what the user sees, the
// content stays where it was, and hosts of every DPI awareness get the same
// result in their own pixels. The facts of the model are in fake_windows.h,
// each with its source.
#include "core_fixture.h"
#include "fake_windows.h"
#include "frame_style.h"
#include "style_persistence.h"

namespace {

class FrameVisibleTest : public CoreTest {};

void UseMonitor(const RECT& screen) {
    const FakeMonitor monitor = {screen, screen};
    SetFakeMonitors(&monitor, 1);
}

const RECT FullHd = {0, 0, 1920, 1080};

struct VisibleCase {
    const char* label;
    DWORD oldFrame; // frame bits before the pick
    RECT outer;     // the window rectangle before, invisible borders included
    int pick;
    RECT expectedOuter, expectedVisible;
};

// On one 1920x1080 monitor at 96 DPI, sizing frame 8 px with 7 invisible.
// The first two are the cases the plug-in used to get wrong: reading the
// window rectangle, the frameless pad given the standard frame ended at
// (1104,564)-(1920,1080), 7 px short of both edges with its content moved 8
// px up and left; the standard pad visibly flush with the corner, given no
// frame, ended at (1143,603)-(1927,1087), 7 columns and rows past the edges.
const VisibleCase FullHdCases[] = {
    {"frameless in the bottom-right corner given the standard frame",
     0,
     {1120, 580, 1920, 1080},
     1,
     {1112, 572, 1928, 1088},
     {1119, 572, 1921, 1081}},
    {"standard, visibly flush with the bottom-right corner, given no frame",
     FakeSizingFrame,
     {1127, 587, 1927, 1087},
     4,
     {1135, 595, 1919, 1079},
     {1135, 595, 1919, 1079}},
    // The four edges, both ways. Visibly the frame changes by 2 px in width
    // and 9 in height (1 px a side left, right and bottom, 8 on top), under
    // the threshold: no edge moves the pad, its content stays.
    {"frameless on the left edge given the standard frame",
     0,
     {0, 300, 400, 600},
     1,
     {-8, 292, 408, 608},
     {-1, 292, 401, 601}},
    {"frameless on the top edge given the standard frame",
     0,
     {500, 0, 900, 300},
     1,
     {492, -8, 908, 308},
     {499, -8, 901, 301}},
    {"frameless on the right edge given the standard frame",
     0,
     {1520, 300, 1920, 600},
     1,
     {1512, 292, 1928, 608},
     {1519, 292, 1921, 601}},
    {"frameless on the bottom edge given the standard frame",
     0,
     {500, 780, 900, 1080},
     1,
     {492, 772, 908, 1088},
     {499, 772, 901, 1081}},
    {"standard visibly on the left edge given no frame",
     FakeSizingFrame,
     {-7, 300, 393, 600},
     4,
     {1, 308, 385, 592},
     {1, 308, 385, 592}},
    {"standard on the top edge given no frame",
     FakeSizingFrame,
     {500, 0, 900, 300},
     4,
     {508, 8, 892, 292},
     {508, 8, 892, 292}},
    {"standard visibly on the right edge given no frame",
     FakeSizingFrame,
     {1527, 300, 1927, 600},
     4,
     {1535, 308, 1919, 592},
     {1535, 308, 1919, 592}},
    {"standard visibly on the bottom edge given no frame",
     FakeSizingFrame,
     {500, 787, 900, 1087},
     4,
     {508, 795, 892, 1079},
     {508, 795, 892, 1079}},
};

void RunVisibleCases(int awareness, int scale) {
    for (const VisibleCase& c : FullHdCases) {
        SCOPED_TRACE(c.label);
        DestroyAllFakeWindows();
        UseFakeWindows10(awareness, scale);
        UseMonitor(FullHd);
        HWND window = MakeFakeWindow(FakePopup | c.oldFrame, 0, c.outer);
        const RECT client = FakeClientOnScreen(window);
        ASSERT_EQ(1, ApplyFrameStyle(c.pick, window, RestyleForPick));
        EXPECT_TRUE(SameRectangle(c.expectedOuter, FakeOuter(window)));
        EXPECT_TRUE(SameRectangle(c.expectedVisible, FakeVisibleOuter(window)));
        EXPECT_TRUE(SameRectangle(client, FakeClientOnScreen(window))) << "the content moved";
        EXPECT_EQ(0, fakeFrameBoundsHeld) << "dwmapi left loaded";
    }
}

// A host that is per-monitor aware works in physical pixels; at 100 % the
// host that is not aware sees the same pixels.
TEST_F(FrameVisibleTest, TheEdgeRulesRunOnTheVisibleRectangle) {
    for (int awareness : {2, 0}) {
        SCOPED_TRACE(awareness == 2 ? "per-monitor aware host" : "host not DPI aware, 100 %");
        RunVisibleCases(awareness, 100);
    }
}

// At 150 % a host that is not DPI aware works in virtualised 96-DPI pixels
// while the frame bounds come in physical ones ("DwmGetWindowAttribute":
// DWMWA_EXTENDED_FRAME_BOUNDS is not adjusted for DPI): converted, they give
// the results of 100 %. A system-aware host is virtualised the same way on a
// monitor of another scale; so is one on a system without the awareness
// functions.
TEST_F(FrameVisibleTest, AHostNotPerMonitorAwareGetsThePhysicalBoundsConverted) {
    for (int awareness : {0, 1, -1}) {
        SCOPED_TRACE("awareness " + std::to_string(awareness) + " at 150 %");
        RunVisibleCases(awareness, 150);
    }
}

// The same pads as they were before, on a system that gives no frame bounds:
// Wine, whose dwmapi answers E_NOTIMPL, or one without dwmapi. The window
// rectangle is then all the rules see, and they place the pads as they
// always did.
TEST_F(FrameVisibleTest, WithoutFrameBoundsTheWindowRectangleCounts) {
    const RECT expected[] = {{1104, 564, 1920, 1080}, {1143, 603, 1927, 1087}};
    for (int i = 0; i < 2; ++i) {
        const VisibleCase& c = FullHdCases[i];
        SCOPED_TRACE(c.label);
        DestroyAllFakeWindows();
        UseFakeWindows10(0, 100);
        fakeSystem.frameBounds = false;
        UseMonitor(FullHd);
        HWND window = MakeFakeWindow(FakePopup | c.oldFrame, 0, c.outer);
        ASSERT_EQ(1, ApplyFrameStyle(c.pick, window, RestyleForPick));
        EXPECT_TRUE(SameRectangle(expected[i], FakeOuter(window)));
    }
}

// A frame whose visible part changes by more than 15 px still brings in the
// edges, on the visible rectangles: at 200 % on a per-monitor aware host the
// sizing frame is 16 px with 14 invisible, so the visible height changes by
// 18 (16 on top, 2 at the bottom) and the width by 4.
TEST_F(FrameVisibleTest, TheThresholdAndTheCorrectionsSeeTheVisibleSizes) {
    struct Case {
        const char* label;
        DWORD oldFrame;
        RECT outer;
        int pick;
        RECT expectedVisible;
    } cases[] = {
        // Rule 2 on the visible rectangles: the half-step of 18 is 9, while
        // the visible frame grows by 16 on top and 2 at the bottom, so the
        // bottom ends 7 px short of the edge, as for any frame thicker on one
        // side.
        {"frameless on the bottom edge given the standard frame",
         0,
         {500, 780, 900, 1080},
         1,
         {498, 755, 902, 1073}},
        // Rule 1: the top goes to the screen edge.
        {"frameless on the top edge given the standard frame",
         0,
         {500, 0, 900, 300},
         1,
         {498, 0, 902, 318}},
        // Neither: the content stays.
        {"frameless away from the edges given the standard frame",
         0,
         {500, 300, 900, 600},
         1,
         {498, 284, 902, 602}},
        {"standard visibly on the bottom edge given no frame",
         FakeSizingFrame,
         {500, 786, 900, 1094},
         4,
         {516, 811, 884, 1087}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DestroyAllFakeWindows();
        UseFakeWindows10(2, 200);
        UseMonitor(FullHd);
        HWND window = MakeFakeWindow(FakePopup | c.oldFrame, 0, c.outer);
        ASSERT_EQ(1, ApplyFrameStyle(c.pick, window, RestyleForPick));
        EXPECT_TRUE(SameRectangle(c.expectedVisible, FakeVisibleOuter(window)));
    }
}

// Every change of frame away from the edges keeps the content where it was,
// and moves the window once where the new frame has no invisible part, twice
// at most where it has.
TEST_F(FrameVisibleTest, EveryChangeOfFrameKeepsTheContent) {
    for (int scale : {100, 150}) {
        for (int from = 1; from <= 4; ++from) {
            for (int to = 1; to <= 4; ++to) {
                if (from == to)
                    continue;
                SCOPED_TRACE(std::to_string(scale) + " %, from " + std::to_string(from) + " to " +
                             std::to_string(to));
                DestroyAllFakeWindows();
                UseFakeWindows10(0, scale);
                UseMonitor(FullHd);
                HWND window =
                    MakeFakeWindow(FakePopup | FakeFrameBits(from), 0, {600, 300, 1000, 700});
                const RECT client = FakeClientOnScreen(window);
                fakeWindowChanges = 0;
                ASSERT_EQ(1, ApplyFrameStyle(to, window, RestyleForPick));
                EXPECT_TRUE(SameRectangle(client, FakeClientOnScreen(window)));
                // One style change and one move: away from the edges the
                // visible rectangle needs no correction.
                EXPECT_EQ(2, fakeWindowChanges);
                EXPECT_EQ(0, fakeFrameBoundsHeld);
            }
        }
    }
}

// In the corner the second move is what puts the visible frame in place.
TEST_F(FrameVisibleTest, TheInvisibleBordersOfTheNewFrameCostOneMoreMove) {
    UseFakeWindows10(0, 100);
    UseMonitor(FullHd);
    HWND window = MakeFakeWindow(FakePopup, 0, {1120, 580, 1920, 1080});
    fakeWindowChanges = 0;
    ASSERT_EQ(1, ApplyFrameStyle(1, window, RestyleForPick));
    EXPECT_EQ(3, fakeWindowChanges) << "style, move with the new frame, move to the visible place";
    fakeWindowChanges = 0;
    ASSERT_EQ(1, ApplyFrameStyle(4, window, RestyleForPick));
    EXPECT_EQ(2, fakeWindowChanges) << "no frame has no invisible part";
    EXPECT_TRUE(SameRectangle({1120, 580, 1920, 1080}, FakeOuter(window)));
}

// A per-monitor aware host's window on a monitor at 150 % has a 12 px sizing
// frame, while AdjustWindowRectEx answers 8 for the system DPI: the frame is
// worked out for the window's DPI, so the content stays.
TEST_F(FrameVisibleTest, APerMonitorAwareHostGetsFramesForTheWindowsDpi) {
    UseFakeWindows10(2, 150);
    UseMonitor(FullHd);
    const int picks[] = {1, 2, 4, 3, 1, 4, 2, 1};
    HWND window = MakeFakeWindow(FakePopup, 0, {600, 300, 1000, 700});
    const RECT client = FakeClientOnScreen(window);
    for (int pick : picks) {
        SCOPED_TRACE(pick);
        ASSERT_EQ(1, ApplyFrameStyle(pick, window, RestyleForPick));
        EXPECT_TRUE(SameRectangle(client, FakeClientOnScreen(window)));
    }
    EXPECT_EQ(12, FakeClientOnScreen(window).left - FakeOuter(window).left);
}

// The restore rectangle of a maximised pad on a per-monitor aware host moves
// by the frames of its DPI too.
TEST_F(FrameVisibleTest, TheRestoreRectangleMovesByTheFramesOfTheWindowsDpi) {
    UseFakeWindows10(2, 150);
    UseMonitor(FullHd);
    HWND window = MakeFakeWindow(FakePopup | FakeSizingFrame | WS_VISIBLE | WS_MAXIMIZE, 0,
                                 {-12, -12, 1932, 1092});
    SetFakeRestoreRect(window, {600, 300, 1000, 700});
    ASSERT_EQ(1, ApplyFrameStyle(4, window, RestyleForPick));
    EXPECT_TRUE(SameRectangle({612, 312, 988, 688}, FakeRestoreRect(window)));
}

// Each restyle holds the frame bounds for itself, also when the host
// restyles another pad from inside its window calls, and the last release
// frees their library; a restyle that changes nothing loads nothing.
TEST_F(FrameVisibleTest, EveryRestyleFreesWhatItLoaded) {
    UseFakeWindows10(0, 100);
    UseMonitor(FullHd);
    HWND pad = MakeFakeWindow(FakePopup, 0, {1120, 580, 1920, 1080});
    static HWND other;
    other = MakeFakeWindow(FakePopup, 0, {100, 100, 300, 300});
    static int heldInside;
    heldInside = -1;
    fakeWindowProcedure = [](HWND window, FakeMessage message) {
        if (window == other || message != FakePosChanged || heldInside >= 0)
            return;
        ApplyFrameStyle(1, other, RestyleInBackground);
        heldInside = fakeFrameBoundsHeld;
    };
    ASSERT_EQ(1, ApplyFrameStyle(1, pad, RestyleForPick));
    fakeWindowProcedure = nullptr;
    EXPECT_EQ(1, heldInside) << "the outer restyle still holds them";
    EXPECT_EQ(0, fakeFrameBoundsHeld);
    EXPECT_EQ(1, fakeFrameBoundsLoads) << "the restyle inside shares the outer one's load";
    EXPECT_TRUE(SameRectangle({1112, 572, 1928, 1088}, FakeOuter(pad)));
    EXPECT_TRUE(SameRectangle({92, 92, 308, 308}, FakeOuter(other)));
    EXPECT_EQ(0, ApplyFrameStyle(1, pad, RestyleForPick));
    EXPECT_EQ(1, fakeFrameBoundsLoads);
    ASSERT_EQ(1, ApplyFrameStyle(4, pad, RestyleForPick));
    EXPECT_EQ(2, fakeFrameBoundsLoads);
    EXPECT_EQ(0, fakeFrameBoundsHeld);
}

// Begin and End load the library once for all the pads they restyle, and
// free it before they answer.
TEST_F(FrameVisibleTest, BeginAndEndLoadTheFrameBoundsOnce) {
    UseFakeWindows10(0, 100);
    for (LONG slot = 0; slot < 3; ++slot)
        OpenFakePadInSlot(7 + slot, slot, 1);
    StartWithFile("[GeneralSetting]\nDataCnt=3\n[PadStyle]\nPad00000=7\nStyle00000=4\n"
                  "Pad00001=8\nStyle00001=2\nPad00002=9\nStyle00002=3\n");
    ASSERT_EQ(1, BeginPadStyles());
    EXPECT_EQ("7:4 8:2 9:3", FakeFramesText());
    EXPECT_EQ(1, fakeFrameBoundsLoads);
    EXPECT_EQ(0, fakeFrameBoundsHeld);
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ("7:1 8:1 9:1", FakeFramesText());
    EXPECT_EQ(2, fakeFrameBoundsLoads);
    EXPECT_EQ(0, fakeFrameBoundsHeld);
}

} // namespace
