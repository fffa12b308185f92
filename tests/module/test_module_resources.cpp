// The module's resources as Windows itself reads them: the version API, the
// resource look-up by type, name and language, and the icon drawn through
// the icon loader, so the AND mask and the palette are seen as a user sees them.
#include "fw_test.h"

#include <stdlib.h>

#include "version.h"

// Checks the version block, resource languages and icon of the built module, which must lie in the
// test executable's folder. The version tests pass its path straight to the version API, while the
// resource and icon tests map the file as data and look things up through that handle. Loops over
// expected rows label each row through SetCase and set an empty label once done.
static const WORD Version[] = {FRAMEWRIGHT_VERSION_NUMBERS};

// Swaps the executable's file name for the module's, so C:\\t\\tests.exe gives
// C:\\t\\Framewright.vqx. Without a backslash the name replaces the whole text. The buffer must
// hold MAX_PATH characters.
static void ModulePath(char* path) {
    GetModuleFileNameA(NULL, path, MAX_PATH);
    char* slash = strrchr(path, '\\');
    lstrcpyA(slash != NULL ? slash + 1 : path, "Framewright.vqx");
}

// The module mapped as data: no DllMain, only its resources.
static HMODULE OpenModuleData() {
    char path[MAX_PATH];
    ModulePath(path);
    HMODULE module = LoadLibraryExA(path, NULL, LOAD_LIBRARY_AS_DATAFILE);
    // Resource calls given a NULL module search the running executable instead, so going on would
    // test the wrong file.
    if (module == NULL) {
        printf("cannot map %s (error %lu)\n", path, GetLastError());
        exit(2);
    }
    return module;
}

TEST(VersionApiReadsFixedPart) {
    char path[MAX_PATH];
    ModulePath(path);
    static char block[4096];
    DWORD size = GetFileVersionInfoSizeA(path, NULL);
    CHECK(size > 0 && size <= sizeof block);
    CHECK(GetFileVersionInfoA(path, 0, sizeof block, block));
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT length = 0;
    // The root query sets a pointer into block rather than copying, so block has to outlive every
    // use of fixed.
    CHECK(VerQueryValueA(block, "\\", reinterpret_cast<void**>(&fixed), &length));
    if (fixed == NULL)
        return;
    CHECK_EQ(sizeof(VS_FIXEDFILEINFO), length);
    CHECK_EQ(MAKELONG(Version[1], Version[0]), fixed->dwFileVersionMS);
    CHECK_EQ(MAKELONG(Version[3], Version[2]), fixed->dwFileVersionLS);
    CHECK_EQ(MAKELONG(Version[1], Version[0]), fixed->dwProductVersionMS);
    CHECK_EQ(MAKELONG(Version[3], Version[2]), fixed->dwProductVersionLS);
    // Only flags that the mask marks as valid count, and prerelease must be the only one of those
    // set.
    CHECK_EQ(VS_FF_PRERELEASE, fixed->dwFileFlags & fixed->dwFileFlagsMask);
    CHECK_EQ(VOS_NT_WINDOWS32, fixed->dwFileOS);
    CHECK_EQ(VFT_DLL, fixed->dwFileType);
    WORD* translation = NULL;
    CHECK(VerQueryValueA(block, "\\VarFileInfo\\Translation",
                         reinterpret_cast<void**>(&translation), &length));
    // Four bytes are one pair of words, language then code page, so the module declares exactly
    // one translation.
    CHECK_EQ(4, length);
    if (translation != NULL && length >= 4) {
        CHECK_EQ(0x0411, translation[0]); // Japanese
        CHECK_EQ(0x04B0, translation[1]); // code page 1200, UTF-16
    }
}

TEST(VersionApiReadsStrings) {
    char path[MAX_PATH];
    ModulePath(path);
    static char block[4096];
    CHECK(GetFileVersionInfoA(path, 0, sizeof block, block));
    static const struct {
        const char* name;
        const char* value;
    } rows[] = {
        {"InternalName", "Framewright"},
        {"ProductName", "Framewright"},
        {"OriginalFilename", "Framewright.vqx"},
        {"FileVersion", FRAMEWRIGHT_VERSION_TEXT},
        {"ProductVersion", FRAMEWRIGHT_VERSION_TEXT},
    };
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        SetCase("row %d (%s)", static_cast<int>(i), rows[i].name);
        char query[128];
        // The table name 041104B0 is the translation pair 0x0411, 0x04B0 in hex. wsprintfA is not
        // told the buffer size; the longest query here, for OriginalFilename, takes 42 characters
        // with its terminator.
        wsprintfA(query, "\\StringFileInfo\\041104B0\\%s", rows[i].name);
        char* value = NULL;
        UINT length = 0;
        CHECK(VerQueryValueA(block, query, reinterpret_cast<void**>(&value), &length));
        // A missing string leaves value NULL, which is compared as "(none)" and so shows up as a
        // mismatch.
        CHECK_TEXT(rows[i].value, value != NULL ? value : "(none)");
    }
    SetCase("%s", "");
}

