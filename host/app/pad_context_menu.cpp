// The pads' context menu. Each plug-in contributes a disabled caption item
// with its group caption over its style items, checked as the plug-in says
// each time the menu opens; the host adds its own items below. Captions are
// UTF-16 (converted from code page 932), so the W menu functions are used.
#include <stdio.h>
#include <windowsx.h>

#include "host_text.h"
#include "host_ui.h"
#include "plugin_session.h"

static WNDPROC padClassProc;
static BOOL quitRequested;

constexpr int NewPadOffset = 32;

BOOL HostQuitRequested() {
    return quitRequested;
}

void RequestHostQuit() {
    quitRequested = TRUE;
    PostQuitMessage(0);
}

static void AppendPluginGroup(HMENU menu, int index) {
    const HostPlugin* plugin = PluginAt(index);
    if (plugin->captionCount == 0)
        return;
    AppendMenuW(menu, MF_STRING | MF_GRAYED, CmdPickBase + index * PluginMenuSlots,
                plugin->captions[0]);
    for (int item = 1; item < plugin->captionCount; ++item) {
        UINT flags = MF_STRING;
        const int checked = PluginMenuCheck(index, item);
        flags |= checked == 1 ? MF_CHECKED : 0;
        flags |= plugin->entry.menuClick == NULL ? MF_GRAYED : 0;
        AppendMenuW(menu, flags, CmdPickBase + index * PluginMenuSlots + item,
                    plugin->captions[item]);
    }
    AppendMenuW(menu, MF_SEPARATOR, 0, NULL);
}

static void AppendPluginItems(HMENU menu, int index) {
    const HostPlugin* plugin = PluginAt(index);
    WCHAR options[200];
    WCHAR about[200];
    if (PluginCount() > 1) {
        wsprintfW(options, L"Plug-in options: %s...", plugin->name);
        wsprintfW(about, L"About %s...", plugin->name);
    } else {
        lstrcpyW(options, L"Plug-in &options...");
        lstrcpyW(about, L"&About the plug-in...");
    }
    const BOOL canOptions = PluginsRunning() && plugin->entry.changeOptions != NULL;
    AppendMenuW(menu, MF_STRING | (canOptions ? 0 : MF_GRAYED), CmdOptionsBase + index, options);
    AppendMenuW(menu, MF_STRING, CmdAboutBase + index, about);
}

static HMENU BuildPadMenu() {
    HMENU menu = CreatePopupMenu();
    for (int i = 0; PluginsRunning() && i < PluginCount(); ++i)
        AppendPluginGroup(menu, i);
    AppendMenuW(menu, MF_STRING, CmdNewPad, L"&New pad");
    AppendMenuW(menu, MF_STRING, CmdClosePad, L"&Close pad");
    AppendMenuW(menu, MF_SEPARATOR, 0, NULL);
    BOOL anyItems = FALSE;
    for (int i = 0; i < PluginCount(); ++i) {
        if (PluginAt(i)->loadError == 0) { // a file that is no plug-in offers nothing
            AppendPluginItems(menu, i);
            anyItems = TRUE;
        }
    }
    if (anyItems)
        AppendMenuW(menu, MF_SEPARATOR, 0, NULL);
    AppendMenuW(menu, MF_STRING, CmdQuit, L"&Quit");
    return menu;
}

static void DescribeMenu(HMENU menu) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        WCHAR text[256] = {};
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_ID;
        item.dwTypeData = text;
        item.cch = 256;
        GetMenuItemInfoW(menu, position, TRUE, &item);
        if (item.fType & MFT_SEPARATOR) {
            HostPrint("  ----");
            continue;
        }
        char utf8[768];
        HostPrint("  %s%s %s", (item.fState & MFS_CHECKED) ? "[x]" : "[ ]",
                  (item.fState & MFS_GRAYED) ? " (disabled)" : "",
                  WideToUtf8(text, utf8, sizeof utf8));
    }
}

