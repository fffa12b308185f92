// Scripted tours of the reference host: one step a line (or separated by
// ";"), each printed as it runs. The Windows tests drive the host with the
// same steps. See RunTourStep for the step language.
#pragma once

#include <windows.h>

// Where "shot" writes its pictures; empty: the current folder.
void SetShotFolder(const char* folder);

// Runs one step; answers FALSE when the step is unknown or failed.
BOOL RunTourStep(const char* step);
// Runs every step of a text; answers how many failed.
int RunTourText(const char* text);
// Answers how many steps failed, or -1 when the file cannot be read.
int RunTourFile(const char* path);

// Gives the sizing frame its usual thickness back if a "frame" step changed it.
void RestoreSizingFrameSetting();
// Pumps messages and waits until the screen shows what the windows painted.
void SettleScreen();
// Writes a picture of the screen to the shot folder as NAME.png.
BOOL TakeShot(const char* name);
