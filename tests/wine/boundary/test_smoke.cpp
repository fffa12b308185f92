/*
 * Loads the plug-in, checks its name, takes one open pad through Begin, a pick of item 4 and End,
 * then prints the sizing frame thickness and the pad's resulting outer rectangle.
 */
#include "fw_test.h"

TEST(LoadsAndAnswersName) {
    Plugin plugin;
    LoadFramewright(&plugin);
    char name[64] = {};
    CHECK_EQ(1, plugin.getName(name, sizeof name));
    CHECK_TEXT("Framewright Plugin.", name);
    LONG pad = OpenPad(StandardPadOptions(100, 100, 300, 200));
    CHECK(pad != 0);
    CHECK_EQ(1, plugin.beginPlugin());
    CHECK_EQ(1, plugin.menuClick(4, PadWindow(pad)));
    CHECK_EQ(1, plugin.endPlugin());
    RECT before = WindowOuter(PadWindow(pad));
    printf("frame %d, outer %ld %ld %ld %ld\n", SizingFrameThickness(), before.left, before.top, before.right, before.bottom);
    UnloadPlugin(&plugin);
}
