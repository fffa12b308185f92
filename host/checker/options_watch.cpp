// VQXChangeOptions with a watcher thread that closes whatever the plug-in
// opens, so the options call returns without a person.
#include "check_child.h"
#include "pad_host.h"

struct OptionsWatch {
    DWORD threadId;
    volatile LONG returned;
    int closed;
};

static BOOL CALLBACK CloseNonPad(HWND window, LPARAM param) {
    OptionsWatch* watch = reinterpret_cast<OptionsWatch*>(param);
    if (!IsWindowVisible(window) || PadIdOf(window) != 0)
        return TRUE;
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    // A dialog closes with the command its OK button sends; anything else is asked to close.
    if (lstrcmpA(name, "#32770") == 0)
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
    else
        PostMessageA(window, WM_CLOSE, 0, 0);
    ++watch->closed;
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
    OptionsWatch watch = {GetCurrentThreadId(), 0, 0};
    HANDLE thread = CreateThread(NULL, 0, WatchOptions, &watch, 0, NULL);
    const LONG answer = CallEntry(plugin, EntryChangeOptions, Arg(owner));
    InterlockedExchange(&watch.returned, 1);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return answer;
}
