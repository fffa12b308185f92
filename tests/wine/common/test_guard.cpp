// The runner's guard. A crash prints the fault (code, address, module and
// offset), puts the shared settings back and ends the program with the
// exception code at once, so the test fails in seconds rather than waiting
// for a crash debugger until its time-out.
#include "test_guard.h"

#include <stdio.h>
#include <windows.h>

#include "fault_text.h"

static const char* const* runningTest;
static UINT borderAtStart;
static EXCEPTION_POINTERS* volatile crash;
static HANDLE crashed; // set once `crash` holds the fault

static void Report(const EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD* record = exception->ExceptionRecord;
    char where[MAX_PATH + 32];
    DescribeFaultAddress(record->ExceptionAddress, where, sizeof where);
    printf("CRASH in %s: %s 0x%08lx at %p (%s)\n",
           runningTest != NULL && *runningTest != NULL ? *runningTest : "(no test)",
           FaultName(record->ExceptionCode), record->ExceptionCode, record->ExceptionAddress,
           where);
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
        printf("    %s address 0x%08lx\n", FaultAccessName(record->ExceptionInformation[0]),
               static_cast<unsigned long>(record->ExceptionInformation[1]));
    }
    if (RestoreSharedSettings())
        printf("    shared settings put back\n");
    printf("[ FAIL ] %s\n", runningTest != NULL && *runningTest != NULL ? *runningTest : "");
    // Not ExitProcess: no DLL of a crashed program gets to run its detach code.
    TerminateProcess(GetCurrentProcess(), record->ExceptionCode);
}

static DWORD WINAPI ReportThread(LPVOID) {
    WaitForSingleObject(crashed, INFINITE);
    Report(crash);
    return 0;
}

// The report runs on a thread of its own: after a stack overflow the faulting
// thread has too little stack left to print.
static LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    crash = exception;
    SetEvent(crashed);
    Sleep(INFINITE);
    return EXCEPTION_EXECUTE_HANDLER;
}

void StartGuard(const char* const* currentTest) {
    runningTest = currentTest;
    SystemParametersInfoA(SPI_GETBORDER, 0, &borderAtStart, 0);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    crashed = CreateEventA(NULL, TRUE, FALSE, NULL);
    HANDLE reporter = CreateThread(NULL, 0, ReportThread, NULL, 0, NULL);
    if (crashed == NULL || reporter == NULL) {
        printf("cannot start the crash report (error %lu)\n", GetLastError());
        return;
    }
    CloseHandle(reporter);
    SetUnhandledExceptionFilter(ReportCrash);
}

bool RestoreSharedSettings() {
    UINT border = borderAtStart;
    SystemParametersInfoA(SPI_GETBORDER, 0, &border, 0);
    if (borderAtStart == 0 || border == borderAtStart)
        return false;
    SystemParametersInfoA(SPI_SETBORDER, borderAtStart, NULL, 0);
    return true;
}
