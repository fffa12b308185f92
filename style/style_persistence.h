// Filling the registry from the settings file at start and writing it back,
// with every restyled pad given its standard frame, at the end.
#pragma once

#include "win_types.h"

// Far above any real number of pads: a larger entry count in the settings file
// can only be damage (a negative count reads as four billion), as can one
// that cannot be read (missing, empty, "two"). Begin then reads only the
// entries that are really there, at most this many, so a damaged count costs
// no more than the file's own entries.
constexpr DWORD MaxSettingsEntries = 10000;

// Start and end of the plug-in's working life. Both always answer 1.
LONG BeginPadStyles();
LONG EndPadStyles();
