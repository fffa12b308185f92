// What a plug-in can leave in the process that a host suffers from after
// FreeLibrary: threads running in code that is gone, child processes,
// windows and kernel handles, listed before and after so what is new is named.
#pragma once

#include <windows.h>

constexpr int MaxListed = 512;

struct ProcessState {
    int threadCount;
    DWORD threads[MaxListed];
    int processCount;
    DWORD processes[MaxListed]; // whose parent is this process, and the rest of its job
    int windowCount;
    DWORD windows[MaxListed]; // handle values: top-level and message-only windows
    int handles;
};

void ReadProcessState(ProcessState* state);
// How many threads of `after` are not in `before`; the first of them in
// `first`, with where it started in `start` ("Sample.vqx+0x1234", also in a
// module unloaded since).
int NewThreads(const ProcessState& before, const ProcessState& after, DWORD* first, char* start,
               int size);
// The process's kernel handles: GetProcessHandleCount where it counts, else
// every handle value asked after (Wine answers 0 to GetProcessHandleCount).
DWORD CountHandles();
// Says "fail" for each thread, child process and window in `after` that is
// not in `before` (naming where a thread started and a window's procedure),
// and for more kernel handles ("after `over`": "20 cycles"); ends the child
// processes it names.
void SayLeftBehind(const ProcessState& before, const ProcessState& after, const char* over);
// The child processes alone, after `when` ("VQXEndPlugin"), ended as named.
void SayProcessesLeft(const ProcessState& before, const ProcessState& after, const char* when);
