// The host's plug-ins and their life cycle: the settings file, load, name
// and explanation, begin, the menu captions, picks, options, end and unload.
// A missing entry point or an answer of 0 leaves the matching feature out.
#pragma once

#include <windows.h>

#include "plugin_list.h"
#include "plugin_version.h"
#include "system_error.h"

void SetSettingsFile(const char* path);
const char* SettingsFile();

BOOL PluginsRunning();

// Loads every plug-in added, introduces it and begins it. A file that cannot
// be loaded is named with the system's reason, and offers nothing.
void StartPlugins();
// Ends and unloads every plug-in.
void StopPlugins();

// Asks plug-in `index` about menu item `item` (1 to 4); -1 when it cannot say.
int PluginMenuCheck(int index, int item);
// Answers the plug-in's answer to the pick, or -1 when it has no such item.
LONG PluginMenuClick(int index, int item, HWND padWindow);
// Shows the plug-in's options; -1 when it has none.
LONG PluginOptions(int index, HWND owner);
// The host's own box with the plug-in's name and explanation (plugin_about.cpp).
void ShowPluginAbout(int index, HWND owner);
