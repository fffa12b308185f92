// Frame changes on a desktop of four monitors around the primary, each of
// its own size: the screen edges the rules keep to are those of the monitor
// a pad is on, the one its outer rectangle overlaps most.
#include "placement_pads.h"

TEST(TheEdgesAreThoseOfThePadsMonitor) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    RunPlacementExamples(plugin, FourMonitorExamples,
                         sizeof FourMonitorExamples / sizeof FourMonitorExamples[0]);
    CHECK_EQ(1, plugin.endPlugin());
    UnloadPlugin(&plugin);
}

// On the primary the examples of one monitor hold as they are.
TEST(ThePrimaryKeepsTheOneMonitorExamples) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK_EQ(1, plugin.beginPlugin());
    for (const PlacementExample& e : OneMonitorExamples) {
        // Beyond the primary's edges lie other monitors here.
        const bool onPrimaryAlone = e.oldOuter.left >= 0 && e.oldOuter.top >= 0 &&
                                    e.oldOuter.right <= 1024 && e.oldOuter.bottom <= 768;
        if (!onPrimaryAlone)
            continue;
        SetCase("%s", e.label);
        if (CHECK(SetSizingFrameThickness(e.sizingFrame)))
            RunPlacementExample(plugin, e);
    }
    RestoreSizingFrame();
    CHECK_EQ(1, plugin.endPlugin());
    UnloadPlugin(&plugin);
}
