// Shared helpers of the Windows tests.
#include "fw_test.h"

#include <stdlib.h>

void LoadFramewright(Plugin* plugin) {
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, MAX_PATH);
    char* slash = strrchr(path, '\\');
    lstrcpyA(slash != NULL ? slash + 1 : path, "Framewright.vqx");
    if (!LoadPlugin(path, plugin)) {
        printf("cannot load %s (error %lu)\n", path, GetLastError());
        exit(2);
    }
}

RECT WindowOuter(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

RECT WindowClientOnScreen(HWND window) {
    RECT r = {};
    GetClientRect(window, &r);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

bool CheckRect_(const char* file, int line, const char* expression, const RECT& expected,
                const RECT& actual) {
    char label[512];
    snprintf(label, sizeof label, "%s: expected (%ld, %ld, %ld, %ld), got (%ld, %ld, %ld, %ld)",
             expression, expected.left, expected.top, expected.right, expected.bottom, actual.left,
             actual.top, actual.right, actual.bottom);
    return Check_(file, line, EqualRect(&expected, &actual) != 0, label);
}

int SizingFrameThickness() {
    RECT r = {0, 0, 100, 100};
    AdjustWindowRectEx(&r, WS_POPUP | WS_THICKFRAME, FALSE, 0);
    return -r.left;
}

BOOL SetSizingFrameThickness(int thickness) {
    for (int border = 1; border <= 50; ++border) {
        SystemParametersInfoA(SPI_SETBORDER, border, NULL, 0);
        if (SizingFrameThickness() == thickness)
            return TRUE;
        if (SizingFrameThickness() > thickness)
            break;
    }
    RestoreSizingFrame();
    return FALSE;
}

void RestoreSizingFrame() {
    SystemParametersInfoA(SPI_SETBORDER, 1, NULL, 0);
}

// A folder and everything in it.
static void RemoveTree(const char* folder) {
    char pattern[MAX_PATH];
    snprintf(pattern, sizeof pattern, "%s\\*", folder);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    while (search != INVALID_HANDLE_VALUE) {
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s\\%s", folder, found.cFileName);
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path);
        } else if (lstrcmpA(found.cFileName, ".") != 0 && lstrcmpA(found.cFileName, "..") != 0) {
            SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
            RemoveTree(path);
        }
        if (!FindNextFileA(search, &found)) {
            FindClose(search);
            search = INVALID_HANDLE_VALUE;
        }
    }
    RemoveDirectoryA(folder);
}

// Every scratch folder this program made goes when it exits, also after
// failed checks or an exit() on a fatal one.
constexpr int MaxScratchFolders = 256;
static char scratchFolders[MaxScratchFolders][MAX_PATH];
static int scratchCount;

static void RemoveScratchFolders() {
    while (scratchCount > 0)
        RemoveTree(scratchFolders[--scratchCount]);
}

void MakeScratchFolder(char* path, size_t size) {
    static int serial;
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    for (;;) {
        snprintf(path, size, "%sfw-%lu-%d", base, GetCurrentProcessId(), ++serial);
        if (CreateDirectoryA(path, NULL))
            break;
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            printf("cannot create %s\n", path);
            exit(2);
        }
    }
    if (scratchCount == 0)
        atexit(RemoveScratchFolders);
    if (scratchCount < MaxScratchFolders)
        lstrcpynA(scratchFolders[scratchCount++], path, MAX_PATH);
}

void ReadWholeFile(const char* path, char* text, size_t size) {
    text[0] = '\0';
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return;
    const size_t length = fread(text, 1, size - 1, file);
    text[length] = '\0';
    fclose(file);
}

void WriteWholeFile(const char* path, const char* text) {
    FILE* file = fopen(path, "wb");
    if (file == NULL)
        return;
    fputs(text, file);
    fclose(file);
}

DWORD RunProgram(const char* commandLine, const char* folder, char* output, size_t size) {
    output[0] = '\0';
    static char command[4096];
    lstrcpynA(command, commandLine, sizeof command);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE readEnd = NULL;
    HANDLE writeEnd = NULL;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return ProgramNotStarted;
    // Only the child's end is inherited, so the read below ends with the child.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process = {};
    const BOOL started =
        CreateProcessA(NULL, command, NULL, NULL, TRUE, 0, NULL, folder, &startup, &process);
    CloseHandle(writeEnd);
    size_t used = 0;
    DWORD got = 0;
    while (started && used + 1 < size &&
           ReadFile(readEnd, output + used, static_cast<DWORD>(size - 1 - used), &got, NULL) &&
           got > 0)
        used += got;
    output[used] = '\0';
    CloseHandle(readEnd);
    if (!started) {
        printf("cannot start %s (error %lu)\n", commandLine, GetLastError());
        return ProgramNotStarted;
    }
    WaitForSingleObject(process.hProcess, 120000);
    DWORD exitCode = ProgramNotStarted;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return exitCode;
}
