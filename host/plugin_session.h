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
    DWORD loadError; // why the file could not be loaded; 0 when it could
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

// Loads every plug-in added, introduces it and begins it. A file that cannot
// be loaded is named with the system's reason, and offers nothing.
void StartPlugins();
// The file version from a plug-in's version resource, "1.2.3.4"; FALSE and
// the system's error when the file has none or cannot be read.
BOOL PluginFileVersion(const char* path, char* version, size_t size, DWORD* error);
// How many plug-in files could not be loaded.
int FailedPluginCount();
// The system's text for an error code, as UTF-8 without a line break; a
// place for a file name in it gets `insert`.
const char* SystemErrorText(DWORD error, char* text, int size, const char* insert = NULL);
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
