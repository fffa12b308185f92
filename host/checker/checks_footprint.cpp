// What a plug-in may do in the host's process beyond answering its calls:
// ask the pad queries only inside its calls and on the host's thread, leave
// no thread, timer or window of its own behind its life (End and
// FreeLibrary), and run no message loop of its own but the options box's.
// One of them between two calls of its life is a habit the interface allows:
// held only with --habits.
#include <stdio.h>

#include "check_child.h"
#include "checks.h"
#include "observed_life.h"
#include "pad_host.h"
#include "process_state.h"

// ---- the pad queries -------------------------------------------------------

struct QueryWatch {
    int seenAfterLastCall;
    int checkedThreads;
    BOOL reportedOutside;
    BOOL reportedThread;
    const char* lastCall;
};

static const char* const QueryNames[] = {"VQAGetPadCount", "VQAGetNextPadID", "VQAGetPadID",
                                         "VQAGetPadWnd", "VQAGetPadInit"};

static const char* QueryName(HostQuery query) {
    switch (query) {
    case QueryPadCount:
        return QueryNames[0];
    case QueryNextPadId:
        return QueryNames[1];
    case QueryPadId:
        return QueryNames[2];
    case QueryPadWnd:
        return QueryNames[3];
    default:
        return QueryNames[4];
    }
}

static void CheckQueryThreads(QueryWatch* watch) {
    for (; watch->checkedThreads < HostCallCount(); ++watch->checkedThreads) {
        const HostCall& call = HostCalls()[watch->checkedThreads];
        if (call.thread != GetCurrentThreadId() && !watch->reportedThread) {
            Fail("%s was called on thread %lu, not on the host's thread %lu", QueryName(call.query),
                 call.thread, GetCurrentThreadId());
            watch->reportedThread = TRUE;
        }
    }
}

// Between two calls the host pumps its messages and waits a little: no query may come.
static void CheckQuietUntil(QueryWatch* watch, const char* next) {
    PumpMessages();
    Sleep(5);
    PumpMessages();
    CheckQueryThreads(watch);
    if (HostCallCount() > watch->seenAfterLastCall && !watch->reportedOutside) {
        Fail("%s was called between two calls into the plug-in (after %s had returned, before %s)",
             QueryName(HostCalls()[watch->seenAfterLastCall].query), watch->lastCall, next);
        watch->reportedOutside = TRUE;
    }
}

static void BeforeCallQueries(Entry entry, void* context) {
    CheckQuietUntil(static_cast<QueryWatch*>(context), EntryNames[entry]);
}

static void AfterCallQueries(Entry entry, void* context) {
    QueryWatch* watch = static_cast<QueryWatch*>(context);
    CheckQueryThreads(watch);
    watch->seenAfterLastCall = HostCallCount();
    watch->lastCall = EntryNames[entry];
}

// A query asked while the module loads or unloads, outside every entry point.
static void CheckQueriesDuring(const char* what, int before) {
    if (HostCallCount() > before)
        Fail("%s was called while the module was %s", QueryName(HostCalls()[before].query), what);
}

void CheckPadQueriesInCalls(const char* pluginPath) {
    OpenPadGrid(2);
    ResetHostCallLog();
    CheckedPlugin plugin;
    if (!OpenChecked(pluginPath, &plugin))
        return;
    CheckQueriesDuring("being loaded", 0);
    if (!NeedEntries(plugin, LifeEntries)) {
        CloseChecked(&plugin);
        return;
    }
    char ini[MAX_PATH];
    ScratchPath("queries.ini", ini);
    QueryWatch watch = {HostCallCount(), 0, FALSE, FALSE, "LoadLibrary"};
    RunWatchedLife(plugin, ini, {BeforeCallQueries, AfterCallQueries, &watch});
    CheckQuietUntil(&watch, "FreeLibrary");
    const int beforeUnload = HostCallCount();
    CloseChecked(&plugin);
    CheckQueriesDuring("being unloaded", beforeUnload);
    CheckQueryThreads(&watch);
    CloseEveryPad();
    Info("%d pad queries asked in a life on 2 pads", HostCallCount());
}

