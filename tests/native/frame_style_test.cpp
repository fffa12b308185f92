// Restyling a window through the core's window calls, against fake windows
// whose frame is worked out again only on SWP_FRAMECHANGED.
#include "core_fixture.h"
#include "frame_style.h"

namespace {

class FrameStyleTest : public CoreTest {};

TEST_F(FrameStyleTest, EveryChangeKeepsTheClientAreaOnScreen) {
    for (int from = 1; from <= 4; ++from) {
        for (int to = 1; to <= 4; ++to) {
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to));
            HWND window = MakeFakeWindow(FakePopup | FakeFrameBits(from), 0, {300, 200, 500, 350});
            const RECT client = FakeClientOnScreen(window);
            EXPECT_EQ(from != to ? 1 : 0, ApplyFrameStyle(to, window, RestyleForPick));
            EXPECT_EQ(to, FakeFrameOf(window));
            EXPECT_TRUE(SameRectangle(client, FakeClientOnScreen(window)))
                << RectText(client) << " became " << RectText(FakeClientOnScreen(window));
            EXPECT_EQ(FakePopup, FakeStyle(window) & FakePopup) << "other bits are kept";
        }
    }
}

TEST_F(FrameStyleTest, AStyleOutsideTheFourChangesNothing) {
    HWND window = MakeFakeWindow(FakePopup | FakeSizingFrame, 0, {300, 200, 500, 350});
    for (int style : {0, 5, -1, 100}) {
        SCOPED_TRACE(style);
        fakeWindowChanges = 0;
        EXPECT_EQ(0, ApplyFrameStyle(style, window, RestyleForPick));
        EXPECT_EQ(0, fakeWindowChanges);
    }
}

TEST_F(FrameStyleTest, ASmallSizeChangeAtTheScreensEdgesMovesNoEdge) {
    // Sizing frame (4 a side) to none: the outer size shrinks by 8, under the
    // threshold, so the outer rectangle is just the client area.
    HWND window = MakeFakeWindow(
        FakePopup | FakeSizingFrame, 0,
        {FakeScreenWidth - 200, FakeScreenHeight - 150, FakeScreenWidth, FakeScreenHeight});
    ASSERT_EQ(1, ApplyFrameStyle(4, window, RestyleForPick));
    EXPECT_TRUE(SameRectangle(
        {FakeScreenWidth - 196, FakeScreenHeight - 146, FakeScreenWidth - 4, FakeScreenHeight - 4},
        FakeOuter(window)))
        << RectText(FakeOuter(window));
}

} // namespace
