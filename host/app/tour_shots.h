// The tour's pictures: where they go, a picture of the screen, and the wait
// until the screen shows what the windows painted.
#pragma once

#include <windows.h>

#include "screenshot.h"

// Where pictures go; empty (the default): nowhere, so "shot" fails and the
// menu and box steps take none.
void SetShotFolder(const char* folder);
BOOL HasShotFolder();
// Takes a picture of the screen and answers whether it shows the same as
// `last`, which it then replaces.
BOOL ScreenSameAsLast(ScreenImage* last);
// Pumps messages and waits until the screen shows what the windows painted.
void SettleScreen();
// Writes a picture of the screen, or of `crop` (screen coordinates) when
// not NULL, to the shot folder as NAME.png.
BOOL TakeShot(const char* name, const RECT* crop = NULL);