UINT TrackPadMenu(LONG padId, POINT at, BOOL describe) {
    HWND window = PadWindow(padId);
    if (window == NULL)
        return 0;
    HMENU menu = BuildPadMenu();
    if (describe)
        DescribeMenu(menu);
    SetForegroundWindow(window);
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window, NULL));
    // Lets the menu close properly when it was opened by a right-click.
    PostMessageW(window, WM_NULL, 0, 0);
    DestroyMenu(menu);
    return command;
}

static void OpenPadNextTo(LONG padId) {
    RECT outer = {100, 100, 300, 250};
    if (PadWindow(padId) != NULL)
        GetWindowRect(PadWindow(padId), &outer);
    OffsetRect(&outer, NewPadOffset, NewPadOffset);
    HostPrint("new pad %ld",
              HostOpenPad(StandardPadOptions(outer.left, outer.top, outer.right, outer.bottom)));
}

static void RunPluginCommand(LONG padId, UINT command) {
    if (command >= CmdPickBase) {
        const int index = static_cast<int>(command - CmdPickBase) / PluginMenuSlots;
        const int item = static_cast<int>(command - CmdPickBase) % PluginMenuSlots;
        const LONG answer = PluginMenuClick(index, item, PadWindow(padId));
        HostPrint("pick pad %ld item %d: %ld", padId, item, answer);
    } else if (command >= CmdAboutBase) {
        ShowPluginAbout(static_cast<int>(command - CmdAboutBase), PadWindow(padId));
    } else if (command >= CmdOptionsBase) {
        const LONG answer =
            PluginOptions(static_cast<int>(command - CmdOptionsBase), PadWindow(padId));
        HostPrint("options: %ld", answer);
    }
}

void RunPadCommand(LONG padId, UINT command) {
    switch (command) {
    case 0:
        return;
    case CmdNewPad:
        OpenPadNextTo(padId);
        return;
    case CmdClosePad:
        ClosePad(padId);
        HostPrint("closed pad %ld", padId);
        if (OpenPadCount() == 0)
            RequestHostQuit();
        return;
    case CmdQuit:
        RequestHostQuit();
        return;
    default:
        RunPluginCommand(padId, command);
    }
}

struct PadDrag {
    HWND window;  // NULL: no drag
    POINT grab;   // the pointer's screen position at the press
    POINT origin; // the window's top-left then
};

static PadDrag drag;

static void DragPad(HWND window, UINT message) {
    const DWORD at = GetMessagePos(); // where the pointer was for this message
    const POINT pointer = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (message == WM_LBUTTONDOWN) {
        RECT outer;
        GetWindowRect(window, &outer);
        drag = {window, pointer, {outer.left, outer.top}};
        SetCapture(window);
    } else if (message == WM_MOUSEMOVE && drag.window == window) {
        SetWindowPos(window, NULL, drag.origin.x + pointer.x - drag.grab.x,
                     drag.origin.y + pointer.y - drag.grab.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (message == WM_LBUTTONUP && drag.window == window) {
        ReleaseCapture();
    } else if (message == WM_CAPTURECHANGED && drag.window == window) {
        drag.window = NULL;
    }
}

static LRESULT CALLBACK HostPadProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CONTEXTMENU: {
        POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (at.x == -1 && at.y == -1) {
            at = {0, 0}; // from the keyboard: at the client area's corner
            ClientToScreen(window, &at);
        }
        const LONG padId = PadIdOf(window);
        RunPadCommand(padId, TrackPadMenu(padId, at, FALSE));
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        // Pads have no title bar: dragging the client area with the left
        // button moves them. The host drags them itself, so every other
        // button reaches the client area, and a right-click its menu.
        DragPad(window, message);
        return CallWindowProcA(padClassProc, window, message, wParam, lParam);
    case WM_CLOSE:
        // Closing goes through the host, so its pad list stays right.
        RunPadCommand(PadIdOf(window), CmdClosePad);
        return 0;
    default:
        return CallWindowProcA(padClassProc, window, message, wParam, lParam);
    }
}

LONG HostOpenPad(const PadOptions& options) {
    const LONG padId = OpenPad(options);
    HWND window = PadWindow(padId);
    if (window == NULL)
        return 0;
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HostPadProc)));
    if (previous != HostPadProc)
        padClassProc = previous;
    return padId;
}
