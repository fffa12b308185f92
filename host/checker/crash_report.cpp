// The crash report of a check's process: the crash as one line to the
// parent, naming the plug-in call that was running.
#include <stdio.h>

#include "check_child.h"
#include "fault_text.h"
#include "lent_buffers.h"

// The report is written by a thread of its own that waits from the start:
// the thread that faulted may have no stack left (endless recursion), so its
// filter only hands over the record and waits to be ended.
static EXCEPTION_RECORD crashRecord;
static const char* crashCall;
static HANDLE crashSignal;
static volatile LONG crashTaken;

static void SayCrash(const EXCEPTION_RECORD* record, const char* call) {
    char where[MAX_PATH + 32];
    DescribeCodeAddress(record->ExceptionAddress, where, sizeof where);
    char access[128] = "";
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
        const ULONG_PTR kind = record->ExceptionInformation[0];
        const void* at = reinterpret_cast<const void*>(record->ExceptionInformation[1]);
        const char* lent = LentBufferBefore(at);
        snprintf(access, sizeof access, ", %s 0x%08lx%s%s", FaultAccessName(kind),
                 static_cast<unsigned long>(record->ExceptionInformation[1]),
                 lent != NULL ? ", just past the end of " : "", lent != NULL ? lent : "");
    }
    Say("crash", "exception 0x%08lX (%s%s) at 0x%08lx in %s%s%s",
        static_cast<unsigned long>(record->ExceptionCode), FaultName(record->ExceptionCode), access,
        static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(record->ExceptionAddress)), where,
        call != NULL ? ", during " : "", call != NULL ? call : "");
}

static DWORD WINAPI ReportCrashes(LPVOID) {
    WaitForSingleObject(crashSignal, INFINITE);
    SayCrash(&crashRecord, crashCall);
    // Ending here keeps the plug-in's detach code and Wine's debugger out of it.
    TerminateProcess(GetCurrentProcess(), crashRecord.ExceptionCode);
    return 0;
}

static LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    // The first fault is the one reported; a fault on another thread meanwhile waits.
    if (InterlockedExchange(&crashTaken, 1) == 0) {
        crashRecord = *info->ExceptionRecord;
        crashCall = CurrentCall();
        SetEvent(crashSignal);
    }
    Sleep(INFINITE);
    return EXCEPTION_EXECUTE_HANDLER;
}

// A stack overflow is taken first, before the system's search for a handler,
// which needs more stack than a deep recursion leaves.
static LONG WINAPI ReportStackOverflow(EXCEPTION_POINTERS* info) {
    if (info->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW)
        return EXCEPTION_CONTINUE_SEARCH;
    return ReportCrash(info);
}

void InstallCrashReport() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    crashSignal = CreateEventA(NULL, TRUE, FALSE, NULL);
    CloseHandle(CreateThread(NULL, 64 * 1024, ReportCrashes, NULL, 0, NULL));
    // Stack kept back below the overflow for its dispatch: with neither this
    // nor the first-chance handler, Wine ran out of stack while dispatching
    // a deep recursion's overflow and ended the process with exit code 0.
    AddVectoredExceptionHandler(1, ReportStackOverflow);
    ULONG guarantee = 64 * 1024;
    SetThreadStackGuarantee(&guarantee);
    SetUnhandledExceptionFilter(ReportCrash);
}
