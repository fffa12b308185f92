// VQXChangeOptions with a watcher thread that closes whatever the plug-in
// opens, so the options call returns without a person.
#include "options_watch.h"

#include "pad_host.h"

// The watcher answers whatever the plug-in opens as a person would, one way
// after another while the window stays: a dialog's default button, Cancel
// (Esc), OK, the close box, and at last EndDialog; any other window is asked to
// close. A sound options box closes on the first way that applies to it.
enum CloseWay { CloseDefault, CloseCancel, CloseOk, CloseBox, CloseEnd, CloseWays };

struct ClosingWindow {
    HWND window;
    int tries; // sweeps seen; one more way every WaysEvery sweeps
};

struct OptionsWatch {
    DWORD threadId;
    volatile LONG returned;
    ClosingWindow seen[16];
    int seenCount;
};

constexpr int WaysEvery = 5; // sweeps of 50 ms: 250 ms for each way

static void ClickButton(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Answers FALSE when the way does not apply to this dialog, so the next one is tried.
static BOOL TryCloseDialog(HWND dialog, int way) {
    switch (way) {
    case CloseDefault: {
        DWORD_PTR reply = 0;
        if (SendMessageTimeoutA(dialog, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, 200, &reply) == 0)
            return FALSE;
        const DWORD answer = static_cast<DWORD>(reply);
        const int id = LOWORD(answer);
        if (HIWORD(answer) != DC_HASDEFID || GetDlgItem(dialog, id) == NULL ||
            !IsWindowEnabled(GetDlgItem(dialog, id)))
            return FALSE;
        ClickButton(dialog, id);
        return TRUE;
    }
    case CloseCancel:
    case CloseOk: {
        const int id = way == CloseCancel ? IDCANCEL : IDOK;
        if (GetDlgItem(dialog, id) == NULL)
            return FALSE;
        ClickButton(dialog, id);
        return TRUE;
    }
    case CloseBox:
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        return TRUE;
    default:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
}

static ClosingWindow* Seen(OptionsWatch* watch, HWND window) {
    for (int i = 0; i < watch->seenCount; ++i) {
        if (watch->seen[i].window == window)
            return &watch->seen[i];
    }
    if (watch->seenCount == 16)
        return NULL;
    watch->seen[watch->seenCount] = {window, 0};
    return &watch->seen[watch->seenCount++];
}

static BOOL CALLBACK CloseNonPad(HWND window, LPARAM param) {
    OptionsWatch* watch = reinterpret_cast<OptionsWatch*>(param);
    if (!IsWindowVisible(window) || PadIdOf(window) != 0)
        return TRUE;
    ClosingWindow* closing = Seen(watch, window);
    if (closing == NULL || closing->tries++ % WaysEvery != 0)
        return TRUE;
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") != 0) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        return TRUE;
    }
    int way = closing->tries / WaysEvery;
    while (way < CloseWays - 1 && !TryCloseDialog(window, way))
        ++way;
    if (way >= CloseWays - 1)
        TryCloseDialog(window, CloseEnd);
    closing->tries = way * WaysEvery + 1;
    return TRUE;
}

static DWORD WINAPI WatchOptions(LPVOID param) {
    OptionsWatch* watch = static_cast<OptionsWatch*>(param);
    while (watch->returned == 0) {
        Sleep(50);
        EnumThreadWindows(watch->threadId, CloseNonPad, reinterpret_cast<LPARAM>(watch));
    }
    return 0;
}

LONG CallChangeOptions(const CheckedPlugin& plugin, HWND owner) {
    static OptionsWatch watch;
    watch = OptionsWatch();
    watch.threadId = GetCurrentThreadId();
    HANDLE thread = CreateThread(NULL, 0, WatchOptions, &watch, 0, NULL);
    const LONG answer = CallEntry(plugin, EntryChangeOptions, Arg(owner));
    InterlockedExchange(&watch.returned, 1);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return answer;
}
