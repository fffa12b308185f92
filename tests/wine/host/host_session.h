// The host modules of padhost.exe run inside a test program, with the built
// plug-in, a scratch folder for the settings file and pictures, and the
// backdrop; tour steps drive them as padhost.exe's tours do.
#pragma once

#include <windows.h>

#include "screenshot.h"

// The scratch folder of this program's host (set by StartHost).
extern char scratch[MAX_PATH];

// Adds Framewright.vqx from this program's folder, sets the settings file and
// the picture folder, shows the backdrop; only the first call does anything.
void StartHost();

// The screen once every window has painted.
ScreenImage Screen();

// Runs a tour step made from a format and numbers, and checks that it ran.
void Step(const char* format, long a, long b = 0, long c = 0, long d = 0, long e = 0);

static const char* const FrameNames[5] = {"", "standard", "dialog", "thin", "none"};
