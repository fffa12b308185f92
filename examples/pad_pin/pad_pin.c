/* PadPin.vqx: the smallest useful plug-in of the pad interface, a template
 * for authors. Its own menu group "Pin" keeps a pad above other windows
 * ("Keep on top") or lets it go ("Normal"); the pinned pads are remembered
 * in the settings file by pad ID and pinned again at the next start. At the
 * end every pad it pinned is given back as the host made it. It needs no C
 * runtime: only KERNEL32 and USER32. See docs/plugin-interface.md.
 * pad_plugin.h (include/ in the source tree, checker/ in the release) holds
 * the interface's prototypes, so an entry point without WINAPI does not
 * compile. */
#include <windows.h>

#include "pad_plugin.h"

#define PLUGIN_EXPORT LONG WINAPI
#define MAX_PINNED 256
#define ITEM_NORMAL 1
#define ITEM_ON_TOP 2

/* The host's pad queries, found by name in the host executable at load;
 * NULL in a host that lacks one, and every caller checks. */
static VQAGetPadCountFn padCount;
static VQAGetPadIDFn padIdOf;
static VQAGetNextPadIDFn nextPadId;
static VQAGetPadWndFn padWindow;

/* The host may reuse or free the path's buffer once VQXSetInitFile returns:
 * keep a copy. */
static char settingsPath[PAD_SETTINGS_PATH_BYTES];

/* The pads this plug-in pinned, so that it gives back only what it changed. */
static HWND pinned[MAX_PINNED];
static LONG pinnedIds[MAX_PINNED];
static int pinnedCount;

static const char Name[] = "PadPin";
static const char Explanation[] = "Keeps a pad above other windows.\r\n"
                                  "An example plug-in of the pad interface.";
static const char* const Captions[] = {"Pin(&P)", "Normal(&N)", "Keep on top(&T)"};
#define CAPTION_COUNT 3

/* Through void*, since FARPROC's return type differs from each query's. */
static void* HostQuery(const char* name) {
    HMODULE host = GetModuleHandleA(NULL);
    return host != NULL ? (void*)GetProcAddress(host, name) : NULL;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    (void)module;
    (void)reserved;
    /* Under the loader lock: look up, call nothing of the host yet. */
    if (reason == DLL_PROCESS_ATTACH) {
        padCount = (VQAGetPadCountFn)HostQuery("VQAGetPadCount");
        padIdOf = (VQAGetPadIDFn)HostQuery("VQAGetPadID");
        nextPadId = (VQAGetNextPadIDFn)HostQuery("VQAGetNextPadID");
        padWindow = (VQAGetPadWndFn)HostQuery("VQAGetPadWnd");
    }
    return TRUE;
}

/* The buffer rule: at most size - 2 bytes of text and a NUL, so the last byte
 * is never written; nothing for sizes 0 and 1; only the low 16 bits of the
 * size count; a double-byte character is never cut in two. */
static LONG CopyText(const char* text, char* buffer, UINT size) {
    const UINT room = PAD_TEXT_SIZE(size);
    UINT i = 0;
    if (room < 2)
        return 1;
    while (text[i] != '\0' && i < room - 2) {
        if (IsDBCSLeadByteEx(932, (BYTE)text[i])) {
            if (i + 2 > room - 2 || text[i + 1] == '\0')
                break;
            buffer[i] = text[i];
            ++i;
        }
        buffer[i] = text[i];
        ++i;
    }
    buffer[i] = '\0';
    return 1;
}

PLUGIN_EXPORT VQXGetName(char* buffer, UINT size) {
    return CopyText(Name, buffer, size);
}

PLUGIN_EXPORT VQXGetExplanation(char* buffer, UINT size) {
    return CopyText(Explanation, buffer, size);
}

/* A null path, or one too long to copy whole, is no path: a path cut short
 * would name another file. The host's buffer may end at its NUL, so the
 * length is found without reading past it. */
PLUGIN_EXPORT VQXSetInitFile(const char* path) {
    int length = 0;
    settingsPath[0] = '\0';
    if (path == NULL)
        return 0;
    while (length < PAD_SETTINGS_PATH_BYTES && path[length] != '\0')
        ++length;
    if (length == PAD_SETTINGS_PATH_BYTES)
        return 0;
    lstrcpynA(settingsPath, path, PAD_SETTINGS_PATH_BYTES);
    return 1;
}

