// Checking a settings file path with the file calls the plug-in's INI calls
// rest on: the folder, the path itself, and a write.
#include "settings_check.h"

#include <stdio.h>
#include <string.h>

#include "host_text.h"
#include "path_parts.h"
#include "system_error.h"

static BOOL Problem(char* problem, size_t size, const char* format, const char* path,
                    DWORD error = 0) {
    char reason[512] = "";
    if (error != 0) {
        char text[480];
        snprintf(reason, sizeof reason, " (%s)", SystemErrorText(error, text, sizeof text));
    }
    char what[1024];
    snprintf(what, sizeof what, format, AnsiToUtf8(path));
    snprintf(problem, size, "%s%s", what, reason);
    return FALSE;
}

BOOL CheckSettingsPath(const char* given, char* full, char* problem, size_t size) {
    if (given[0] == '\0')
        return Problem(problem, size,
                       "the path is empty%s; give --ini a file name, such as "
                       "padhost.ini",
                       "");
    char* name = NULL;
    const DWORD length = GetFullPathNameA(given, MAX_PATH, full, &name);
    if (length == 0 || length >= MAX_PATH)
        return Problem(problem, size, "%s is not a usable path; give --ini a shorter file path",
                       given, length == 0 ? GetLastError() : 0);
    const DWORD attributes = GetFileAttributesA(full);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        char inside[MAX_PATH + 16];
        snprintf(inside, sizeof inside, "%s\\padhost.ini", full);
        snprintf(problem, size, "%s is a folder; give --ini a file in it, such as %s",
                 AnsiToUtf8(full), AnsiToUtf8(inside));
        return FALSE;
    }
    char folder[MAX_PATH];
    PathFolder(full, folder, sizeof folder);
    if (!PathIsFolder(folder))
        return Problem(problem, size,
                       "the folder %s does not exist; make it, or give --ini a "
                       "file in a folder that exists",
                       folder);
    // A write, as the plug-in's first one will be: into the file if it is
    // there, else a new file that is gone again when closed.
    const BOOL exists = attributes != INVALID_FILE_ATTRIBUTES;
    HANDLE file = CreateFileA(full, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, NULL,
                              exists ? OPEN_EXISTING : CREATE_NEW,
                              exists ? FILE_ATTRIBUTE_NORMAL : FILE_FLAG_DELETE_ON_CLOSE, NULL);
    if (file == INVALID_HANDLE_VALUE || (exists && (attributes & FILE_ATTRIBUTE_READONLY))) {
        const DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_ACCESS_DENIED;
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        return Problem(problem, size,
                       exists ? "%s cannot be written; make it writable, or give "
                                "--ini another file"
                              : "no file can be made as %s; make the folder "
                                "writable, or give --ini a file elsewhere",
                       full, error);
    }
    CloseHandle(file);
    return TRUE;
}
