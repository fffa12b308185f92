// Making a check's scratch folder through the wide API: GetTempPathA gives a
// best-fit name that may not exist (C:\users\Muller\Temp for Müller), so the
// folder is made by its UTF-16 name and handed on by a name the ANSI code
// page writes exactly: the long one, or else its short (8.3) name.
#include "check_folder.h"

#include <stdio.h>

#include "host_text.h"
#include "system_error.h"

// Room left in a MAX_PATH path for the file names a check puts in its folder.
constexpr int FileNameRoom = 40;

// The ANSI form of `wide` when the code page writes every character of it
// exactly (no best fit) and it leaves room for a file name.
static BOOL ExactAnsi(const WCHAR* wide, char* ansi) {
    BOOL lost = FALSE;
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, ansi,
                                          MAX_PATH - FileNameRoom, NULL, &lost);
    return bytes > 0 && !lost;
}

BOOL MakeCheckFolder(char* path, char* problem, size_t size) {
    static int serial;
    WCHAR base[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, base);
    char reason[512];
    if (length == 0 || length >= MAX_PATH) {
        const DWORD error = length == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE;
        snprintf(problem, size, "the checker cannot find the temporary folder: %s (error %lu)",
                 SystemErrorText(error, reason, sizeof reason), error);
        return FALSE;
    }
    WCHAR folder[MAX_PATH + 32];
    DWORD error = ERROR_ALREADY_EXISTS;
    while (error == ERROR_ALREADY_EXISTS) {
        swprintf(folder, sizeof folder / sizeof folder[0], L"%lspadcheck-%lu-%d", base,
                 GetCurrentProcessId(), ++serial);
        error = CreateDirectoryW(folder, NULL) ? ERROR_SUCCESS : GetLastError();
    }
    char shown[3 * (MAX_PATH + 32)];
    WideToUtf8(folder, shown, sizeof shown);
    if (error != ERROR_SUCCESS) {
        snprintf(problem, size,
                 "the checker cannot make its scratch folder %s: %s (error %lu); set TEMP and "
                 "TMP to a folder it can write",
                 shown, SystemErrorText(error, reason, sizeof reason), error);
        return FALSE;
    }
    WCHAR shortName[MAX_PATH];
    const DWORD shortLength = GetShortPathNameW(folder, shortName, MAX_PATH);
    if (ExactAnsi(folder, path) ||
        (shortLength > 0 && shortLength < MAX_PATH && ExactAnsi(shortName, path)))
        return TRUE;
    RemoveDirectoryW(folder);
    snprintf(problem, size,
             "the checker's scratch folder %s has no name the ANSI code page (%u) writes "
             "exactly in fewer than %d bytes, not even a short (8.3) one, and a plug-in is given "
             "its settings path through that code page: set TEMP and TMP to a folder whose path "
             "it writes",
             shown, GetACP(), MAX_PATH - FileNameRoom);
    return FALSE;
}
