// The options box watcher. It polls the opening thread's windows for the
// dialog class, reads the box through messages (the box's modal loop answers
// them) and closes it with the command its OK button sends.
#include "options_box.h"

#include <string.h>

constexpr DWORD WatchTimeoutMs = 5000;
constexpr DWORD PendingWaitMs = 200;

static BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "#32770") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

static BOOL CALLBACK LookAtControl(HWND control, LPARAM seenParam) {
    OptionsBoxSeen* seen = reinterpret_cast<OptionsBoxSeen*>(seenParam);
    if (!IsWindowVisible(control))
        return TRUE;
    char name[32] = {};
    GetClassNameA(control, name, sizeof name);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    if (lstrcmpiA(name, "Button") == 0) {
        ++seen->visibleButtons;
        seen->buttonId = GetDlgCtrlID(control);
    } else if (lstrcmpiA(name, "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        ++seen->iconControls;
        seen->icon = reinterpret_cast<HICON>(SendMessageA(control, STM_GETICON, 0, 0));
    }
    return TRUE;
}

static DWORD WINAPI WatchForBox(LPVOID param) {
    OptionsBoxWatch* watch = static_cast<OptionsBoxWatch*>(param);
    OptionsBoxSeen* seen = &watch->seen;
    const DWORD start = GetTickCount();
    HWND box = NULL;
    while (box == NULL && GetTickCount() - start < WatchTimeoutMs) {
        EnumThreadWindows(watch->threadId, FindDialog, reinterpret_cast<LPARAM>(&box));
        if (box == NULL)
            Sleep(10);
    }
    if (box == NULL)
        return 0;
    seen->found = TRUE;
    seen->pendingWhenFound = watch->callReturned == 0;
    Sleep(PendingWaitMs);
    seen->pendingAfterWait = watch->callReturned == 0;
    seen->box = box;
    GetClassNameA(box, seen->className, sizeof seen->className);
    GetWindowTextA(box, seen->caption, sizeof seen->caption);
    // 0xFFFF: the identifier of a message box's text control.
    GetDlgItemTextA(box, 0xFFFF, seen->text, sizeof seen->text);
    seen->owner = GetWindow(box, GW_OWNER);
    seen->ownerEnabled = seen->owner != NULL && IsWindowEnabled(seen->owner);
    seen->style = static_cast<DWORD>(GetWindowLongA(box, GWL_STYLE));
    EnumChildWindows(box, LookAtControl, reinterpret_cast<LPARAM>(seen));
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    return 0;
}

void StartOptionsBoxWatch(OptionsBoxWatch* watch) {
    watch->threadId = GetCurrentThreadId();
    watch->callReturned = 0;
    watch->seen = OptionsBoxSeen();
    watch->thread = CreateThread(NULL, 0, WatchForBox, watch, 0, NULL);
}

void FinishOptionsBoxWatch(OptionsBoxWatch* watch) {
    InterlockedExchange(&watch->callReturned, 1);
    WaitForSingleObject(watch->thread, INFINITE);
    CloseHandle(watch->thread);
    watch->thread = NULL;
}