// ---- threads -----------------------------------------------------------------

struct ThreadWatch {
    int threads;
    BOOL reported;
    BOOL habitSaid;
    ProcessState before; // the threads before the load, to name a new one
};

// " (the first, thread N, started at Sample.vqx+0x1234)" for the threads
// running now that did not before the load.
static const char* FirstNewThread(const ThreadWatch& watch) {
    static ProcessState now;
    static char text[MAX_PATH + 96];
    ReadProcessState(&now);
    DWORD first = 0;
    char start[MAX_PATH + 64];
    text[0] = '\0';
    if (NewThreads(watch.before, now, &first, start, sizeof start) > 0)
        snprintf(text, sizeof text, " (the first, thread %lu, started at %s)", first, start);
    return text;
}

// A thread of the plug-in's own within its life is a habit; one still
// running once End has returned outlives the life the host gave it.
static void AfterCallThreads(Entry entry, void* context) {
    ThreadWatch* watch = static_cast<ThreadWatch*>(context);
    const int now = CountProcessThreads();
    if (now <= watch->threads || watch->reported)
        return;
    if (entry == EntryEnd) {
        Fail("%d thread(s) more running after VQXEndPlugin returned than before the plug-in was "
             "loaded%s: a thread of the plug-in's outlives its life",
             now - watch->threads, FirstNewThread(*watch));
        watch->reported = TRUE;
    } else if (!watch->habitSaid) {
        Habit("habit: %d thread(s) more running after %s returned than before the plug-in was "
              "loaded%s; the interface allows a thread that ends by End (--habits holds a "
              "plug-in to none)",
              now - watch->threads, EntryNames[entry], FirstNewThread(*watch));
        watch->habitSaid = TRUE;
        watch->reported = HoldsHabits();
    }
}

void CheckThreads(const char* pluginPath) {
    OpenPadGrid(2);
    static ThreadWatch watch;
    watch = {CountProcessThreads(), FALSE, FALSE, {}};
    ReadProcessState(&watch.before);
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 0, &plugin))
        return;
    char ini[MAX_PATH];
    ScratchPath("threads.ini", ini);
    RunWatchedLife(plugin, ini, {NULL, AfterCallThreads, &watch});
    CloseLife(&plugin);
    const int left = CountProcessThreads();
    if (left > watch.threads && !watch.reported)
        Fail("%d thread(s) more running after FreeLibrary than before the load%s",
             left - watch.threads, FirstNewThread(watch));
    Info("%d thread(s) before the load, %d after the unload", watch.threads, CountProcessThreads());
}

// ---- timers ------------------------------------------------------------------

constexpr DWORD TimerWatchMs = 150;

struct TimerWatch {
    BOOL reported;
    BOOL habitSaid;
};

// Pumps the host's queue for a while; a WM_TIMER is a timer that the host
// never set. Within the plug-in's life it is a habit; once End has returned
// (`lifeOver`), a timer that outlives the life.
static void WatchForTimers(TimerWatch* watch, const char* after, BOOL lifeOver) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < TimerWatchMs) {
        MSG message;
        const BOOL timer = PeekMessageA(&message, NULL, WM_TIMER, WM_TIMER, PM_REMOVE);
        const unsigned long id = static_cast<unsigned long>(message.wParam);
        const unsigned long window =
            static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(message.hwnd));
        if (timer && lifeOver && !watch->reported) {
            Fail("a WM_TIMER (timer %lu, window 0x%08lx) arrived after %s returned: a timer of "
                 "the plug-in's outlives its life",
                 id, window, after);
            watch->reported = TRUE;
        } else if (timer && !lifeOver && !watch->habitSaid && !watch->reported) {
            Habit("habit: a WM_TIMER (timer %lu, window 0x%08lx) arrived after %s returned: the "
                  "plug-in set a timer (the interface allows one it kills by End; --habits holds "
                  "a plug-in to none)",
                  id, window, after);
            watch->habitSaid = TRUE;
            watch->reported = HoldsHabits();
        }
        PumpMessages();
        Sleep(10);
    }
}

