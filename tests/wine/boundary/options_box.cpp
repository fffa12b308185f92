// The options box watcher. It polls the opening thread's windows for the
// dialog class, reads the box through messages (the box's modal loop answers
// them) and closes it with the command its OK button sends. When no box comes,
// or the box stays after OK, it ends the opening thread's modal loop with
// WM_QUIT (a modal loop ends on it and posts it again), so a fault shows as a
// failed check instead of a test that hangs until its time-out.
#include "options_box.h"

#include <stdio.h>
#include <string.h>

#include "check.h"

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

// Waits up to the watch's closing limit for the opening call to come back.
static bool CallReturns(const OptionsBoxWatch* watch) {
    const DWORD start = GetTickCount();
    while (watch->callReturned == 0 && GetTickCount() - start < watch->closeLimitMs)
        Sleep(10);
    return watch->callReturned != 0;
}

static void GiveUp(OptionsBoxWatch* watch, const char* problem, DWORD limitMs) {
    snprintf(watch->problem, sizeof watch->problem, "%s within %lu ms; ended its modal loop",
             problem, limitMs);
    PostThreadMessageA(watch->threadId, WM_QUIT, 0, 0);
}

static DWORD WINAPI WatchForBox(LPVOID param) {
    OptionsBoxWatch* watch = static_cast<OptionsBoxWatch*>(param);
    OptionsBoxSeen* seen = &watch->seen;
    const DWORD start = GetTickCount();
    HWND box = NULL;
    while (box == NULL && watch->callReturned == 0 && GetTickCount() - start < watch->timeLimitMs) {
        EnumThreadWindows(watch->threadId, FindDialog, reinterpret_cast<LPARAM>(&box));
        if (box == NULL)
            Sleep(10);
    }
    if (box == NULL) {
        if (watch->callReturned == 0)
            GiveUp(watch, "no dialog box came", watch->timeLimitMs);
        return 0;
    }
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
    if (!CallReturns(watch))
        GiveUp(watch, "the dialog box did not close on OK", watch->closeLimitMs);
    return 0;
}

void StartOptionsBoxWatch(OptionsBoxWatch* watch, DWORD timeLimitMs, DWORD closeLimitMs) {
    // A thread has a message queue only once it asked for a message; without
    // one, the quit message that ends a modal loop could not be posted.
    MSG none;
    PeekMessageA(&none, NULL, WM_USER, WM_USER, PM_NOREMOVE);
    watch->threadId = GetCurrentThreadId();
    watch->timeLimitMs = timeLimitMs;
    watch->closeLimitMs = closeLimitMs;
    watch->callReturned = 0;
    watch->seen = OptionsBoxSeen();
    watch->problem[0] = '\0';
    watch->thread = CreateThread(NULL, 0, WatchForBox, watch, 0, NULL);
}

bool FinishOptionsBoxWatch_(const char* file, int line, OptionsBoxWatch* watch) {
    InterlockedExchange(&watch->callReturned, 1);
    WaitForSingleObject(watch->thread, INFINITE);
    CloseHandle(watch->thread);
    watch->thread = NULL;
    if (watch->problem[0] == '\0')
        return true;
    // The quit message the modal loop posted again, or the one no loop took.
    MSG quit;
    while (PeekMessageA(&quit, NULL, WM_QUIT, WM_QUIT, PM_REMOVE))
        ;
    char label[sizeof watch->problem + 32];
    snprintf(label, sizeof label, "options box watcher: %s", watch->problem);
    return Check_(file, line, false, label);
}
