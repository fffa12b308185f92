// Scripted tours of the reference host: one step a line (or separated by
// ";"), each printed as it runs. The Windows tests drive the host with the
// same steps; TourStepHelp lists them.
#pragma once

#include <windows.h>

// Where pictures go; empty (the default): nowhere, so "shot" fails and the
// menu and box steps take none.
void SetShotFolder(const char* folder);

// Runs one step; answers FALSE when the step is unknown or failed, after
// printing why. A step that is not valid changes nothing.
BOOL RunTourStep(const char* step);
// Runs every step of a text; answers how many failed.
int RunTourText(const char* text);
// Answers how many steps failed, or -1 when the file cannot be read.
int RunTourFile(const char* path);

// The tour steps, one per line, each with what it does.
const char* TourStepHelp();

// Makes the sizing frame `thickness` pixels thick, for the whole Wine server
// or desktop session. On failure the setting is left as it was and `why`
// says which thicknesses this system offers. On Windows, where it is the
// user's session, only after AllowSessionFrameChange; it is then put back
// also on Ctrl+C, a closed console, the session's end and a crash.
void AllowSessionFrameChange();
BOOL SetSizingFrame(int thickness, char* why, size_t size);
// Gives the sizing frame its usual thickness back if SetSizingFrame changed it.
void RestoreSizingFrameSetting();
// Pumps messages and waits until the screen shows what the windows painted.
void SettleScreen();
// Writes a picture of the screen, or of `crop` (screen coordinates) when
// not NULL, to the shot folder as NAME.png.
BOOL TakeShot(const char* name, const RECT* crop = NULL);
