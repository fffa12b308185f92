// The sizing frame thickness a tour or --frame asks for, and the setting
// given back when the host ends.
#pragma once

#include <windows.h>

// Makes the sizing frame `thickness` pixels thick, for the whole Wine server
// or desktop session. On failure the setting is left as it was and `why`
// says which thicknesses this system offers.
BOOL SetSizingFrame(int thickness, char* why, size_t size);
// Gives the sizing frame its usual thickness back if SetSizingFrame changed it.
void RestoreSizingFrameSetting();
