// The plug-in files the host was given or found in its plug-in folder, and
// what it learnt of each: whether it loaded, its name, explanation and captions.
#pragma once

#include <windows.h>

#include "pad_host.h"

constexpr int MaxHostPlugins = 8;
constexpr int PluginMenuSlots = ShownMenuRecords; // the group caption and four items
constexpr int CaptionRecordBytes = PAD_MENU_RECORD_BYTES;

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
// Every .vqx file in `folder`.
int AddPluginFolder(const char* folder);

int PluginCount();
const HostPlugin* PluginAt(int index);
// The same plug-in for the life cycle, which fills it in; NULL out of range.
HostPlugin* PluginSlot(int index);
// How many plug-in files could not be loaded.
int FailedPluginCount();
