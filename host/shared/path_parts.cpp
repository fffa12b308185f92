#include "path_parts.h"

#include <string.h>

// Steps a character at a time: in a double-byte code page (932) the second
// byte of a character may be 0x5C, a backslash (ソ is 0x83 0x5C).
static const char* LastSeparator(const char* path) {
    const char* last = NULL;
    for (const char* c = path; *c != '\0'; c = CharNextA(c)) {
        if (*c == '\\' || *c == '/')
            last = c;
    }
    return last;
}

const char* PathFileName(const char* path) {
    const char* separator = LastSeparator(path);
    return separator != NULL ? separator + 1 : path;
}

void PathFolder(const char* path, char* folder, size_t size) {
    if (size == 0)
        return;
    lstrcpynA(folder, path, static_cast<int>(size));
    const char* separator = LastSeparator(folder);
    if (separator == NULL)
        return;
    const size_t at = static_cast<size_t>(separator - folder);
    // "C:\name" keeps "C:\", a folder of its own.
    folder[at == 2 && folder[1] == ':' ? at + 1 : at] = '\0';
}

BOOL PathIsFolder(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void ExecutableFolder(char* folder, size_t size) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    PathFolder(path, folder, size);
}
