// What a host can see of a pad window, and the difference said in words.
#include <stdio.h>
#include <string.h>

#include "check_child.h"

WindowState ReadWindowState(HWND window) {
    WindowState state = {};
    state.window = window;
    state.exists = IsWindow(window);
    state.style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    state.exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)) & ~WS_EX_WINDOWEDGE;
    GetWindowRect(window, &state.outer);
    return state;
}

// The style bits that differ, by name: "+WS_BORDER -WS_THICKFRAME".
static void NameStyleChange(DWORD before, DWORD after, char* text, size_t size) {
    static const struct {
        DWORD bit;
        const char* name;
    } Bits[] = {{WS_POPUP, "WS_POPUP"},
                {WS_CHILD, "WS_CHILD"},
                {WS_MINIMIZE, "WS_MINIMIZE"},
                {WS_VISIBLE, "WS_VISIBLE"},
                {WS_DISABLED, "WS_DISABLED"},
                {WS_MAXIMIZE, "WS_MAXIMIZE"},
                {WS_BORDER, "WS_BORDER"},
                {WS_DLGFRAME, "WS_DLGFRAME"},
                {WS_VSCROLL, "WS_VSCROLL"},
                {WS_HSCROLL, "WS_HSCROLL"},
                {WS_SYSMENU, "WS_SYSMENU"},
                {WS_THICKFRAME, "WS_THICKFRAME"},
                {WS_MINIMIZEBOX, "WS_MINIMIZEBOX"},
                {WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX"}};
    text[0] = '\0';
    DWORD named = 0;
    for (const auto& b : Bits) {
        if (((before ^ after) & b.bit) == 0)
            continue;
        const size_t used = strlen(text);
        snprintf(text + used, size - used, "%s%c%s", used > 0 ? " " : "",
                 (after & b.bit) != 0 ? '+' : '-', b.name);
        named |= b.bit;
    }
    if (((before ^ after) & ~named) != 0) {
        const size_t used = strlen(text);
        snprintf(text + used, size - used, "%sother bits 0x%08lx", used > 0 ? " " : "",
                 static_cast<unsigned long>((before ^ after) & ~named));
    }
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
        NameStyleChange(before.style, after.style, change, sizeof change);
        Fail("%s, pad %ld (window 0x%08lx) has style 0x%08lx, the host gave 0x%08lx (%s)", when,
             padId, handle, after.style, before.style, change);
        same = FALSE;
    }
    if (after.exStyle != before.exStyle) {
        Fail("%s, pad %ld (window 0x%08lx) has extended style 0x%08lx, the host gave 0x%08lx", when,
             padId, handle, after.exStyle, before.exStyle);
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
    return same;
}
