// The settings file the host hands its plug-ins, checked before any plug-in
// starts: a plug-in cannot say that it could not write its file, so the
// user's frames would silently not come back next time.
#pragma once

#include <windows.h>

// Answers TRUE with the full path in `full` (MAX_PATH bytes) when the file
// can be read and written (made, if it does not exist); otherwise FALSE,
// with what is wrong and what the user can do in `problem`. The check leaves
// no file behind.
BOOL CheckSettingsPath(const char* given, char* full, char* problem, size_t size);
