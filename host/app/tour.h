// Scripted tours of the reference host: one step a line (or separated by
// ";"), each printed as it runs. The Windows tests drive the host with the
// same steps; TourStepHelp lists them.
#pragma once

#include <windows.h>

// Runs one step; answers FALSE when the step is unknown or failed, after
// printing why. A step that is not valid changes nothing.
BOOL RunTourStep(const char* step);
// Runs every step of a text; answers how many failed.
int RunTourText(const char* text);
// Answers how many steps failed, or -1 when the file cannot be read.
int RunTourFile(const char* path);

// The tour steps, one per line, each with what it does.
const char* TourStepHelp();
