// A plug-in file's version, from its version resource.
#pragma once

#include <stddef.h>
#include <windows.h>

// The file version from a plug-in's version resource, "1.2.3.4"; FALSE and
// the system's error when the file has none or cannot be read.
BOOL PluginFileVersion(const char* path, char* version, size_t size, DWORD* error);