static void AfterCallTimers(Entry entry, void* context) {
    if (entry == EntryBegin || entry == EntryMenuClick || entry == EntryEnd)
        WatchForTimers(static_cast<TimerWatch*>(context), EntryNames[entry], entry == EntryEnd);
}

void CheckTimers(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 1, &plugin))
        return;
    char ini[MAX_PATH];
    ScratchPath("timers.ini", ini);
    TimerWatch watch = {FALSE, FALSE};
    RunWatchedLife(plugin, ini, {NULL, AfterCallTimers, &watch});
    CloseLife(&plugin);
    WatchForTimers(&watch, "FreeLibrary", TRUE);
    Info("the host's queue watched for %lu ms after every begin, pick and end, and after "
         "FreeLibrary",
         TimerWatchMs);
}

// ---- windows -----------------------------------------------------------------

constexpr int MaxWatchedWindows = 512;

struct WindowList {
    HWND windows[MaxWatchedWindows];
    int count;
};

static void AddWindow(WindowList* list, HWND window) {
    if (list->count < MaxWatchedWindows)
        list->windows[list->count++] = window;
}

static BOOL CALLBACK AddChild(HWND window, LPARAM list) {
    AddWindow(reinterpret_cast<WindowList*>(list), window);
    return TRUE;
}

static BOOL CALLBACK AddOwnTopLevel(HWND window, LPARAM list) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) {
        AddWindow(reinterpret_cast<WindowList*>(list), window);
        EnumChildWindows(window, AddChild, list);
    }
    return TRUE;
}

// Every window of this process: top-level ones, shown or not, their children,
// and message-only windows, which no enumeration of the desktop lists.
static void ListProcessWindows(WindowList* list) {
    list->count = 0;
    EnumWindows(AddOwnTopLevel, reinterpret_cast<LPARAM>(list));
    for (HWND window = FindWindowExA(HWND_MESSAGE, NULL, NULL, NULL); window != NULL;
         window = FindWindowExA(HWND_MESSAGE, window, NULL, NULL)) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId())
            AddWindow(list, window);
    }
}

static BOOL Listed(const WindowList& list, HWND window) {
    for (int i = 0; i < list.count; ++i) {
        if (list.windows[i] == window)
            return TRUE;
    }
    return FALSE;
}

struct WindowWatch {
    WindowList host;
    WindowList beforeOptions; // what was there when VQXChangeOptions was called
    HMODULE plugin;
    BOOL reported;
    BOOL habitSaid;
};

static BOOL InModule(const void* address, HMODULE module) {
    HMODULE found = NULL;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                  GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCSTR>(address), &found) &&
           found == module;
}

// A window the system makes for itself (COM's and the input method's, which
// Wine makes on first use) names a system module as its instance; one that
// names the plug-in, the host or none, or runs a procedure of the plug-in's, is
// the plug-in's.
static BOOL PluginMade(HWND window, HMODULE plugin) {
    const HMODULE instance = reinterpret_cast<HMODULE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    const void* procedure = reinterpret_cast<const void*>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    return instance == NULL || instance == plugin || instance == GetModuleHandleA(NULL) ||
           InModule(procedure, plugin);
}

