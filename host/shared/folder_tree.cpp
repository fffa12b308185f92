#include "folder_tree.h"

#include <windows.h>

// The wide functions with a \\?\ path take every name the file system
// holds, also those the ANSI ones cannot (a trailing dot or space, a
// character outside the ANSI code page, a path beyond MAX_PATH).
static void RemoveWideTree(WCHAR* folder, size_t length, size_t room) {
    if (length + 3 >= room)
        return;
    lstrcpyW(folder + length, L"\\*");
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(folder, &found);
    folder[length] = L'\0';
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (lstrcmpW(found.cFileName, L".") == 0 || lstrcmpW(found.cFileName, L"..") == 0)
                continue;
            const size_t inner = length + 1 + lstrlenW(found.cFileName);
            if (inner + 1 >= room)
                continue;
            folder[length] = L'\\';
            lstrcpyW(folder + length + 1, found.cFileName);
            SetFileAttributesW(folder, FILE_ATTRIBUTE_NORMAL);
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                RemoveWideTree(folder, inner, room);
            else
                DeleteFileW(folder);
            folder[length] = L'\0';
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(folder);
}

void RemoveFolderTree(const char* folder) {
    WCHAR given[MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, 0, folder, -1, given, MAX_PATH) == 0)
        return;
    static WCHAR path[32768];
    lstrcpyW(path, L"\\\\?\\");
    const DWORD length = GetFullPathNameW(given, 32768 - 8, path + 4, NULL);
    if (length == 0 || length >= 32768 - 8)
        return;
    RemoveWideTree(path, lstrlenW(path), 32768);
}
