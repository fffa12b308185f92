// What a host can see of a pad window, and the difference said in words.
#include <stdio.h>
#include <string.h>

#include "check_child.h"
#include "fault_text.h"
#include "pad_host.h"
#include "style_names.h"

static LONG_PTR ExtraBytes(HWND window, int offset) {
    const int size = static_cast<int>(GetClassLongPtrA(window, GCL_CBWNDEXTRA));
    return offset + static_cast<int>(sizeof(LONG)) <= size ? GetWindowLongA(window, offset) : 0;
}

static LONG_PTR Region(HWND window) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(window, region);
    RECT box = {};
    GetRgnBox(region, &box);
    DeleteObject(region);
    // The kind and the box's size: a region added, taken or changed.
    return kind == ERROR ? 0
                         : (kind << 24) ^ ((box.right - box.left) << 12) ^ (box.bottom - box.top);
}

static LONG_PTR Icon(HWND window, WPARAM which) {
    return static_cast<LONG_PTR>(SendMessageA(window, WM_GETICON, which, 0));
}

// What is read, in words, and whether the value is a code address (said with its module).
static const struct {
    const char* words;
    BOOL code;
} WindowValues[WindowValueCount] = {
    {"window procedure (GWLP_WNDPROC)", TRUE},
    {"user data (GWLP_USERDATA)", FALSE},
    {"ID (GWLP_ID)", FALSE},
    {"instance (GWLP_HINSTANCE)", FALSE},
    {"class style (GCL_STYLE)", FALSE},
    {"class window procedure (GCLP_WNDPROC)", TRUE},
    {"class background brush (GCLP_HBRBACKGROUND)", FALSE},
    {"class cursor (GCLP_HCURSOR)", FALSE},
    {"class icon (GCLP_HICON)", FALSE},
    {"class small icon (GCLP_HICONSM)", FALSE},
    {"menu (GetMenu)", FALSE},
    {"parent (GetAncestor GA_PARENT)", FALSE},
    {"owner (GW_OWNER)", FALSE},
    {"enabled state (IsWindowEnabled)", FALSE},
    {"big icon (WM_GETICON)", FALSE},
    {"small icon (WM_GETICON)", FALSE},
    {"font (WM_GETFONT)", FALSE},
    {"window region (GetWindowRgn)", FALSE},
    {"extra bytes 0-3 (GetWindowLong 0)", FALSE},
    {"extra bytes 4-7 (GetWindowLong 4)", FALSE},
    {"extra bytes 8-11 (GetWindowLong 8)", FALSE},
    {"extra bytes 12-15 (GetWindowLong 12)", FALSE},
};

constexpr int ClassStyleValue = 4; // GCL_STYLE, said by its bits' names too

static void ReadValues(HWND window, LONG_PTR* v) {
    v[0] = GetWindowLongPtrA(window, GWLP_WNDPROC);
    v[1] = GetWindowLongPtrA(window, GWLP_USERDATA);
    v[2] = GetWindowLongPtrA(window, GWLP_ID);
    v[3] = GetWindowLongPtrA(window, GWLP_HINSTANCE);
    v[4] = static_cast<LONG_PTR>(GetClassLongPtrA(window, GCL_STYLE));
    v[5] = static_cast<LONG_PTR>(GetClassLongPtrA(window, GCLP_WNDPROC));
    v[6] = static_cast<LONG_PTR>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND));
    v[7] = static_cast<LONG_PTR>(GetClassLongPtrA(window, GCLP_HCURSOR));
    v[8] = static_cast<LONG_PTR>(GetClassLongPtrA(window, GCLP_HICON));
    v[9] = static_cast<LONG_PTR>(GetClassLongPtrA(window, GCLP_HICONSM));
    v[10] = reinterpret_cast<LONG_PTR>(GetMenu(window));
    v[11] = reinterpret_cast<LONG_PTR>(GetAncestor(window, GA_PARENT));
    v[12] = reinterpret_cast<LONG_PTR>(GetWindow(window, GW_OWNER));
    v[13] = IsWindowEnabled(window);
    v[14] = Icon(window, ICON_BIG);
    v[15] = Icon(window, ICON_SMALL);
    v[16] = static_cast<LONG_PTR>(SendMessageA(window, WM_GETFONT, 0, 0));
    v[17] = Region(window);
    for (int i = 0; i < 4; ++i)
        v[18 + i] = ExtraBytes(window, 4 * i);
}

static BOOL CALLBACK AddProperty(HWND, LPSTR name, HANDLE data, ULONG_PTR param) {
    char* list = reinterpret_cast<char*>(param);
    char entry[96];
    if (HIWORD(reinterpret_cast<UINT_PTR>(name)) == 0)
        snprintf(entry, sizeof entry, "#%u=0x%08lx ",
                 static_cast<unsigned>(reinterpret_cast<UINT_PTR>(name)),
                 static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(data)));
    else
        snprintf(entry, sizeof entry, "%.60s=0x%08lx ", name,
                 static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(data)));
    const size_t used = strlen(list);
    lstrcpynA(list + used, entry, static_cast<int>(sizeof WindowState().properties - used));
    return TRUE;
}

