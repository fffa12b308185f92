// Filling the registry from the settings file at start and writing it back,
// with every restyled pad given its standard frame, at the end.
#pragma once

#include "win_types.h"

// Far above any real number of pads: a larger count (a negative one reads as
// four billion) is damage, as is one that cannot be read ("two"); Begin then
// reads only the entries really there, at most this many.
constexpr DWORD MaxSettingsEntries = 10000;

// Start and end of the plug-in's working life. Both always answer 1.
LONG BeginPadStyles();
LONG EndPadStyles();
