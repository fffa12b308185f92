// The frame masks and the placement of a restyled window, worked through on
// the geometry of real cases: a client area stays put, and the screen edges
// correct the position only when the outer size changes by more than 15.
#include "frame_rules.h"

#include <gtest/gtest.h>

#include "placement_examples.h"

namespace {

ScreenRect Screen(const ExampleRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

FrameInsets Insets(const ExampleRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// The example as the plug-in sees it: the old outer rectangle, the client
// area inside the old frame, the new frame around it.
ScreenRect Restyle(const PlacementExample& e, int32_t menuBarHeight = 0) {
    const ExampleRect oldFrame = ExampleInsets(e.oldFrame, e.sizingFrame);
    const ExampleRect newFrame = PickedInsets(e.pick, e.sizingFrame);
    const ScreenRect oldOuter = Screen(e.oldOuter);
    const ScreenRect client = {oldOuter.left + oldFrame.left,
                               oldOuter.top + oldFrame.top + menuBarHeight,
                               oldOuter.right - oldFrame.right, oldOuter.bottom - oldFrame.bottom};
    EXPECT_EQ(menuBarHeight, MenuBarHeight(oldOuter, client, Insets(oldFrame))) << e.label;
    const ScreenRect newOuter = OuterAroundClient(client, Insets(newFrame), menuBarHeight);
    const WindowPlacement p = PlaceRestyledWindow(
        oldOuter, newOuter, NeedsEdgeCorrection(oldOuter, newOuter), Screen(e.monitor));
    return {p.left, p.top, p.left + p.width, p.top + p.height};
}

void ExpectRect(const ExampleRect& expected, const ScreenRect& got, const char* label) {
    EXPECT_EQ(expected.left, got.left) << label;
    EXPECT_EQ(expected.top, got.top) << label;
    EXPECT_EQ(expected.right, got.right) << label;
    EXPECT_EQ(expected.bottom, got.bottom) << label;
}

TEST(PlaceRestyledWindow, KeepsClientAreaAndCorrectsAtScreenEdges) {
    for (const PlacementExample& e : OneMonitorExamples)
        ExpectRect(e.expected, Restyle(e), e.label);
}

TEST(PlaceRestyledWindow, TheEdgesAreThoseOfThePadsMonitor) {
    for (const PlacementExample& e : FourMonitorExamples)
        ExpectRect(e.expected, Restyle(e), e.label);
}

// Any monitor at 0,0 of the desktop's size is the one screen of before.
TEST(PlaceRestyledWindow, OneMonitorAtTheOriginIsTheScreen) {
    for (const PlacementExample& e : OneMonitorExamples) {
        EXPECT_EQ(0, e.monitor.left) << e.label;
        EXPECT_EQ(0, e.monitor.top) << e.label;
        EXPECT_EQ(1024, e.monitor.right) << e.label;
        EXPECT_EQ(768, e.monitor.bottom) << e.label;
    }
}

// A menu bar sits between the frame's top and the client area: it moves with
// the client area and keeps its height, one row or several, so every example
// ends where it ends without one.
TEST(PlaceRestyledWindow, AMenuBarLeavesTheExamplesAsTheyAre) {
    const int32_t menuBars[] = {19, 24, 28, 55};
    for (int32_t menuBar : menuBars) {
        for (const PlacementExample& e : OneMonitorExamples) {
            SCOPED_TRACE(menuBar);
            ExpectRect(e.expected, Restyle(e, menuBar), e.label);
        }
        for (const PlacementExample& e : FourMonitorExamples) {
            SCOPED_TRACE(menuBar);
            ExpectRect(e.expected, Restyle(e, menuBar), e.label);
        }
    }
}

struct MenuBarCase {
    const char* label;
    ScreenRect outer, client;
    FrameInsets frame;
    int32_t expected;
};

const MenuBarCase MenuBarCases[] = {
    {"no menu bar", {300, 200, 500, 350}, {303, 203, 497, 347}, {3, 3, 3, 3}, 0},
    {"one row", {300, 200, 500, 350}, {303, 222, 497, 347}, {3, 3, 3, 3}, 19},
    {"three rows", {300, 400, 500, 550}, {303, 458, 497, 547}, {3, 3, 3, 3}, 55},
    {"title bar and one row", {0, 0, 200, 150}, {4, 42, 196, 146}, {4, 23, 4, 4}, 19},
    {"a client area above the frame's line counts as none",
     {0, 0, 100, 100},
     {0, 0, 100, 100},
     {3, 3, 3, 3},
     0},
};

TEST(MenuBarHeight, IsWhatLiesBetweenFrameAndClientArea) {
    for (const MenuBarCase& c : MenuBarCases)
        EXPECT_EQ(c.expected, MenuBarHeight(c.outer, c.client, c.frame)) << c.label;
}

// Two picks with a menu bar back to the first frame give the first outer
// rectangle back, so nothing creeps.
TEST(PlaceRestyledWindow, PicksThereAndBackWithAMenuBarReturnToTheStart) {
    const FrameInsets sizing = {9, 9, 9, 9};
    const FrameInsets none = {0, 0, 0, 0};
    const ScreenRect monitor = {0, 0, 1024, 768};
    ScreenRect outer = {0, 100, 200, 300};
    for (int pick = 0; pick < 10; ++pick) {
        const FrameInsets& from = pick % 2 == 0 ? sizing : none;
        const FrameInsets& to = pick % 2 == 0 ? none : sizing;
        const ScreenRect client = {outer.left + from.left, outer.top + from.top + 19,
                                   outer.right - from.right, outer.bottom - from.bottom};
        ASSERT_EQ(19, MenuBarHeight(outer, client, from));
        const ScreenRect newOuter = OuterAroundClient(client, to, 19);
        const WindowPlacement p =
            PlaceRestyledWindow(outer, newOuter, NeedsEdgeCorrection(outer, newOuter), monitor);
        outer = {p.left, p.top, p.left + p.width, p.top + p.height};
        EXPECT_EQ(182, p.width - to.left - to.right) << "pick " << pick;
        EXPECT_EQ(200 - 18 - 19, p.height - to.top - to.bottom - 19) << "pick " << pick;
    }
    EXPECT_EQ(0, outer.left);
    EXPECT_EQ(100, outer.top);
    EXPECT_EQ(200, outer.right);
    EXPECT_EQ(300, outer.bottom);
}

// The restore rectangle follows the same examples as a normal pad.
TEST(RestyledRestoreRect, FollowsThePlacementExamples) {
    for (const PlacementExample& e : OneMonitorExamples) {
        const ScreenRect got = RestyledRestoreRect(
            Screen(e.oldOuter), Insets(ExampleInsets(e.oldFrame, e.sizingFrame)),
            Insets(PickedInsets(e.pick, e.sizingFrame)), Screen(e.monitor));
        ExpectRect(e.expected, got, e.label);
    }
    for (const PlacementExample& e : FourMonitorExamples) {
        const ScreenRect got = RestyledRestoreRect(
            Screen(e.oldOuter), Insets(ExampleInsets(e.oldFrame, e.sizingFrame)),
            Insets(PickedInsets(e.pick, e.sizingFrame)), Screen(e.monitor));
        ExpectRect(e.expected, got, e.label);
    }
}

struct WorkspaceCase {
    const char* label;
    ScreenRect monitor, work;
    bool toolWindow;
    ScreenOffset expected;
};

const WorkspaceCase WorkspaceCases[] = {
    {"no taskbar", {0, 0, 1024, 768}, {0, 0, 1024, 768}, false, {0, 0}},
    {"taskbar at the bottom", {0, 0, 1024, 768}, {0, 0, 1024, 728}, false, {0, 0}},
    {"taskbar on the left", {0, 0, 1024, 768}, {40, 0, 1024, 768}, false, {40, 0}},
    {"taskbar on top of a left monitor", {-800, 0, 0, 600}, {-800, 30, 0, 600}, false, {0, 30}},
    {"tool windows speak screen coordinates", {0, 0, 1024, 768}, {40, 30, 1024, 768}, true, {0, 0}},
};

TEST(WorkspaceOffset, IsTheWorkAreasCornerOnItsMonitor) {
    for (const WorkspaceCase& c : WorkspaceCases) {
        const ScreenOffset got = WorkspaceOffset(c.monitor, c.work, c.toolWindow);
        EXPECT_EQ(c.expected.x, got.x) << c.label;
        EXPECT_EQ(c.expected.y, got.y) << c.label;
        const ScreenRect there = Shifted({10, 20, 30, 40}, got);
        const ScreenRect back = Shifted(there, {-got.x, -got.y});
        EXPECT_EQ(10 + c.expected.x, there.left) << c.label;
        EXPECT_EQ(40 + c.expected.y, there.bottom) << c.label;
        EXPECT_EQ(10, back.left) << c.label;
        EXPECT_EQ(20, back.top) << c.label;
    }
}

TEST(NeedsEdgeCorrection, ThresholdIsStrictAndEitherAxisIsEnough) {
    const ScreenRect old = {0, 0, 100, 100};
    EXPECT_FALSE(NeedsEdgeCorrection(old, {0, 0, 115, 115}));
    EXPECT_TRUE(NeedsEdgeCorrection(old, {0, 0, 116, 100}));
    EXPECT_TRUE(NeedsEdgeCorrection(old, {0, 0, 100, 84}));
    EXPECT_FALSE(NeedsEdgeCorrection(old, {0, 0, 85, 85}));
}

TEST(PlaceRestyledWindow, WithoutCorrectionTakesTheNewOuterRectangle) {
    const WindowPlacement got =
        PlaceRestyledWindow({0, 0, 10, 10}, {-40, -30, 60, 70}, false, Screen(OneMonitor));
    EXPECT_EQ(-40, got.left);
    EXPECT_EQ(-30, got.top);
    EXPECT_EQ(100, got.width);
    EXPECT_EQ(100, got.height);
}

TEST(WithFrameBits, AppliesEachStyleMaskAndKeepsOtherBits) {
    const uint32_t oldStyles[] = {0x00000000, 0xFFFFFFFF, 0x80CF0000, 0x10040000,
                                  0x00C00000, 0x02000000, 0x00400000, 0x90800000};
    for (const StyleMask& m : StyleMasks) {
        for (uint32_t old : oldStyles) {
            EXPECT_EQ((old & m.andMask) | m.orMask, WithFrameBits(m.style, old))
                << "style " << m.style << " on 0x" << std::hex << old;
        }
    }
}

TEST(IsFrameStyle, AcceptsOneToFourOnly) {
    const int32_t outside[] = {0, 5, -1, 100, INT32_MIN, INT32_MAX};
    for (int32_t style : outside)
        EXPECT_FALSE(IsFrameStyle(style)) << style;
    for (int32_t style = 1; style <= 4; ++style)
        EXPECT_TRUE(IsFrameStyle(style)) << style;
}

} // namespace
