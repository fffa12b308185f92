// A file's bytes mapped for reading, for the places that look inside a
// plug-in file without loading it: its headers and imports, its digest.
#pragma once

#include <windows.h>

// The file's bytes and their count in `size`, or NULL when it cannot be
// read; UnmapViewOfFile gives them back. An empty file answers NULL too.
const BYTE* MapFileBytes(const char* path, DWORD* size);