static int PinnedAt(HWND window) {
    int i;
    for (i = 0; i < pinnedCount; ++i) {
        if (pinned[i] == window)
            return i;
    }
    return -1;
}

static BOOL Pin(HWND window, LONG padId) {
    if (pinnedCount == MAX_PINNED || !IsWindow(window) || PinnedAt(window) >= 0 ||
        (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0)
        return FALSE;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    pinned[pinnedCount] = window;
    pinnedIds[pinnedCount] = padId;
    ++pinnedCount;
    return TRUE;
}

static BOOL Unpin(HWND window) {
    const int at = PinnedAt(window);
    if (at < 0)
        return FALSE;
    if (IsWindow(window))
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    --pinnedCount;
    pinned[at] = pinned[pinnedCount];
    pinnedIds[at] = pinnedIds[pinnedCount];
    return TRUE;
}

/* [PadPin] Count=N, Pad0..Pad(N-1): the pads pinned at the last end. */
PLUGIN_EXPORT VQXBeginPlugin(void) {
    char key[16];
    int count, i;
    pinnedCount = 0;
    if (settingsPath[0] == '\0' || padWindow == NULL)
        return 1;
    count = GetPrivateProfileIntA("PadPin", "Count", 0, settingsPath);
    for (i = 0; i < count && i < MAX_PINNED; ++i) {
        LONG padId;
        HWND window;
        wsprintfA(key, "Pad%d", i);
        padId = (LONG)GetPrivateProfileIntA("PadPin", key, 0, settingsPath);
        window = padId != 0 ? padWindow(padId) : NULL;
        if (window != NULL)
            Pin(window, padId);
    }
    return 1;
}

/* Saves the pinned pads, then gives every one of them back. Without a
 * settings path nothing is written: the private-profile functions would
 * write to win.ini. */
PLUGIN_EXPORT VQXEndPlugin(void) {
    char key[16], value[16];
    int i;
    if (settingsPath[0] != '\0') {
        wsprintfA(value, "%d", pinnedCount);
        WritePrivateProfileStringA("PadPin", "Count", value, settingsPath);
        for (i = 0; i < pinnedCount; ++i) {
            wsprintfA(key, "Pad%d", i);
            wsprintfA(value, "%ld", pinnedIds[i]);
            WritePrivateProfileStringA("PadPin", key, value, settingsPath);
        }
    }
    while (pinnedCount > 0)
        Unpin(pinned[pinnedCount - 1]);
    return 1;
}

PLUGIN_EXPORT VQXChangeOptions(HWND owner) {
    MessageBoxA(owner, "PadPin has no options.", "PadPin", MB_OK | MB_ICONINFORMATION);
    return 1;
}

/* Index 0 is the group caption; 1 and 2 are the items. A record is always
 * filled whole, the caption and zeros up to PAD_MENU_RECORD_BYTES. */
PLUGIN_EXPORT VQXGetMenu(LONG index, BYTE* record) {
    const char* caption;
    int i = 0;
    if (index < 0 || index >= CAPTION_COUNT)
        return 0;
    caption = Captions[index];
    for (; caption[i] != '\0'; ++i)
        record[i] = (BYTE)caption[i];
    for (; i < PAD_MENU_RECORD_BYTES; ++i)
        record[i] = 0;
    return 1;
}

/* Answers 1 when the pick changed the pad, 0 when it did nothing. */
PLUGIN_EXPORT VQXMenuClick(LONG index, HWND window) {
    if (index == ITEM_ON_TOP)
        return Pin(window, padIdOf != NULL && IsWindow(window) ? padIdOf(window) : 0) ? 1 : 0;
    if (index == ITEM_NORMAL)
        return Unpin(window) ? 1 : 0;
    return 0;
}

/* The host names no pad here: the check marks describe the first pad in the
 * host's order. */
PLUGIN_EXPORT VQXMenuCheck(LONG index) {
    HWND first;
    if ((index != ITEM_ON_TOP && index != ITEM_NORMAL) || nextPadId == NULL || padWindow == NULL)
        return 0;
    first = padWindow(nextPadId(0));
    if (first == NULL)
        return 0;
    return (PinnedAt(first) >= 0) == (index == ITEM_ON_TOP) ? 1 : 0;
}
