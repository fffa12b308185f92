// What the tour steps do beyond the plug-in calls: pictures, the pad list,
// the context menu and the boxes held open for a picture.
#pragma once

#include <windows.h>

#include "screenshot.h"

BOOL HasShotFolder();
// Takes a picture of the screen and answers whether it shows the same as
// `last`, which it then replaces.
BOOL ScreenSameAsLast(ScreenImage* last);
// Prints every pad with its rectangles and frame.
void ListPads();
// Opens a pad's menu, prints it, takes picture NAME (when there is a shot
// folder) and closes it; FALSE when no menu was seen or something was picked.
BOOL ShowMenuForShot(LONG padId, const char* name);
// Shows plug-in 1's about box (or its options), prints it, takes picture NAME
// (when there is a shot folder) and presses OK; FALSE when no box was seen.
BOOL ShowBoxForShot(const char* name, BOOL about);
