#include "folder_tree.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

void RemoveFolderTree(const char* folder) {
    char pattern[MAX_PATH];
    snprintf(pattern, sizeof pattern, "%s\\*", folder);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(pattern, &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (strcmp(found.cFileName, ".") == 0 || strcmp(found.cFileName, "..") == 0)
                continue;
            char inner[MAX_PATH];
            snprintf(inner, sizeof inner, "%s\\%s", folder, found.cFileName);
            SetFileAttributesA(inner, FILE_ATTRIBUTE_NORMAL);
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                RemoveFolderTree(inner);
            else
                DeleteFileA(inner);
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA(folder);
}
