// The parts of a path in the ANSI code page: its file name, its folder, the
// folder of this program, and whether it names a folder. Every place that cuts
// a path goes through these, which know double-byte characters.
#pragma once

#include <stddef.h>
#include <windows.h>

// What follows the last backslash or slash of `path`, or all of it.
const char* PathFileName(const char* path);
// `path` without its last part and the backslash before it ("C:\" keeps its
// backslash); the whole path when it has no backslash. Always terminated.
void PathFolder(const char* path, char* folder, size_t size);
// `path` names a folder that exists.
BOOL PathIsFolder(const char* path);
// The folder of this program's executable, without a trailing backslash.
void ExecutableFolder(char* folder, size_t size);
