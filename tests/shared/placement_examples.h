// The placement examples both test builds share: the native tests feed them
// to the placement arithmetic, the Wine tests make each one a real pad and
// pick. Plain integers only, so the header needs neither Windows nor
// GoogleTest. Also the frame bits of each style, for every test.
#pragma once

#include <stdint.h>

struct ExampleRect {
    int32_t left, top, right, bottom;
};

// WS_THICKFRAME, WS_DLGFRAME, WS_BORDER and WS_CAPTION as in winuser.h.
constexpr uint32_t ExampleSizingBit = 0x00040000;
constexpr uint32_t ExampleDialogBit = 0x00400000;
constexpr uint32_t ExampleBorderBit = 0x00800000;
constexpr uint32_t ExampleCaptionBits = 0x00C00000;
constexpr uint32_t AllFrameBits = ExampleSizingBit | ExampleDialogBit | ExampleBorderBit;

// The frame bits a window has after a pick of each style, index = style
// (1 standard, 2 dialog, 3 thin line, 4 none; 0 unused).
inline constexpr uint32_t FrameBitsOfStyle[] = {0, ExampleSizingBit, ExampleDialogBit,
                                                ExampleBorderBit, 0};

// The masks each style applies to the window style: AND, then OR.
struct StyleMask {
    int32_t style;
    uint32_t andMask, orMask;
};
inline constexpr StyleMask StyleMasks[] = {
    {1, 0xFF3FFFFF, 0x00040000},
    {2, 0xFF7BFFFF, 0x00400000},
    {3, 0xFFBBFFFF, 0x00800000},
    {4, 0xFF3BFFFF, 0x00000000},
};

// The frame a pad has before the pick.
enum ExampleFrame : int32_t {
    Frameless,         // WS_POPUP
    SizingFrame,       // WS_POPUP | WS_THICKFRAME: `sizingFrame` px on each side
    TitledSizingFrame, // WS_POPUP | WS_CAPTION | WS_THICKFRAME, only at 3 px
    ThinLineFrame,     // WS_POPUP | WS_BORDER: 1 px
};

// What the frame adds on each side (left, top, right, bottom) with the
// desktop's sizing frame `sizingFrame` px thick. The title bar's 23 px are
// Wine's metrics at 96 DPI; the Wine tests measure them on the real window.
inline ExampleRect ExampleInsets(ExampleFrame frame, int32_t sizingFrame) {
    switch (frame) {
    case SizingFrame:
        return {sizingFrame, sizingFrame, sizingFrame, sizingFrame};
    case TitledSizingFrame:
        return {4, 23, 4, 4};
    case ThinLineFrame:
        return {1, 1, 1, 1};
    default:
        return {0, 0, 0, 0};
    }
}

// The insets after a pick of `style` 1 (standard) or 4 (none).
inline ExampleRect PickedInsets(int32_t style, int32_t sizingFrame) {
    return ExampleInsets(style == 1 ? SizingFrame : Frameless, sizingFrame);
}

struct PlacementExample {
    const char* label;
    int32_t sizingFrame; // px, on the desktop at opening and at the pick
    ExampleRect oldOuter;
    ExampleFrame oldFrame;
    int32_t pick;         // 1 or 4
    ExampleRect monitor;  // the monitor the pad is on
    ExampleRect expected; // the outer rectangle after the pick
};

constexpr ExampleRect OneMonitor = {0, 0, 1024, 768};

// One 1024x768 monitor at 0,0: the screen edges are 0 and 1024x768.
inline constexpr PlacementExample OneMonitorExamples[] = {
    {"away from every edge", 9, {100, 100, 300, 200}, Frameless, 1, OneMonitor, {91, 91, 309, 209}},
    {"left edge, change of 16 corrects",
     8,
     {0, 100, 200, 200},
     Frameless,
     1,
     OneMonitor,
     {0, 92, 216, 208}},
    {"left edge, change of 14 ignores edges",
     7,
     {0, 100, 200, 200},
     Frameless,
     1,
     OneMonitor,
     {-7, 93, 207, 207}},
    {"bottom-left corner keeps both edges",
     9,
     {0, 668, 200, 768},
     Frameless,
     1,
     OneMonitor,
     {0, 650, 218, 768}},
    {"bottom-left corner, small change",
     4,
     {0, 668, 200, 768},
     Frameless,
     1,
     OneMonitor,
     {-4, 664, 204, 772}},
    {"above the top edge", 9, {100, -20, 300, 80}, Frameless, 1, OneMonitor, {91, 0, 309, 118}},
    {"below the bottom edge keeps its bottom",
     9,
     {100, 700, 300, 800},
     Frameless,
     1,
     OneMonitor,
     {91, 682, 309, 800}},
    {"full height gains a frame",
     9,
     {100, 0, 300, 768},
     Frameless,
     1,
     OneMonitor,
     {91, -9, 309, 777}},
    {"full height loses its frame",
     9,
     {100, 0, 300, 768},
     SizingFrame,
     4,
     OneMonitor,
     {109, 9, 291, 759}},
    {"whole screen gains a frame",
     9,
     {0, 0, 1024, 768},
     Frameless,
     1,
     OneMonitor,
     {-9, -9, 1033, 777}},
    {"one axis over the threshold corrects both",
     3,
     {0, 300, 200, 468},
     TitledSizingFrame,
     4,
     OneMonitor,
     {0, 323, 192, 464}},
    {"odd change halved downwards",
     3,
     {0, 600, 200, 768},
     TitledSizingFrame,
     4,
     OneMonitor,
     {0, 636, 192, 777}},
    {"wholly left of the screen",
     9,
     {-500, 100, -300, 200},
     Frameless,
     1,
     OneMonitor,
     {0, 91, 218, 209}},
    {"wholly right of the screen",
     9,
     {1200, 100, 1400, 200},
     Frameless,
     1,
     OneMonitor,
     {1182, 91, 1400, 209}},
    {"right edge loses a frame",
     9,
     {824, 100, 1024, 200},
     SizingFrame,
     4,
     OneMonitor,
     {842, 109, 1024, 191}},
};

