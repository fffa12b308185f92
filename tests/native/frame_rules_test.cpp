// The frame masks and the placement of a restyled window, worked through on
// the geometry of real cases: a client area stays put, and the screen edges
// correct the position only when the outer size changes by more than 15.
#include "frame_rules.h"

#include <gtest/gtest.h>

namespace {

struct Frame {
    int32_t left, top, right, bottom;
};

constexpr Frame NoFrame = {0, 0, 0, 0};
constexpr Frame Even(int32_t t) {
    return {t, t, t, t};
}
constexpr Frame TitledSizing = {4, 23, 4, 4};

constexpr int32_t ScreenRight = 1024;
constexpr int32_t ScreenBottom = 768;

struct PlacementCase {
    const char* label;
    ScreenRect oldOuter;
    Frame oldFrame;
    Frame newFrame;
    WindowPlacement expected;
};

WindowPlacement Restyle(const PlacementCase& c) {
    const ScreenRect client = {c.oldOuter.left + c.oldFrame.left, c.oldOuter.top + c.oldFrame.top,
                               c.oldOuter.right - c.oldFrame.right,
                               c.oldOuter.bottom - c.oldFrame.bottom};
    const ScreenRect newOuter = {client.left - c.newFrame.left, client.top - c.newFrame.top,
                                 client.right + c.newFrame.right,
                                 client.bottom + c.newFrame.bottom};
    return PlaceRestyledWindow(c.oldOuter, newOuter, NeedsEdgeCorrection(c.oldOuter, newOuter),
                               ScreenRight, ScreenBottom);
}

const PlacementCase PlacementCases[] = {
    {"away from every edge", {100, 100, 300, 200}, NoFrame, Even(9), {91, 91, 218, 118}},
    {"left edge, change of 16 corrects", {0, 100, 200, 200}, NoFrame, Even(8), {0, 92, 216, 116}},
    {"left edge, change of 14 ignores edges",
     {0, 100, 200, 200},
     NoFrame,
     Even(7),
     {-7, 93, 214, 114}},
    {"bottom-left corner keeps both edges",
     {0, 668, 200, 768},
     NoFrame,
     Even(9),
     {0, 650, 218, 118}},
    {"bottom-left corner, small change", {0, 668, 200, 768}, NoFrame, Even(4), {-4, 664, 208, 108}},
    {"above the top edge", {100, -20, 300, 80}, NoFrame, Even(9), {91, 0, 218, 118}},
    {"below the bottom edge keeps its bottom",
     {100, 700, 300, 800},
     NoFrame,
     Even(9),
     {91, 682, 218, 118}},
    {"full height gains a frame", {100, 0, 300, 768}, NoFrame, Even(9), {91, -9, 218, 786}},
    {"full height loses its frame", {100, 0, 300, 768}, Even(9), NoFrame, {109, 9, 182, 750}},
    {"whole screen gains a frame", {0, 0, 1024, 768}, NoFrame, Even(9), {-9, -9, 1042, 786}},
    {"one axis over the threshold corrects both",
     {0, 300, 200, 468},
     TitledSizing,
     NoFrame,
     {0, 323, 192, 141}},
    {"odd change halved downwards", {0, 600, 200, 768}, TitledSizing, NoFrame, {0, 636, 192, 141}},
    {"wholly left of the screen", {-500, 100, -300, 200}, NoFrame, Even(9), {0, 91, 218, 118}},
    {"wholly right of the screen", {1200, 100, 1400, 200}, NoFrame, Even(9), {1182, 91, 218, 118}},
    {"right edge loses a frame", {824, 100, 1024, 200}, Even(9), NoFrame, {842, 109, 182, 82}},
};

TEST(PlaceRestyledWindow, KeepsClientAreaAndCorrectsAtScreenEdges) {
    for (const PlacementCase& c : PlacementCases) {
        const WindowPlacement got = Restyle(c);
        EXPECT_EQ(c.expected.left, got.left) << c.label;
        EXPECT_EQ(c.expected.top, got.top) << c.label;
        EXPECT_EQ(c.expected.width, got.width) << c.label;
        EXPECT_EQ(c.expected.height, got.height) << c.label;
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
        PlaceRestyledWindow({0, 0, 10, 10}, {-40, -30, 60, 70}, false, ScreenRight, ScreenBottom);
    EXPECT_EQ(-40, got.left);
    EXPECT_EQ(-30, got.top);
    EXPECT_EQ(100, got.width);
    EXPECT_EQ(100, got.height);
}

struct MaskCase {
    int32_t style;
    uint32_t andMask;
    uint32_t orMask;
};

// The masks as the frame styles define them.
const MaskCase MaskCases[] = {
    {FrameStandard, 0xFF3FFFFF, 0x00040000},
    {FrameDialog, 0xFF7BFFFF, 0x00400000},
    {FrameThinLine, 0xFFBBFFFF, 0x00800000},
    {FrameNone, 0xFF3BFFFF, 0x00000000},
};

TEST(WithFrameBits, AppliesEachStyleMaskAndKeepsOtherBits) {
    const uint32_t oldStyles[] = {0x00000000, 0xFFFFFFFF, 0x80CF0000, 0x10040000,
                                  0x00C00000, 0x02000000, 0x00400000, 0x90800000};
    for (const MaskCase& m : MaskCases) {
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
