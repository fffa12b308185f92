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

void MakeScratchFolder(char* path, size_t size) {
    static int serial;
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    for (;;) {
        snprintf(path, size, "%sfw-%lu-%d", base, GetCurrentProcessId(), ++serial);
        if (CreateDirectoryA(path, NULL))
            return;
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            printf("cannot create %s\n", path);
            exit(2);
        }
    }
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
