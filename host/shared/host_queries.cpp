// The pad queries the host exports from its executable for plug-ins, with a
// log of every call so tests can check which questions a plug-in asked.
#include "pad_host.h"

static HostCall callLog[MaxLoggedCalls];
static int loggedCalls;

static void LogCall(HostQuery query, LONG argument) {
    if (loggedCalls < MaxLoggedCalls)
        callLog[loggedCalls++] = {query, argument, GetCurrentThreadId()};
}

void ResetHostCallLog() {
    loggedCalls = 0;
}

int HostCallCount() {
    return loggedCalls;
}

const HostCall* HostCalls() {
    return callLog;
}

int CountHostCalls(HostQuery query) {
    int count = 0;
    for (int i = 0; i < loggedCalls; ++i)
        count += callLog[i].query == query ? 1 : 0;
    return count;
}

extern "C" {

DWORD WINAPI VQAGetPadCount() {
    LogCall(QueryPadCount, 0);
    return static_cast<DWORD>(OpenPadCount());
}

LONG WINAPI VQAGetPadID(HWND padWindow) {
    LogCall(QueryPadId, static_cast<LONG>(reinterpret_cast<INT_PTR>(padWindow)));
    return PadIdOf(padWindow);
}

// 0 starts the walk; after the last pad, or for an ID that is not open, 0.
LONG WINAPI VQAGetNextPadID(LONG padId) {
    LogCall(QueryNextPadId, padId);
    if (padId == 0)
        return PadIdAt(0);
    for (int i = 0; i < OpenPadCount(); ++i) {
        if (PadIdAt(i) == padId)
            return PadIdAt(i + 1);
    }
    return 0;
}

HWND WINAPI VQAGetPadWnd(LONG padId) {
    LogCall(QueryPadWnd, padId);
    return PadWindow(padId);
}

// Initialisation data of a pad: this host keeps none and answers 0.
LONG WINAPI VQAGetPadInit(LONG padId) {
    LogCall(QueryPadInit, padId);
    return 0;
}
}