WindowState ReadWindowState(HWND window) {
    WindowState state = {};
    state.window = window;
    state.exists = IsWindow(window);
    state.style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    state.exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)) & ~WS_EX_WINDOWEDGE;
    GetWindowRect(window, &state.outer);
    if (!state.exists)
        return state;
    ReadValues(window, state.values);
    GetWindowTextA(window, state.text, sizeof state.text);
    EnumPropsExA(window, AddProperty, reinterpret_cast<LPARAM>(state.properties));
    return state;
}

// A value as the report gives it: code addresses with their module.
static void NameValue(LONG_PTR value, BOOL code, char* text, int size) {
    char where[MAX_PATH + 32] = "";
    if (code && value != 0)
        DescribeCodeAddress(reinterpret_cast<const void*>(value), where, sizeof where);
    snprintf(text, size, where[0] != '\0' ? "0x%08lx (%s)" : "0x%08lx",
             static_cast<unsigned long>(value), where);
}

// Says "fail" for every value, the text and the properties that differ.
static BOOL SameValues(const char* pad, const WindowState& before, const WindowState& after) {
    BOOL same = TRUE;
    for (int i = 0; i < WindowValueCount; ++i) {
        if (after.values[i] == before.values[i])
            continue;
        char now[MAX_PATH + 64];
        char then[MAX_PATH + 64];
        NameValue(after.values[i], WindowValues[i].code, now, sizeof now);
        NameValue(before.values[i], WindowValues[i].code, then, sizeof then);
        char change[400] = "";
        if (i == ClassStyleValue)
            NameStyleChange(ClassStyle, static_cast<DWORD>(before.values[i]),
                            static_cast<DWORD>(after.values[i]), change, sizeof change);
        Fail("%s has the %s %s, the host gave %s%s%s%s", pad, WindowValues[i].words, now, then,
             change[0] != '\0' ? " (" : "", change, change[0] != '\0' ? ")" : "");
        same = FALSE;
    }
    if (strcmp(after.text, before.text) != 0) {
        Fail("%s has the text \"%s\", the host gave \"%s\"", pad, after.text, before.text);
        same = FALSE;
    }
    if (strcmp(after.properties, before.properties) != 0) {
        Fail("%s has the window properties [%s], the host gave [%s]", pad, after.properties,
             before.properties);
        same = FALSE;
    }
    return same;
}

BOOL SameWindowState(const char* when, LONG padId, const WindowState& before,
                     const WindowState& after) {
    const unsigned long handle =
        static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(before.window));
    if (!after.exists) {
        Fail("%s, pad %ld (window 0x%08lx) is gone", when, padId, handle);
        return FALSE;
    }
    BOOL same = TRUE;
    if (after.style != before.style) {
        char change[160];
        NameStyleChange(WindowStyle, before.style, after.style, change, sizeof change);
        Fail("%s, pad %ld (window 0x%08lx) has style 0x%08lx, the host gave 0x%08lx (%s)", when,
             padId, handle, after.style, before.style, change);
        same = FALSE;
    }
    if (after.exStyle != before.exStyle) {
        char change[400];
        NameStyleChange(ExtendedStyle, before.exStyle, after.exStyle, change, sizeof change);
        Fail("%s, pad %ld (window 0x%08lx) has extended style 0x%08lx, the host gave 0x%08lx (%s)",
             when, padId, handle, after.exStyle, before.exStyle, change);
        same = FALSE;
    }
    const RECT& a = after.outer;
    const RECT& b = before.outer;
    if (!EqualRect(&a, &b)) {
        Fail("%s, pad %ld (window 0x%08lx) is at (%ld, %ld, %ld, %ld), the host gave (%ld, %ld, "
             "%ld, %ld)",
             when, padId, handle, a.left, a.top, a.right, a.bottom, b.left, b.top, b.right,
             b.bottom);
        same = FALSE;
    }
    char pad[96];
    snprintf(pad, sizeof pad, "%s, pad %ld (window 0x%08lx)", when, padId, handle);
    return SameValues(pad, before, after) && same;
}

int ReadPadStates(WindowState* states, int limit) {
    const int count = OpenPadCount() < limit ? OpenPadCount() : limit;
    for (int p = 0; p < count; ++p)
        states[p] = ReadWindowState(PadWindow(PadIdAt(p)));
    return count;
}

BOOL SamePadStates(const char* when, const WindowState* states, int count) {
    BOOL same = TRUE;
    for (int p = 0; p < count; ++p)
        same = SameWindowState(when, PadIdOf(states[p].window), states[p],
                               ReadWindowState(states[p].window)) &&
               same;
    return same;
}
