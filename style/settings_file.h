// The settings file: an INI file at the path the host names, read and written
// one key at a time. This is the only code that knows section and key names.
//
//   [GeneralSetting] DataCnt     number of entries     missing: none to read
//   [PadStyle]       Pad%05d     pad ID of entry k     missing: 0
//   [PadStyle]       Style%05d   style of entry k      missing: 1 (standard)
//
// With no path stored there is no settings file: reads give the defaults and
// writes do nothing, rather than falling back to a file in the Windows folder.
#pragma once

#include "win_types.h"

constexpr int SettingsPathSize = 260;

// Stores the path, or clears it when the path is null or does not fit with
// its terminator: a cut path could name another file. Answers whether it fit.
BOOL StoreSettingsPath(const char* path);
BOOL HasSettingsFile();

// Reads the entry count; answers FALSE when there is none to read: the key
// is missing, empty, or its value starts with no decimal number ("two",
// full-width digits).
BOOL ReadEntryCount(DWORD* count);
void WriteEntryCount(DWORD count);
LONG ReadEntryPadId(DWORD entry);
// Reads the pad key of an entry; answers FALSE when the key is missing.
BOOL ReadPresentEntryPadId(DWORD entry, LONG* padId);
LONG ReadEntryStyle(DWORD entry);
void WriteEntry(DWORD entry, LONG padId, LONG style);
void DeleteEntry(DWORD entry);
