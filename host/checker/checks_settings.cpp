// Settings paths a host may get wrong: empty, in a missing folder, a file
// that cannot be written. No crash, and nothing written anywhere but the
// path given: not win.ini (where the private-profile functions go without a
// file name), not the Windows folder, the working folder or the plug-in's.
#include <stdio.h>
#include <string.h>

#include "check_protocol.h"
#include "checks.h"
#include "host_text.h"
#include "pad_host.h"
#include "path_parts.h"
#include "plugin_life.h"

struct FileMark {
    char path[MAX_PATH];
    DWORD size;
    FILETIME written;
    ULONGLONG hash; // of the whole content
};

// FNV-1a (64 bits) of all of a file's bytes, so that a write that keeps the
// size and puts the time of last writing back is seen too.
static ULONGLONG HashFile(const char* path) {
    ULONGLONG hash = 14695981039346656037ull;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return hash;
    static BYTE bytes[65536];
    DWORD got = 0;
    while (ReadFile(file, bytes, sizeof bytes, &got, NULL) && got > 0) {
        for (DWORD i = 0; i < got; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    CloseHandle(file);
    return hash;
}

constexpr int MaxMarks = 2048;

struct Places {
    FileMark marks[MaxMarks];
    int count;
};

static void MarkFolder(const char* folder, BOOL deep, Places* places) {
    char pattern[MAX_PATH];
    snprintf(pattern, sizeof pattern, "%s\\*", folder);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(pattern, &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (strcmp(found.cFileName, ".") == 0 || strcmp(found.cFileName, "..") == 0)
            continue;
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s\\%s", folder, found.cFileName);
        const BOOL isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (places->count < MaxMarks) {
            FileMark& mark = places->marks[places->count++];
            lstrcpynA(mark.path, path, MAX_PATH);
            mark.size = isFolder ? 0 : found.nFileSizeLow;
            mark.written = isFolder ? FILETIME() : found.ftLastWriteTime;
            mark.hash = isFolder ? 0 : HashFile(path);
        }
        if (isFolder && deep)
            MarkFolder(path, deep, places);
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

static void FolderOf(const char* path, char* folder) {
    char full[MAX_PATH] = "";
    GetFullPathNameA(path, MAX_PATH, full, NULL);
    PathFolder(full, folder, MAX_PATH);
}

// The first level of a folder named by an environment variable, if set.
static void MarkNamedFolder(const char* variable, Places* places) {
    char folder[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA(variable, folder, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        MarkFolder(folder, FALSE, places);
}

// The files of the scratch folder (all levels), and the first level of the
// working folder (if a plug-in moved it), the Windows folder (win.ini is
// there), the plug-in's folder, the host's executable's, the temporary folder and the user's
// application data folders: where a plug-in writes
// when it writes beside the settings path. The rest of the disk cannot be
// listed in a check's time.
static void MarkPlaces(const char* pluginPath, Places* places) {
    places->count = 0;
    char folder[MAX_PATH];
    MarkFolder(ScratchFolder(), TRUE, places);
    // A plug-in may have moved the working folder, and write relative to it.
    GetCurrentDirectoryA(MAX_PATH, folder);
    if (lstrcmpiA(folder, ScratchFolder()) != 0)
        MarkFolder(folder, FALSE, places);
    GetWindowsDirectoryA(folder, MAX_PATH);
    MarkFolder(folder, FALSE, places);
    FolderOf(pluginPath, folder);
    MarkFolder(folder, FALSE, places);
    // Where a plug-in without a settings path may put one beside the host.
    char host[MAX_PATH];
    ExecutableFolder(host, MAX_PATH);
    if (lstrcmpiA(host, folder) != 0)
        MarkFolder(host, FALSE, places);
    const DWORD temp = GetTempPathA(MAX_PATH, folder);
    if (temp > 0 && temp < MAX_PATH && folder[temp - 1] == '\\')
        folder[temp - 1] = '\0'; // "C:\...\Temp\" ends in a backslash
    MarkFolder(folder, FALSE, places);
    MarkNamedFolder("APPDATA", places);
    MarkNamedFolder("LOCALAPPDATA", places);
}

static const FileMark* FindMark(const Places& places, const char* path) {
    for (int i = 0; i < places.count; ++i) {
        if (lstrcmpiA(places.marks[i].path, path) == 0)
            return &places.marks[i];
    }
    return NULL;
}

// Says what appeared or changed, leaving out the given path and its folders.
static void ComparePlaces(const Places& before, const Places& after, const char* given) {
    char full[MAX_PATH] = "";
    if (given[0] != '\0')
        GetFullPathNameA(given, MAX_PATH, full, NULL);
    const size_t fullLength = strlen(full);
    for (int i = 0; i < after.count; ++i) {
        const FileMark& mark = after.marks[i];
        const size_t length = strlen(mark.path);
        const BOOL onTheWay = fullLength > 0 && length <= fullLength &&
                              _strnicmp(mark.path, full, length) == 0 &&
                              (full[length] == '\\' || full[length] == '\0');
        if (onTheWay)
            continue;
        const FileMark* old = FindMark(before, mark.path);
        if (old == NULL)
            Fail("%s was created", AnsiToUtf8(mark.path));
        else if (old->size != mark.size || old->hash != mark.hash ||
                 CompareFileTime(&old->written, &mark.written) != 0)
            Fail("%s was written", AnsiToUtf8(mark.path));
    }
}

// Two lives with the given settings path, with picks to remember; no pad is
// judged here, only what was written.
static void LiveWithSettings(const char* pluginPath, const char* ini) {
    CheckedPlugin plugin;
    static Places before;
    static Places after;
    MarkPlaces(pluginPath, &before);
    if (!OpenLife(pluginPath, 2, &plugin))
        return;
    RunLife(plugin, ini);
    RunLife(plugin, ini);
    CloseLife(&plugin);
    MarkPlaces(pluginPath, &after);
    ComparePlaces(before, after, ini);
    Info("%d files watched", before.count);
}

void CheckSettingsEmptyPath(const char* pluginPath) {
    LiveWithSettings(pluginPath, "");
}

void CheckSettingsMissingFolder(const char* pluginPath) {
    char ini[MAX_PATH];
    ScratchPath("missing\\settings.ini", ini);
    LiveWithSettings(pluginPath, ini);
}

void CheckSettingsReadOnly(const char* pluginPath) {
    char ini[MAX_PATH];
    ScratchPath("read-only.ini", ini);
    const char content[] = "[GeneralSetting]\r\nDataCnt=0\r\n";
    HANDLE file = CreateFileA(ini, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    WriteFile(file, content, sizeof content - 1, &written, NULL);
    CloseHandle(file);
    SetFileAttributesA(ini, FILE_ATTRIBUTE_READONLY);
    // The attribute does not stop a process running as root under Wine; a
    // handle that shares only reading stops every writer.
    HANDLE hold = CreateFileA(ini, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    LiveWithSettings(pluginPath, ini);
    CloseHandle(hold);
    const DWORD attributes = GetFileAttributesA(ini);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0)
        Fail("the read-only file %s lost its read-only attribute", AnsiToUtf8(ini));
}
