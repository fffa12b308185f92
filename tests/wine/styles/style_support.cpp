// Shared helpers of the style tests: sessions, pads, and texts of frames,
// host calls and settings files.
#include "style_support.h"

#include "import_spy.h"
#include "placement_examples.h"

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
    return style >= StyleStandard && style <= StyleNone ? FrameBitsOfStyle[style] : 0;
}

int FrameOf(HWND window) {
    const DWORD bits = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & AllFrameBits;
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

// A text being made in the caller's buffer.
struct TextMaker {
    char* text;
    size_t size;
    size_t used;
};

static TextMaker StartText(char* text, size_t size) {
    text[0] = '\0';
    return TextMaker{text, size, 0};
}

// Adds one item, a blank before every item but the first; what does not fit
// is cut off.
static void AddItem(TextMaker& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
static void AddItem(TextMaker& out, const char* format, ...) {
    if (out.used + 2 >= out.size)
        return;
    if (out.used != 0) {
        out.text[out.used++] = ' ';
        out.text[out.used] = '\0';
    }
    va_list args;
    va_start(args, format);
    const int length = vsnprintf(out.text + out.used, out.size - out.used, format, args);
    va_end(args);
    if (length > 0)
        out.used = out.used + length < out.size ? out.used + length : out.size - 1;
}

const char* FramesText(char* text, size_t size) {
    TextMaker out = StartText(text, size);
    for (int i = 0; i < OpenPadCount(); ++i)
        AddItem(out, "%ld:%d", PadIdAt(i), FrameOf(PadWindow(PadIdAt(i))));
    return text;
}

void ResetCallLog() {
    ResetHostCallLog();
    ResetSettingsCalls();
}

static void AddHostCalls(TextMaker& out, bool withSettingsCalls) {
    int note = 0;
    for (int i = 0; i <= HostCallCount(); ++i) {
        while (withSettingsCalls && note < SettingsCallCount() &&
               SettingsCalls()[note].hostCallsBefore <= i)
            AddItem(out, "%s", SettingsCalls()[note++].text);
        if (i == HostCallCount())
            break;
        const HostCall& call = HostCalls()[i];
        switch (call.query) {
        case QueryPadCount:
            AddItem(out, "count");
            break;
        case QueryPadId:
            AddItem(out, "id(%ld)",
                    PadIdOf(reinterpret_cast<HWND>(static_cast<INT_PTR>(call.argument))));
            break;
        case QueryNextPadId:
            AddItem(out, "next(%ld)", call.argument);
            break;
        case QueryPadWnd:
            AddItem(out, "wnd(%ld)", call.argument);
            break;
        case QueryPadInit:
            AddItem(out, "init(%ld)", call.argument);
            break;
        }
    }
}

const char* HostLogText(char* text, size_t size) {
    TextMaker out = StartText(text, size);
    AddHostCalls(out, false);
    return text;
}

const char* CallLogText(char* text, size_t size) {
    TextMaker out = StartText(text, size);
    AddHostCalls(out, true);
    return text;
}

const char* IniValue(const char* path, const char* section, const char* key, char* value,
                     size_t size) {
    static const char Missing[] = "(missing)";
    GetPrivateProfileStringA(section, key, Missing, value, static_cast<DWORD>(size), path);
    return strcmp(value, Missing) == 0 ? NULL : value;
}

const char* PadSectionText(const char* path, char* text, size_t size) {
    static char section[65536]; // read here, never handed out
    const DWORD length = GetPrivateProfileSectionA("PadStyle", section, sizeof section, path);
    TextMaker out = StartText(text, size);
    for (DWORD i = 0; i < length && section[i] != '\0'; i += strlen(section + i) + 1)
        AddItem(out, "%s", section + i);
    return text;
}

BOOL FileExists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}
