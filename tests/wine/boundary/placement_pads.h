// The shared placement examples made real: a pad with the example's frame at
// its outer rectangle, the pick through VQXMenuClick, the outer rectangle read
// back. Also the frame a real window shows, measured on the window itself.
#pragma once

#include "fw_test.h"
#include "placement_examples.h"

RECT ToRect(const ExampleRect& r);
ExampleRect FromRect(const RECT& r);

// The window style that gives an example's frame.
DWORD ExampleWindowStyle(ExampleFrame frame);

// Outer minus client, side by side, of a real window: what its frame (and
// menu bar) adds on each side.
RECT MeasuredInsets(HWND window);

// Opens a pad with this style (shown, not activated) and pumps its messages.
LONG OpenPadAt(const RECT& outer, DWORD style, DWORD exStyle = 0);

// Runs one example on a real pad: checks the frame it opens with, the monitor
// the desktop puts it on, the picked frame bits and the outer rectangle after
// the pick. The sizing frame must already be the example's.
void RunPlacementExample(const Plugin& plugin, const PlacementExample& example);

// Runs a table of examples, each at its own sizing frame; restores the frame.
void RunPlacementExamples(const Plugin& plugin, const PlacementExample* examples, int count);
