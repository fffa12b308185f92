// The scratch folder of one check's process, under the temporary folder. A
// plug-in is given paths in it through the ANSI code page, so the folder
// must have a name that code page writes exactly, whatever the user's
// profile is called.
#pragma once

#include <stddef.h>
#include <windows.h>

// Makes a new empty folder and answers TRUE with its ANSI path in `path`
// (MAX_PATH bytes; RemoveFolderTree removes it with everything in it).
// FALSE when the checker cannot make one, with why and what to do in
// `problem` (UTF-8): a failure of the checker's own, not of the plug-in.
BOOL MakeCheckFolder(char* path, char* problem, size_t size);
