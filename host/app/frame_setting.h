// The sizing frame thickness a tour or --frame asks for, and the setting
// given back when the host ends.
#pragma once

#include <windows.h>

// Makes the sizing frame `thickness` pixels thick, for the whole Wine server
// or desktop session. On failure the setting is left as it was and `why`
// says which thicknesses this system offers. On Windows, where it is the
// user's session, only after AllowSessionFrameChange; it is then put back
// also on Ctrl+C, a closed console, the session's end and a crash.
void AllowSessionFrameChange();
BOOL SetSizingFrame(int thickness, char* why, size_t size);
// Gives the sizing frame its usual thickness back if SetSizingFrame changed it.
void RestoreSizingFrameSetting();
