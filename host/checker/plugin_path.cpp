#include "plugin_path.h"

#include <shellapi.h>
#include <stdio.h>

#include "host_text.h"

constexpr int LongestPath = 32768;

// The first character the ANSI code page cannot write exactly (no best fit), or 0.
static WCHAR FirstUnwritable(const WCHAR* path) {
    for (const WCHAR* c = path; *c != L'\0'; ++c) {
        const int width = IS_HIGH_SURROGATE(*c) && c[1] != L'\0' ? 2 : 1;
        char bytes[8];
        BOOL lost = FALSE;
        if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, c, width, bytes, sizeof bytes, NULL,
                                &lost) == 0 ||
            lost)
            return *c;
        c += width - 1;
    }
    return 0;
}

const WCHAR* FullPathArgument(int index) {
    int count = 0;
    WCHAR** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    static WCHAR full[LongestPath];
    full[0] = L'\0';
    if (arguments != NULL && index < count)
        GetFullPathNameW(arguments[index], LongestPath, full, NULL);
    LocalFree(arguments);
    return full;
}

BOOL LoadablePluginPath(int argumentIndex, char* ansi, char* problem, size_t size) {
    const WCHAR* full = FullPathArgument(argumentIndex);
    static char shown[3 * LongestPath];
    WideToUtf8(full, shown, sizeof shown);
    // The start of a long path, cut between characters.
    const int start = Utf8CutLength(shown, lstrlenA(shown), 120);
    const int length = lstrlenW(full);
    const WCHAR unwritable = FirstUnwritable(full);
    if (length >= MAX_PATH) {
        snprintf(problem, size,
                 "the plug-in's path is %d characters long; Windows loads a plug-in only from a "
                 "path of fewer than %d (MAX_PATH): move it to a shorter path (%.*s...)",
                 length, MAX_PATH, start, shown);
        return FALSE;
    }
    // A host loads the plug-in through the ANSI code page, where a character
    // can take two bytes: MAX_PATH counts those bytes.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, full, -1, NULL, 0, NULL, NULL) - 1;
    if (unwritable == 0 && bytes >= MAX_PATH) {
        snprintf(problem, size,
                 "the plug-in's path is %d characters but %d bytes long in the ANSI code page "
                 "(%u); Windows loads a plug-in only from a path of fewer than %d bytes "
                 "(MAX_PATH): move it to a shorter path (%.*s...)",
                 length, bytes, GetACP(), MAX_PATH, start, shown);
        return FALSE;
    }
    if (unwritable != 0) {
        const WCHAR character[2] = {unwritable, L'\0'};
        char named[8];
        snprintf(problem, size,
                 "the plug-in's path %s holds \"%s\" (U+%04X), which the ANSI code page (%u) "
                 "cannot write: a host of this interface and the plug-in itself see the path "
                 "through that code page, so rename the folder or file",
                 shown, WideToUtf8(character, named, sizeof named), unwritable, GetACP());
        return FALSE;
    }
    if (WideCharToMultiByte(CP_ACP, 0, full, -1, ansi, MAX_PATH, NULL, NULL) == 0) {
        const DWORD error = GetLastError();
        snprintf(problem, size,
                 "the plug-in's path %s cannot be written in the ANSI code page (%u) "
                 "(error %lu)",
                 shown, GetACP(), error);
        return FALSE;
    }
    return TRUE;
}

BOOL UsablePluginPath(int argumentIndex, char* ansi, char* problem, size_t size) {
    if (!LoadablePluginPath(argumentIndex, ansi, problem, size))
        return FALSE;
    const DWORD attributes = GetFileAttributesA(ansi);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        snprintf(problem, size, "there is no file %s", AnsiToUtf8(ansi));
        return FALSE;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        snprintf(problem, size, "%s is a folder; name the plug-in's .vqx file in it",
                 AnsiToUtf8(ansi));
        return FALSE;
    }
    return TRUE;
}
