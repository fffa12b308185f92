// Placement examples on real pads.
#include "placement_pads.h"

// These helpers turn a table of placement examples into checks on real windows. Each example opens
// a pad with the old frame at the old outer rectangle, confirms the starting conditions, sends the
// pick through the plug-in, then compares frame bits, outer rectangle and insets with the expected
// values. The table runner sets the sizing frame before each example, because the measured insets
// depend on it.
RECT ToRect(const ExampleRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

ExampleRect FromRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

DWORD ExampleWindowStyle(ExampleFrame frame) {
    switch (frame) {
    case SizingFrame:
        return WS_POPUP | WS_THICKFRAME;
    case TitledSizingFrame:
        return WS_POPUP | WS_CAPTION | WS_THICKFRAME;
    case ThinLineFrame:
        return WS_POPUP | WS_BORDER;
    default:
        return WS_POPUP;
    }
}

RECT MeasuredInsets(HWND window) {
    const RECT outer = WindowOuter(window);
    const RECT client = WindowClientOnScreen(window);
    // All four values are positive when the client lies inside the outer rectangle: outer left 300
    // with client left 309 gives 9.
    return {client.left - outer.left, client.top - outer.top, outer.right - client.right,
            outer.bottom - client.bottom};
}

LONG OpenPadAt(const RECT& outer, DWORD style, DWORD exStyle) {
    PadOptions options = StandardPadOptions(outer.left, outer.top, outer.right, outer.bottom);
    options.style = style;
    options.exStyle = exStyle;
    const LONG pad = OpenPad(options);
    PumpMessages();
    return pad;
}

static RECT MonitorOfOuter(const RECT& outer) {
    MONITORINFO info = {};
    // GetMonitorInfoA fails unless cbSize is set first.
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcMonitor;
}

void RunPlacementExample(const Plugin& plugin, const PlacementExample& example) {
    const RECT outer = ToRect(example.oldOuter);
    const LONG pad = OpenPadAt(outer, ExampleWindowStyle(example.oldFrame));
    HWND window = PadWindow(pad);
    CHECK_RECT(outer, WindowOuter(window));
    // The frame the example assumes is the one the real window shows (for the
    // title bar these are Wine's metrics).
    CHECK_RECT(ToRect(ExampleInsets(example.oldFrame, example.sizingFrame)),
               MeasuredInsets(window));
    // The starting frame and monitor are checked before the pick, so a wrong setup shows up
    // separately from a wrong result.
    CHECK_RECT(ToRect(example.monitor), MonitorOfOuter(outer));
    CHECK_EQ(1, plugin.menuClick(example.pick, window));
    CHECK_EQ(FrameBitsOfStyle[example.pick],
             static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & AllFrameBits);
    CHECK_RECT(ToRect(example.expected), WindowOuter(window));
    CHECK_RECT(ToRect(PickedInsets(example.pick, example.sizingFrame)), MeasuredInsets(window));
    ClosePad(pad);
}

void RunPlacementExamples(const Plugin& plugin, const PlacementExample* examples, int count) {
    for (int i = 0; i < count; ++i) {
        SetCase("example %d (%s)", i, examples[i].label);
        // If the thickness can't be set, the check fails and this example is skipped.
        if (CHECK(SetSizingFrameThickness(examples[i].sizingFrame)))
            RunPlacementExample(plugin, examples[i]);
    }
    RestoreSizingFrame();
}