// Four monitors of different sizes around the primary: the layout the Wine
// tests ask for (primary first, in Windows screen coordinates).
constexpr ExampleRect Primary = {0, 0, 1024, 768};
constexpr ExampleRect LeftOfPrimary = {-800, 0, 0, 600};
constexpr ExampleRect RightOfPrimary = {1024, 0, 1824, 600};
constexpr ExampleRect AbovePrimary = {0, -480, 640, 0};
#define EXAMPLE_MONITOR_LAYOUT "0,0,1024,768 -800,0,0,600 1024,0,1824,600 0,-480,640,0"

// The edges are those of the monitor a pad overlaps most, the nearest one
// when it overlaps none.
inline constexpr PlacementExample FourMonitorExamples[] = {
    {"left monitor, away from its edges",
     9,
     {-500, 240, -300, 360},
     ThinLineFrame,
     1,
     LeftOfPrimary,
     {-508, 232, -292, 368}},
    {"left monitor, on its left edge",
     9,
     {-800, 100, -600, 200},
     Frameless,
     1,
     LeftOfPrimary,
     {-800, 91, -582, 209}},
    {"left monitor, on its bottom edge",
     9,
     {-500, 500, -300, 600},
     Frameless,
     1,
     LeftOfPrimary,
     {-509, 482, -291, 600}},
    {"above, away from its edges",
     9,
     {200, -300, 400, -200},
     Frameless,
     1,
     AbovePrimary,
     {191, -309, 409, -191}},
    {"above, on its top edge",
     9,
     {200, -480, 400, -380},
     Frameless,
     1,
     AbovePrimary,
     {191, -480, 409, -362}},
    {"above, on its bottom edge loses a frame",
     9,
     {200, -100, 400, 0},
     SizingFrame,
     4,
     AbovePrimary,
     {209, -82, 391, 0}},
    {"right monitor, away from its edges",
     8,
     {1300, 200, 1500, 300},
     Frameless,
     1,
     RightOfPrimary,
     {1292, 192, 1508, 308}},
    {"right monitor, on its own bottom edge",
     9,
     {1300, 500, 1500, 600},
     Frameless,
     1,
     RightOfPrimary,
     {1291, 482, 1509, 600}},
    {"right monitor, on its right edge",
     9,
     {1624, 100, 1824, 200},
     Frameless,
     1,
     RightOfPrimary,
     {1606, 91, 1824, 209}},
    {"primary, on the edge to the right monitor",
     9,
     {824, 100, 1024, 200},
     Frameless,
     1,
     Primary,
     {806, 91, 1024, 209}},
    {"across two monitors, mostly right, small change",
     4,
     {900, 100, 1200, 200},
     Frameless,
     1,
     RightOfPrimary,
     {896, 96, 1204, 204}},
    {"across two monitors, mostly right, kept to it",
     9,
     {900, 100, 1200, 200},
     Frameless,
     1,
     RightOfPrimary,
     {1024, 91, 1342, 209}},
    {"across two monitors, mostly primary",
     9,
     {700, 100, 1100, 200},
     Frameless,
     1,
     Primary,
     {682, 91, 1100, 209}},
    {"across two monitors, mostly left, the new frame mostly on the primary",
     9,
     {-160, 560, 100, 620},
     Frameless,
     1,
     LeftOfPrimary,
     {-178, 542, 100, 620}},
    {"off every monitor, nearest is the right one",
     9,
     {1300, 650, 1500, 750},
     Frameless,
     1,
     RightOfPrimary,
     {1291, 632, 1509, 750}},
};