// A window of the plug-in's own within its life is a habit; one left once
// End has returned (`lifeOver`) outlives the life, and one the options left
// that was not there when they were called is the options box not closed.
static void CheckNoNewWindow(WindowWatch* watch, const char* after, BOOL lifeOver,
                             const WindowList* since) {
    static WindowList now;
    ListProcessWindows(&now);
    for (int i = 0; i < now.count && !watch->reported; ++i) {
        if (Listed(watch->host, now.windows[i]) || !PluginMade(now.windows[i], watch->plugin))
            continue;
        const BOOL rule = lifeOver || (since != NULL && !Listed(*since, now.windows[i]));
        if (!rule && watch->habitSaid)
            continue;
        char name[64] = "";
        GetClassNameA(now.windows[i], name, sizeof name);
        const unsigned long window =
            static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(now.windows[i]));
        const char* shown = IsWindowVisible(now.windows[i]) ? ", shown" : ", hidden";
        if (rule) {
            Fail("a window of class \"%s\" (0x%08lx%s) is there after %s returned; %s", name,
                 window, shown, after,
                 lifeOver ? "a window of the plug-in's outlives its life"
                          : "the options call made it and left it");
            watch->reported = TRUE;
        } else {
            Habit("habit: a window of class \"%s\" (0x%08lx%s) is there after %s returned (the "
                  "interface allows one the plug-in destroys by End; --habits holds a plug-in to "
                  "none)",
                  name, window, shown, after);
            watch->habitSaid = TRUE;
            watch->reported = HoldsHabits();
        }
    }
}

static void BeforeCallWindows(Entry entry, void* context) {
    if (entry == EntryChangeOptions)
        ListProcessWindows(&static_cast<WindowWatch*>(context)->beforeOptions);
}

static void AfterCallWindows(Entry entry, void* context) {
    WindowWatch* watch = static_cast<WindowWatch*>(context);
    CheckNoNewWindow(watch, EntryNames[entry], entry == EntryEnd,
                     entry == EntryChangeOptions ? &watch->beforeOptions : NULL);
}

void CheckWindows(const char* pluginPath) {
    OpenPadGrid(2);
    static WindowWatch watch;
    ListProcessWindows(&watch.host);
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 0, &plugin))
        return;
    watch.plugin = plugin.module;
    CheckNoNewWindow(&watch, "LoadLibrary", FALSE, NULL);
    char ini[MAX_PATH];
    ScratchPath("windows.ini", ini);
    RunWatchedLife(plugin, ini, {BeforeCallWindows, AfterCallWindows, &watch});
    CloseLife(&plugin);
    Info("%d window(s) of the host watched after every call", watch.host.count);
}

// ---- message loops -----------------------------------------------------------

constexpr UINT MarkerMessage = WM_APP + 0x51;

struct LoopWatch {
    HWND marker;
    BOOL dispatched; // the marker's window procedure ran
    BOOL reported;
};

static LoopWatch* loopWatch;

static LRESULT CALLBACK MarkerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MarkerMessage && loopWatch != NULL)
        loopWatch->dispatched = TRUE;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Before each call the host posts a message to a window of its own; the
// options box's modal loop may dispatch it, no other call may.
static void BeforeCallLoop(Entry entry, void*) {
    loopWatch->dispatched = FALSE;
    if (entry != EntryChangeOptions)
        PostMessageA(loopWatch->marker, MarkerMessage, 0, 0);
}

static void AfterCallLoop(Entry entry, void*) {
    if (entry == EntryChangeOptions || loopWatch->reported)
        return;
    MSG message;
    const BOOL waiting =
        PeekMessageA(&message, loopWatch->marker, MarkerMessage, MarkerMessage, PM_REMOVE);
    if (loopWatch->dispatched)
        Fail("%s dispatched a message the host had posted to a window of its own: the plug-in "
             "ran a message loop inside the call",
             EntryNames[entry]);
    else if (!waiting)
        Fail("%s took a message the host had posted off the host's queue", EntryNames[entry]);
    loopWatch->reported = loopWatch->dispatched || !waiting;
}

void CheckMessageLoop(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 2, &plugin))
        return;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = MarkerProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = "PadCheckMarker";
    RegisterClassA(&windowClass);
    static LoopWatch watch;
    watch.marker = CreateWindowA("PadCheckMarker", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL,
                                 windowClass.hInstance, NULL);
    loopWatch = &watch;
    char ini[MAX_PATH];
    ScratchPath("loops.ini", ini);
    RunWatchedLife(plugin, ini, {BeforeCallLoop, AfterCallLoop, NULL});
    loopWatch = NULL;
    DestroyWindow(watch.marker);
    CloseLife(&plugin);
    Info("a message posted to the host's own window before every call but the options");
}
