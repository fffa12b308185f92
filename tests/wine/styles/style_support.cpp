// Shared helpers of the style tests: sessions, pads, and texts of frames,
// host calls and settings files.
#include "style_support.h"

#include "import_spy.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

void LoadWatchedFramewright(Plugin* plugin) {
    LoadFramewright(plugin);
    if (!SpyOnSettingsFile(plugin->module)) {
        printf("cannot watch the plug-in's settings file calls\n");
        exit(2);
    }
}

void StartSession(StyleSession* session, const char* iniText) {
    MakeScratchFolder(session->folder, sizeof session->folder);
    snprintf(session->ini, sizeof session->ini, "%s\\pads.ini", session->folder);
    if (iniText != NULL)
        WriteWholeFile(session->ini, iniText);
    LoadWatchedFramewright(&session->plugin);
    session->plugin.setInitFile(session->ini);
    ResetCallLog();
}

void EndSession(StyleSession* session) {
    CloseAllPads();
    UnloadPlugin(&session->plugin);
}

DWORD FrameBitsOf(int style) {
    switch (style) {
    case StyleStandard:
        return WS_THICKFRAME;
    case StyleDialog:
        return WS_DLGFRAME;
    case StyleThinLine:
        return WS_BORDER;
    default:
        return 0;
    }
}

int FrameOf(HWND window) {
    const DWORD bits =
        GetWindowLongA(window, GWL_STYLE) & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME);
    for (int style = StyleStandard; style <= StyleNone; ++style) {
        if (bits == FrameBitsOf(style))
            return style;
    }
    return 0;
}

LONG OpenSlotPad(LONG id, int slot, int hostFrame) {
    // 150 x 120 cells from (60, 60): a pad of 120 x 80 never nears an edge.
    const int left = 60 + (slot % 6) * 150;
    const int top = 60 + (slot / 6 % 4) * 120;
    PadOptions options = StandardPadOptions(left, top, left + 120, top + 80);
    options.style = WS_POPUP | FrameBitsOf(hostFrame);
    options.id = id;
    return OpenPad(options);
}

static char text[65536];
static size_t textUsed;

static void StartText() {
    text[0] = '\0';
    textUsed = 0;
}

// Adds one item, a blank before every item but the first.
static void AddItem(const char* format, ...) __attribute__((format(printf, 1, 2)));
static void AddItem(const char* format, ...) {
    if (textUsed + 64 >= sizeof text)
        return;
    if (textUsed != 0)
        text[textUsed++] = ' ';
    va_list args;
    va_start(args, format);
    const int length = vsnprintf(text + textUsed, sizeof text - textUsed, format, args);
    va_end(args);
    if (length > 0)
        textUsed = textUsed + length < sizeof text ? textUsed + length : sizeof text - 1;
}

const char* FramesText() {
    StartText();
    for (int i = 0; i < OpenPadCount(); ++i)
        AddItem("%ld:%d", PadIdAt(i), FrameOf(PadWindow(PadIdAt(i))));
    return text;
}

void ResetCallLog() {
    ResetHostCallLog();
    ResetSettingsCalls();
}

static void AddHostCalls(bool withSettingsCalls) {
    int note = 0;
    for (int i = 0; i <= HostCallCount(); ++i) {
        while (withSettingsCalls && note < SettingsCallCount() &&
               SettingsCalls()[note].hostCallsBefore <= i)
            AddItem("%s", SettingsCalls()[note++].text);
        if (i == HostCallCount())
            break;
        const HostCall& call = HostCalls()[i];
        switch (call.query) {
        case QueryPadCount:
            AddItem("count");
            break;
        case QueryPadId:
            AddItem("id(%ld)",
                    PadIdOf(reinterpret_cast<HWND>(static_cast<INT_PTR>(call.argument))));
            break;
        case QueryNextPadId:
            AddItem("next(%ld)", call.argument);
            break;
        case QueryPadWnd:
            AddItem("wnd(%ld)", call.argument);
            break;
        case QueryPadInit:
            AddItem("init(%ld)", call.argument);
            break;
        }
    }
}

const char* HostLogText() {
    StartText();
    AddHostCalls(false);
    return text;
}

const char* CallLogText() {
    StartText();
    AddHostCalls(true);
    return text;
}

const char* IniValue(const char* path, const char* section, const char* key) {
    static char value[256];
    static const char Missing[] = "(missing)";
    GetPrivateProfileStringA(section, key, Missing, value, sizeof value, path);
    return strcmp(value, Missing) == 0 ? NULL : value;
}

const char* PadSectionText(const char* path) {
    static char section[65536];
    const DWORD length = GetPrivateProfileSectionA("PadStyle", section, sizeof section, path);
    StartText();
    for (DWORD i = 0; i < length && section[i] != '\0'; i += strlen(section + i) + 1)
        AddItem("%s", section + i);
    return text;
}

BOOL FileExists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}