// The worded strings are Japanese, as the table's language says: read as
// UTF-16, as Explorer's property sheet reads them.
TEST(VersionStringsAreJapanese) {
    char path[MAX_PATH];
    ModulePath(path);
    WCHAR widePath[MAX_PATH];
    // The length -1 converts up to and including the terminator.
    MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH);
    static char block[4096];
    // The wide calls return the text without a detour through the ANSI code page, so the
    // comparison does not depend on the system's locale.
    CHECK(GetFileVersionInfoW(widePath, 0, sizeof block, block));
    static const struct {
        const wchar_t* query;
        const wchar_t* words;
    } rows[] = {
        {L"\\StringFileInfo\\041104B0\\FileDescription", L"プラグインファイル"},
        {L"\\StringFileInfo\\041104B0\\Comments", L"ホストアプリケーション"},
        {L"\\StringFileInfo\\041104B0\\LegalCopyright", L"Framewright 開発チーム"},
    };
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        SetCase("row %d", static_cast<int>(i));
        WCHAR* value = NULL;
        UINT length = 0;
        CHECK(VerQueryValueW(block, rows[i].query, reinterpret_cast<void**>(&value), &length));
        // The words need only occur somewhere in the value. The null test must come first, since
        // wcsstr cannot take NULL.
        CHECK(value != NULL && wcsstr(value, rows[i].words) != NULL);
    }
    SetCase("%s", "");
}

TEST(ResourcesCarryTheirLanguages) {
    HMODULE module = OpenModuleData();
    static const struct {
        LPCSTR type;
        LPCSTR name;
        WORD language;
        const char* label;
    } rows[] = {
        {RT_ICON, MAKEINTRESOURCEA(1), 0x0411, "icon image 1, Japanese"},
        {RT_GROUP_ICON, MAKEINTRESOURCEA(101), 0x0411, "group icon 101, Japanese"},
        {RT_VERSION, MAKEINTRESOURCEA(1), 0x0411, "version 1, Japanese"},
        {RT_MANIFEST, MAKEINTRESOURCEA(2), 0x0409, "manifest 2, English (US)"},
    };
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        SetCase("row %d (%s)", static_cast<int>(i), rows[i].label);
        CHECK(FindResourceExA(module, rows[i].type, rows[i].name, rows[i].language) != NULL);
    }
    SetCase("%s", "");
    // The group is a directory of images. Asked for the best 32x32 icon (TRUE means icon, not
    // cursor), it must answer 1, the ID of the RT_ICON resource in the first row.
    HRSRC group = FindResourceExA(module, RT_GROUP_ICON, MAKEINTRESOURCEA(101), 0x0411);
    if (group != NULL) {
        BYTE* bits = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
        CHECK_EQ(1, LookupIconIdFromDirectoryEx(bits, TRUE, 32, 32, LR_DEFAULTCOLOR));
    }
    // The locked bits lie inside the mapping, so this has to follow the last use of them.
    FreeLibrary(module);
}

// A 32x32 top-down 32-bit DIB section filled with one colour.
static HBITMAP MakeCanvas(HDC dc, DWORD** pixels, DWORD fill) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 32;
    info.bmiHeader.biHeight = -32;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    HBITMAP canvas = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    *pixels = static_cast<DWORD*>(bits);
    // If creation failed, bits is still NULL; the canvas test in the condition then skips the
    // fill.
    for (int i = 0; canvas != NULL && i < 32 * 32; ++i)
        (*pixels)[i] = fill;
    return canvas;
}

// Draws the icon on a canvas of a colour it does not use, then samples pixels: where the mask is
// transparent the background must survive, elsewhere the palette colour must appear.
TEST(IconDrawsOverItsBackground) {
    HMODULE module = OpenModuleData();
    HICON icon = static_cast<HICON>(
        LoadImageA(module, MAKEINTRESOURCEA(101), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
    CHECK(icon != NULL);
    const DWORD background = 0x00FF00FF; // magenta, in none of the 16 colours drawn
    HDC dc = CreateCompatibleDC(NULL);
    DWORD* pixels = NULL;
    HBITMAP canvas = MakeCanvas(dc, &pixels, background);
    CHECK(canvas != NULL);
    if (icon == NULL || canvas == NULL)
        return;
    HGDIOBJ old = SelectObject(dc, canvas);
    CHECK(DrawIconEx(dc, 0, 0, icon, 32, 32, 0, NULL, DI_NORMAL));
    // GDI may batch drawing calls, so the pixels can be read directly only after a flush.
    GdiFlush();
    // Pixels of the drawing, as 0x00RRGGBB.
    static const struct {
        int x, y;
        DWORD colour;
        const char* label;
    } rows[] = {
        {0, 0, background, "top left corner, transparent"},
        {5, 4, background, "left of the back pad, transparent"},
        {31, 31, background, "bottom right corner, transparent"},
        {12, 1, 0x000000, "back pad's line frame, black"},
        {15, 4, 0x008080, "back pad's client, teal"},
        {1, 9, 0xC0C0C0, "front pad's outer edge, silver"},
        {2, 10, 0xFFFFFF, "front pad's frame highlight, white"},
        {3, 20, 0xC0C0C0, "front pad's frame face, silver"},
        {23, 30, 0x000000, "front pad's outer shadow, black"},
        {6, 20, 0xFFFFFF, "front pad's client, white"},
        {7, 15, 0x000080, "first text row, navy"},
    };
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        SetCase("row %d (%s)", static_cast<int>(i), rows[i].label);
        // Rows run from the top, 32 pixels each without padding, so (5, 4) is index 4 * 32 + 5 =
        // 133. The mask drops the top byte, which carries no colour.
        CHECK_EQ(rows[i].colour, pixels[rows[i].y * 32 + rows[i].x] & 0x00FFFFFF);
    }
    SetCase("%s", "");
    // A bitmap cannot be deleted while selected into a DC, so the old one goes back first.
    // Deleting the canvas also frees the memory behind pixels.
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    DestroyIcon(icon);
    FreeLibrary(module);
}
