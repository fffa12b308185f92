// A plug-in's life as most checks live it: the scratch folder, a grid of
// pads, and name, settings file, begin, every item and end in one call.
#pragma once

#include "checked_calls.h"

// The check's scratch folder, which the parent removes: the working folder
// the process started in, fixed before the plug-in is loaded, so that a
// plug-in that changes the working folder cannot move the checker's files.
void FixScratchFolder();
const char* ScratchFolder();
// A file name in the check's scratch folder.
void ScratchPath(const char* name, char* path);

// Opens `count` standard pads in a grid clear of the screen edges.
void OpenPadGrid(int count);
// Closes every open pad, each said as a "step" line of its own: closing a
// window waits on the system (some 2 s a window under Wine when no window
// manager answers), so the parent's limit on the host's own work holds
// each pad, not their sum.
void CloseEveryPad();

// Name and explanation, the settings file, begin, every item checked and
// picked on every open pad, the checks again, end. Answers the item count;
// answers other than 0 and 1 are findings.
int RunLife(const CheckedPlugin& plugin, const char* ini);

// The opening most checks share: the plug-in loaded with every entry of a
// life (said as not applicable when it lacks one) and `padCount` pads in a
// grid. FALSE when the check cannot go on; the plug-in is then closed.
BOOL OpenLife(const char* pluginPath, int padCount, CheckedPlugin* plugin);
// The settings file `name` in the scratch folder (its path in `ini`, MAX_PATH
// bytes), and begin; answers the item count.
int BeginLife(const CheckedPlugin& plugin, const char* name, char* ini);
// The closing they share: every pad closed, the plug-in unloaded.
void CloseLife(CheckedPlugin* plugin);
