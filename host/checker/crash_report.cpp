// The unhandled-exception filter of a check's process: the crash as one
// line to the parent, naming the plug-in call that was running.
#include <stdio.h>

#include "check_child.h"
#include "fault_text.h"

static LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    char where[MAX_PATH + 32];
    DescribeFaultAddress(record->ExceptionAddress, where, sizeof where);
    char access[64] = "";
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
        const ULONG_PTR kind = record->ExceptionInformation[0];
        snprintf(access, sizeof access, ", %s 0x%08lx", FaultAccessName(kind),
                 static_cast<unsigned long>(record->ExceptionInformation[1]));
    }
    const char* call = CurrentCall();
    Say("crash", "exception 0x%08lX (%s%s) at 0x%08lx in %s%s%s",
        static_cast<unsigned long>(record->ExceptionCode), FaultName(record->ExceptionCode), access,
        static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(record->ExceptionAddress)), where,
        call != NULL ? ", during " : "", call != NULL ? call : "");
    // Ending here keeps the plug-in's detach code and Wine's debugger out of it.
    TerminateProcess(GetCurrentProcess(), record->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

void InstallCrashReport() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);
}
