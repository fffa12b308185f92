#include "process_state.h"

#include <stdio.h>

#include "check_child.h"
#include "host_text.h"
#include "pad_host.h"

#include <tlhelp32.h>

static BOOL Listed(const DWORD* list, int count, DWORD value) {
    for (int i = 0; i < count; ++i) {
        if (list[i] == value)
            return TRUE;
    }
    return FALSE;
}

static void ReadThreadsAndProcesses(ProcessState* state) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD | TH32CS_SNAPPROCESS, 0);
    THREADENTRY32 thread = {};
    thread.dwSize = sizeof thread;
    for (BOOL more = Thread32First(snapshot, &thread); more;
         more = Thread32Next(snapshot, &thread)) {
        if (thread.th32OwnerProcessID == GetCurrentProcessId() && state->threadCount < MaxListed)
            state->threads[state->threadCount++] = thread.th32ThreadID;
    }
    PROCESSENTRY32 process = {};
    process.dwSize = sizeof process;
    for (BOOL more = Process32First(snapshot, &process); more;
         more = Process32Next(snapshot, &process)) {
        if (process.th32ParentProcessID == GetCurrentProcessId() && state->processCount < MaxListed)
            state->processes[state->processCount++] = process.th32ProcessID;
    }
    CloseHandle(snapshot);
}

static void AddWindow(HWND window, ProcessState* state) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && state->windowCount < MaxListed)
        state->windows[state->windowCount++] =
            static_cast<DWORD>(reinterpret_cast<UINT_PTR>(window));
}

static BOOL CALLBACK AddTopWindow(HWND window, LPARAM state) {
    AddWindow(window, reinterpret_cast<ProcessState*>(state));
    return TRUE;
}

// Kernel handles, counted by asking after every handle value: Wine's
// GetProcessHandleCount answers 0, while GetHandleInformation knows each
// handle (as NtQuerySystemInformation's handle list does).
DWORD CountHandles() {
    DWORD counted = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &counted) && counted > 0)
        return counted;
    // Both systems give out the lowest free value first, so a long run of free
    // values ends the table.
    DWORD handles = 0;
    UINT_PTR lastUsed = 0;
    for (UINT_PTR value = 4; value < 0x100000 && value - lastUsed < 0x2000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++handles;
            lastUsed = value;
        }
    }
    return handles;
}

// Top-level windows and message-only ones, which EnumWindows leaves out.
void ReadProcessState(ProcessState* state) {
    *state = ProcessState();
    ReadThreadsAndProcesses(state);
    EnumWindows(AddTopWindow, reinterpret_cast<LPARAM>(state));
    for (HWND w = FindWindowExA(HWND_MESSAGE, NULL, NULL, NULL); w != NULL;
         w = FindWindowExA(HWND_MESSAGE, w, NULL, NULL))
        AddWindow(w, state);
    state->handles = static_cast<int>(CountHandles());
}

typedef LONG(WINAPI* ThreadQuery)(HANDLE, int, PVOID, ULONG, PULONG);

static void ThreadStart(DWORD threadId, char* text, int size) {
    lstrcpynA(text, "an unknown address", size);
    const ThreadQuery query = reinterpret_cast<ThreadQuery>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId);
    void* start = NULL;
    // ThreadQuerySetWin32StartAddress: the address CreateThread was given.
    if (query != NULL && thread != NULL && query(thread, 9, &start, sizeof start, NULL) == 0 &&
        start != NULL)
        DescribeCodeAddress(start, text, size);
    if (thread != NULL)
        CloseHandle(thread);
}

// How many of `after` are not in `before`; the first of them in `first`.
static int CountNew(const DWORD* before, int beforeCount, const DWORD* after, int afterCount,
                    BOOL (*counts)(DWORD), DWORD* first) {
    int added = 0;
    for (int i = 0; i < afterCount; ++i) {
        if (Listed(before, beforeCount, after[i]) || !counts(after[i]))
            continue;
        if (added++ == 0)
            *first = after[i];
    }
    return added;
}

static BOOL AnyThread(DWORD) {
    return TRUE;
}

int NewThreads(const ProcessState& before, const ProcessState& after, DWORD* first, char* start,
               int size) {
    *first = 0;
    const int added = CountNew(before.threads, before.threadCount, after.threads, after.threadCount,
                               AnyThread, first);
    if (added > 0)
        ThreadStart(*first, start, size);
    return added;
}

static void SayThreads(const ProcessState& before, const ProcessState& after) {
    DWORD first = 0;
    char start[MAX_PATH + 64];
    const int added = NewThreads(before, after, &first, start, sizeof start);
    if (added == 0)
        return;
    Fail("%d thread(s) still run after FreeLibrary, the first (thread %lu) started at %s: they "
         "run or return into code that is gone",
         added, first, start);
}

void SayProcessesLeft(const ProcessState& before, const ProcessState& after, const char* when) {
    for (int i = 0; i < after.processCount; ++i) {
        if (Listed(before.processes, before.processCount, after.processes[i]))
            continue;
        HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                     after.processes[i]);
        WCHAR image[MAX_PATH] = L"?";
        DWORD length = MAX_PATH;
        if (process != NULL)
            QueryFullProcessImageNameW(process, 0, image, &length);
        char name[3 * MAX_PATH];
        Fail("a process the plug-in started still runs after %s (process %lu, %s); the checker "
             "ended it",
             when, after.processes[i], WideToUtf8(image, name, sizeof name));
        if (process != NULL) {
            TerminateProcess(process, 1);
            CloseHandle(process);
        }
    }
}

static BOOL NoPad(DWORD window) {
    return PadIdOf(reinterpret_cast<HWND>(static_cast<UINT_PTR>(window))) == 0;
}

static void SayWindows(const ProcessState& before, const ProcessState& after) {
    DWORD first = 0;
    const int added =
        CountNew(reinterpret_cast<const DWORD*>(before.windows), before.windowCount,
                 reinterpret_cast<const DWORD*>(after.windows), after.windowCount, NoPad, &first);
    if (added == 0)
        return;
    const HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(first));
    char name[128] = "";
    GetClassNameA(window, name, sizeof name);
    char procedure[MAX_PATH + 64];
    DescribeCodeAddress(reinterpret_cast<const void*>(GetWindowLongPtrA(window, GWLP_WNDPROC)),
                        procedure, sizeof procedure);
    Fail("%d window(s) still there after FreeLibrary, the first (window 0x%08lx) of class "
         "\"%s\" with its procedure in %s",
         added, static_cast<unsigned long>(first), AnsiToUtf8(name), procedure);
}

void SayLeftBehind(const ProcessState& before, const ProcessState& after, const char* over) {
    SayThreads(before, after);
    SayProcessesLeft(before, after, "FreeLibrary");
    SayWindows(before, after);
    if (after.handles > before.handles)
        Fail("kernel handles: %d before, %d after %s (+%d); after FreeLibrary no one can close "
             "them",
             before.handles, after.handles, over, after.handles - before.handles);
}
