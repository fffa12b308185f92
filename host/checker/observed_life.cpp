// A life with a look around every call, and the process facts those looks share.
#include "observed_life.h"

#include <tlhelp32.h>

#include "lent_buffers.h"
#include "pad_host.h"

static LONG WatchedCall(const CheckedPlugin& plugin, const LifeWatch& watch, Entry entry,
                        DWORD first = 0, DWORD second = 0) {
    if (watch.before != NULL)
        watch.before(entry, watch.context);
    const LONG answer = entry == EntryChangeOptions
                            ? CallChangeOptions(plugin, reinterpret_cast<HWND>(first))
                            : CallEntry(plugin, entry, first, second);
    // Before the host pumps its queue again, so the look sees what the call left in it.
    if (watch.after != NULL)
        watch.after(entry, watch.context);
    PumpMessages();
    return answer;
}

static void CheckEveryItem(const CheckedPlugin& plugin, const LifeWatch& watch, int items) {
    for (int i = 0; i < items; ++i)
        WatchedCall(plugin, watch, EntryMenuCheck, i);
}

int RunWatchedLife(const CheckedPlugin& plugin, const char* ini, const LifeWatch& watch) {
    char text[1024];
    WatchedCall(plugin, watch, EntryGetName, Arg(text), sizeof text);
    WatchedCall(plugin, watch, EntryGetExplanation, Arg(text), sizeof text);
    WatchedCall(plugin, watch, EntrySetInitFile, Arg(ini));
    WatchedCall(plugin, watch, EntryBegin);
    int items = 0;
    while (items < 64 &&
           WatchedCall(plugin, watch, EntryGetMenu, items, Arg(LentMenuRecord())) == 1)
        ++items;
    for (int p = 0; p < OpenPadCount(); ++p) {
        CheckEveryItem(plugin, watch, items);
        for (int i = 0; i < items; ++i)
            WatchedCall(plugin, watch, EntryMenuClick, i, Arg(PadWindow(PadIdAt(p))));
    }
    if (OpenPadCount() > 0 && plugin.entry[EntryChangeOptions] != NULL)
        WatchedCall(plugin, watch, EntryChangeOptions, Arg(PadWindow(PadIdAt(0))));
    CheckEveryItem(plugin, watch, items);
    WatchedCall(plugin, watch, EntryEnd);
    return items;
}

int CountProcessThreads() {
    int count = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 thread = {};
    thread.dwSize = sizeof thread;
    for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    CloseHandle(snapshot);
    return count;
}
