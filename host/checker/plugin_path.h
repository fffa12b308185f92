// The plug-in's path as the user gave it, read from the command line in
// UTF-16 (the ANSI argument has already lost what code page 932 cannot
// write), and judged before any check runs.
#pragma once

#include <stddef.h>
#include <windows.h>

// Answers TRUE with the full path in the ANSI code page in `ansi` (MAX_PATH
// bytes) when a host can load a plug-in from it: the path is shorter than
// MAX_PATH and the ANSI code page writes every character of it. Otherwise
// FALSE, with what is wrong and what to do in `problem` (UTF-8). The host and
// the checker both judge a plug-in's path by it.
BOOL LoadablePluginPath(int argumentIndex, char* ansi, char* problem, size_t size);
// The same, and the file exists and is no folder: what the checker needs
// before any check runs.
BOOL UsablePluginPath(int argumentIndex, char* ansi, char* problem, size_t size);

// Argument `index` of the command line in UTF-16, made a full path; the
// checker's own files (the report) open through it, whatever their names.
// Answers a static buffer, empty when there is no such argument.
const WCHAR* FullPathArgument(int index);
