// Filling the registry from the settings file at start and writing it back,
// with every restyled pad given its standard frame, at the end.
#pragma once

#include "win_types.h"

// Far above any real number of pads: a larger entry count in the settings file
// can only be damage (a negative count reads as four billion). Begin then
// reads only the entries that are really there, at most this many, so a
// damaged count costs no more than the file's own entries.
constexpr DWORD MaxSettingsEntries = 10000;

// Start and end of the plug-in's working life. Both always answer 1.
LONG BeginPadStyles();
LONG EndPadStyles();

// The current session's number from a Begin until its End starts, 0 outside
// one; picks are only remembered within a session.
DWORD PadStylesSession();

// The window a pick is changing (NULL when none). A Begin or End from inside
// the pick that gives that window a frame leaves it as the session wants it,
// which the pick then keeps: PickedWindowFramedBySession answers whether one
// did since the window was named.
void WatchPickedWindow(HWND window);
BOOL PickedWindowFramedBySession();
