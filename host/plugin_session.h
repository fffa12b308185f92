// The host's plug-ins and their life cycle: load, name and explanation, the
// settings file, begin, the menu captions, picks, options, end and unload.
// A missing entry point or an answer of 0 leaves the matching feature out.
#pragma once

#include <windows.h>

#include "pad_host.h"

constexpr int MaxHostPlugins = 8;
constexpr int PluginMenuSlots = 5; // the group caption and four items
constexpr int CaptionRecordBytes = 128;

struct HostPlugin {
    char path[MAX_PATH];
    Plugin entry;
    BOOL begun;
    WCHAR name[128];
    WCHAR explanation[1024];
    int captionCount; // captions fetched before the first 0, 0 to 5
    WCHAR captions[PluginMenuSlots][CaptionRecordBytes];
};

// Plug-in files to load; answer how many were added.
int AddPluginFile(const char* path);
int AddPluginFolder(const char* folder);
void SetSettingsFile(const char* path);
const char* SettingsFile();

int PluginCount();
const HostPlugin* PluginAt(int index);
BOOL PluginsRunning();

// Loads every plug-in added, introduces it and begins it.
void StartPlugins();
// Ends and unloads every plug-in.
void StopPlugins();

// Asks plug-in `index` about menu item `item` (1 to 4); -1 when it cannot say.
int PluginMenuCheck(int index, int item);
// Answers the plug-in's answer to the pick, or -1 when it has no such item.
LONG PluginMenuClick(int index, int item, HWND padWindow);
// Shows the plug-in's options; -1 when it has none.
LONG PluginOptions(int index, HWND owner);
// The host's own box with the plug-in's name and explanation.
void ShowPluginAbout(int index, HWND owner);
