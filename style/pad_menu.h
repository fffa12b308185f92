// The plug-in's items in the host's pad menu and the commands behind them.
#pragma once

#include "win_types.h"

constexpr int MenuCaptionSize = 128;
constexpr LONG MenuItemCount = 5; // the group caption, then one item per frame style

LONG CopyMenuCaption(LONG index, BYTE* caption);
LONG PickPadStyle(LONG index, HWND padWindow);
LONG IsPadStyleChecked(LONG index);
