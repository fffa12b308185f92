// What the tour steps do beyond the plug-in calls: the pad list, and the
// context menu and the boxes held open for a picture.
#pragma once

#include <windows.h>

// Prints every pad with its rectangles and frame.
void ListPads();
// Opens a pad's menu, prints it, takes picture NAME (when there is a shot
// folder) and closes it; FALSE when no menu was seen or something was picked.
BOOL ShowMenuForShot(LONG padId, const char* name);
// Shows plug-in 1's about box (or its options), prints it, takes picture NAME
// (when there is a shot folder) and presses OK; FALSE when no box was seen.
BOOL ShowBoxForShot(const char* name, BOOL about);
