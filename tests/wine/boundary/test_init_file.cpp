// The settings path the host passes: a later path replaces an earlier one, a
// path of up to 259 bytes is kept, and a longer or null path is refused and
// clears the stored one, so Begin and End then touch no file anywhere - not
// the old file, not a cut-off name, nothing in the Windows folder.
#include "fw_test.h"

#include <stdlib.h>

constexpr int MaxStamps = 512;

struct FileStamp {
    char name[MAX_PATH];
    DWORD size;
    FILETIME written;
};

struct FolderSnapshot {
    int count;
    FileStamp files[MaxStamps];
};

static void TakeSnapshot(const char* folder, FolderSnapshot* snapshot) {
    char pattern[MAX_PATH];
    snprintf(pattern, sizeof pattern, "%s\\*", folder);
    snapshot->count = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (snapshot->count == MaxStamps)
            break;
        FileStamp& stamp = snapshot->files[snapshot->count++];
        lstrcpynA(stamp.name, found.cFileName, MAX_PATH);
        stamp.size = found.nFileSizeLow;
        stamp.written = found.ftLastWriteTime;
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// Counts, and names when asked, every file that appeared, vanished or changed.
static int CountSnapshotChanges(const FolderSnapshot& before, const FolderSnapshot& after,
                                bool print) {
    int changes = 0;
    for (int i = 0; i < after.count; ++i) {
        const FileStamp& now = after.files[i];
        const FileStamp* was = NULL;
        for (int j = 0; j < before.count && was == NULL; ++j)
            was = lstrcmpiA(before.files[j].name, now.name) == 0 ? &before.files[j] : NULL;
        if (was == NULL || was->size != now.size ||
            CompareFileTime(&was->written, &now.written) != 0) {
            if (print)
                printf("    changed or new: %s\n", now.name);
            ++changes;
        }
    }
    if (before.count != after.count) {
        if (print)
            printf("    %d entries before, %d after\n", before.count, after.count);
        ++changes;
    }
    return changes;
}

static bool FileExists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

static DWORD WindowStyle(HWND window) {
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

// A path of exactly `length` bytes in `folder`, "folder\sxxx...x.ini".
static void MakePathOfLength(char* path, const char* folder, int length) {
    int used = snprintf(path, 2048, "%s\\s", folder);
    while (used < length - 4)
        path[used++] = 'x';
    lstrcpyA(path + used, ".ini");
}

TEST(SecondPathIsTheOneBeginAndEndUse) {
    Plugin plugin;
    LoadFramewright(&plugin);
    char folder[MAX_PATH], first[MAX_PATH], second[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    snprintf(first, sizeof first, "%s\\first.ini", folder);
    snprintf(second, sizeof second, "%s\\second.ini", folder);
    const LONG pad = OpenPad(StandardPadOptions(200, 200, 400, 320));
    char text[512];
    snprintf(text, sizeof text,
             "[GeneralSetting]\r\nDataCnt=1\r\n[PadStyle]\r\nPad00000=%ld\r\n"
             "Style00000=4\r\n",
             pad);
    WriteWholeFile(first, text);
    snprintf(text, sizeof text,
             "[GeneralSetting]\r\nDataCnt=1\r\n[PadStyle]\r\nPad00000=%ld\r\n"
             "Style00000=3\r\n",
             pad);
    WriteWholeFile(second, text);
    char firstBefore[512];
    ReadWholeFile(first, firstBefore, sizeof firstBefore);

    CHECK_EQ(1, plugin.setInitFile(first));
    CHECK_EQ(1, plugin.setInitFile(second));
    CHECK_EQ(1, plugin.beginPlugin());
    // The saved thin line of the second file, not the first file's none.
    CHECK_EQ(WS_BORDER, WindowStyle(PadWindow(pad)) & (WS_CAPTION | WS_THICKFRAME));
    CHECK_EQ(1, plugin.menuClick(2, PadWindow(pad)));
    CHECK_EQ(1, plugin.endPlugin());

    CHECK_EQ(1, GetPrivateProfileIntA("GeneralSetting", "DataCnt", -1, second));
    CHECK_EQ(pad, GetPrivateProfileIntA("PadStyle", "Pad00000", -1, second));
    CHECK_EQ(2, GetPrivateProfileIntA("PadStyle", "Style00000", -1, second));
    char firstAfter[512];
    ReadWholeFile(first, firstAfter, sizeof firstAfter);
    CHECK_TEXT(firstBefore, firstAfter);
    ClosePad(pad);
    UnloadPlugin(&plugin);
}

struct PathRow {
    const char* label;
    int length; // 0: a null path
    LONG answer;
};

static FolderSnapshot windowsBefore, windowsAfter, folderAfter;

// Nothing in the Windows folder appeared or changed since windowsBefore, and
// win.ini, where a profile call without a path would go, holds no settings.
static void CheckWindowsFolderUnchanged(const char* windowsFolder) {
    TakeSnapshot(windowsFolder, &windowsAfter);
    CHECK(windowsBefore.count > 0 && windowsBefore.count < MaxStamps);
    if (!CHECK_EQ(0, CountSnapshotChanges(windowsBefore, windowsAfter, false)))
        CountSnapshotChanges(windowsBefore, windowsAfter, true);
    CHECK_EQ(-7, static_cast<INT>(GetProfileIntA("GeneralSetting", "DataCnt", -7)));
    CHECK_EQ(-7, static_cast<INT>(GetProfileIntA("PadStyle", "Pad00000", -7)));
}

// Each row first stores a valid path to a file whose End would change it
// (pad 999 is not open, so End drops its entry), then the row's path.
TEST(PathLengthsAsATable) {
    Plugin plugin;
    LoadFramewright(&plugin);
    char windowsFolder[MAX_PATH];
    GetWindowsDirectoryA(windowsFolder, MAX_PATH);
    const PathRow rows[] = {
        {"259 bytes are kept", 259, 1},    {"258 bytes are kept", 258, 1},
        {"260 bytes are refused", 260, 0}, {"261 bytes are refused", 261, 0},
        {"300 bytes are refused", 300, 0}, {"1000 bytes are refused", 1000, 0},
        {"a null path is refused", 0, 0},
    };
    int row = 0;
    for (const PathRow& r : rows) {
        SetCase("row %d (%s)", row++, r.label);
        char folder[MAX_PATH], previous[MAX_PATH];
        MakeScratchFolder(folder, sizeof folder);
        snprintf(previous, sizeof previous, "%s\\previous.ini", folder);
        const LONG pad = OpenPad(StandardPadOptions(200, 200, 400, 320));
        char text[512];
        snprintf(text, sizeof text,
                 "[GeneralSetting]\r\nDataCnt=2\r\n[PadStyle]\r\n"
                 "Pad00000=%ld\r\nStyle00000=4\r\nPad00001=999\r\nStyle00001=3\r\n",
                 pad);
        WriteWholeFile(previous, text);
        char* path = static_cast<char*>(calloc(2048, 1));
        char* cut = static_cast<char*>(calloc(2048, 1));
        if (r.length > 0) {
            MakePathOfLength(path, folder, r.length);
            CHECK_EQ(r.length, strlen(path));
            lstrcpynA(cut, path, 260); // what a store that cut the path would keep
        }
        const DWORD styleBefore = WindowStyle(PadWindow(pad));
        TakeSnapshot(windowsFolder, &windowsBefore);

        CHECK_EQ(1, plugin.setInitFile(previous));
        CHECK_EQ(r.answer, plugin.setInitFile(r.length > 0 ? path : NULL));
        CHECK_EQ(1, plugin.beginPlugin());
        CHECK_EQ(styleBefore, WindowStyle(PadWindow(pad)));
        CHECK_EQ(1, plugin.endPlugin());

        char previousAfter[512];
        ReadWholeFile(previous, previousAfter, sizeof previousAfter);
        CHECK_TEXT(text, previousAfter);
        if (r.answer == 1) {
            CHECK_EQ(1, GetPrivateProfileIntA("GeneralSetting", "DataCnt", -1, path));
            CHECK_EQ(pad, GetPrivateProfileIntA("PadStyle", "Pad00000", -1, path));
        } else if (r.length > 0) {
            CHECK(!FileExists(path));
            CHECK(!FileExists(cut));
        }
        // Refused: the folder holds only the previous file (with "." and "..").
        TakeSnapshot(folder, &folderAfter);
        CHECK_EQ(r.answer == 1 ? 4 : 3, folderAfter.count);
        CheckWindowsFolderUnchanged(windowsFolder);
        free(path);
        free(cut);
        ClosePad(pad);
    }
    UnloadPlugin(&plugin);
}
