// The plug-in's Win32 and pad-query calls made directly, with the same keys,
// values and order and the same window calls per restyle: the floor that the
// plug-in's own work is measured against.
#pragma once

#include <windows.h>

void BaselineSetSettingsPath(const char* path);
void BaselineBegin();
void BaselineEnd();
LONG BaselineMenuClick(LONG index, HWND window);
LONG BaselineRestyle(LONG style, HWND window);
