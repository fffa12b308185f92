#include "check_process.h"

#include <stdio.h>

// A pipe whose write end is inheritable and whose read end is not.
static BOOL InheritedPipe(HANDLE* readEnd, HANDLE* writeEnd) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    if (!CreatePipe(readEnd, writeEnd, &inherit, 1 << 16))
        return FALSE;
    SetHandleInformation(*readEnd, HANDLE_FLAG_INHERIT, 0);
    return TRUE;
}

static HANDLE KillOnCloseJob() {
    HANDLE job = CreateJobObjectA(NULL, NULL);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != NULL &&
        !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        job = NULL;
    }
    return job;
}

// Starts the process suspended with only `handles` inherited, puts it in
// the job, then lets it run: nothing it starts can escape the job.
static BOOL StartListed(char* command, const char* folder, HANDLE* handles, HANDLE output,
                        CheckProcess* child) {
    SIZE_T bytes = 0;
    InitializeProcThreadAttributeList(NULL, 1, 0, &bytes);
    static BYTE listBytes[256];
    LPPROC_THREAD_ATTRIBUTE_LIST list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listBytes);
    if (bytes > sizeof listBytes || !InitializeProcThreadAttributeList(list, 1, 0, &bytes))
        return FALSE;
    BOOL started = UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles,
                                             2 * sizeof(HANDLE), NULL, NULL);
    STARTUPINFOEXA startup = {};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdOutput = output;
    startup.StartupInfo.hStdError = output;
    startup.StartupInfo.hStdInput = NULL;
    startup.lpAttributeList = list;
    PROCESS_INFORMATION info = {};
    // The check's host is a console program: started from a checker that has
    // no console (padhost.exe from a shortcut), each would open a console
    // window of its own. Its output goes to the pipe in any case.
    const DWORD noConsoleWindow = GetConsoleWindow() == NULL ? CREATE_NO_WINDOW : 0;
    started =
        started && CreateProcessA(NULL, command, NULL, NULL, TRUE,
                                  CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT | noConsoleWindow,
                                  NULL, folder, &startup.StartupInfo, &info);
    const DWORD error = GetLastError();
    DeleteProcThreadAttributeList(list);
    if (!started) {
        SetLastError(error);
        return FALSE;
    }
    if (child->job != NULL)
        AssignProcessToJobObject(child->job, info.hProcess);
    ResumeThread(info.hThread);
    CloseHandle(info.hThread);
    child->process = info.hProcess;
    return TRUE;
}

BOOL StartCheckProcess(const char* commandLine, const char* folder, CheckProcess* child) {
    *child = CheckProcess();
    HANDLE channelWrite = NULL;
    HANDLE outputWrite = NULL;
    if (!InheritedPipe(&child->channel, &channelWrite))
        return FALSE;
    if (!InheritedPipe(&child->output, &outputWrite)) {
        const DWORD error = GetLastError();
        CloseHandle(child->channel);
        CloseHandle(channelWrite);
        SetLastError(error);
        return FALSE;
    }
    child->job = KillOnCloseJob();
    // An inherited handle keeps its value in the child.
    static char command[4096];
    snprintf(command, sizeof command, "%s --channel %lu", commandLine,
             static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(channelWrite)));
    HANDLE handles[2] = {channelWrite, outputWrite};
    const BOOL started = StartListed(command, folder, handles, outputWrite, child);
    const DWORD error = GetLastError();
    // The child holds the write ends now; the pipes close when it is gone.
    CloseHandle(channelWrite);
    CloseHandle(outputWrite);
    if (!started) {
        CloseCheckProcess(child);
        SetLastError(error);
    }
    return started;
}

// Ends every process of the job and waits until they are gone (5 s at most),
// so that none still holds the scratch folder when it is removed.
static void EndJob(HANDLE job) {
    TerminateJobObject(job, 1);
    const DWORD start = GetTickCount();
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info = {};
    while (QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info,
                                     NULL) &&
           info.ActiveProcesses > 0 && GetTickCount() - start < 5000)
        Sleep(5);
}

void CloseCheckProcess(CheckProcess* child) {
    if (child->job != NULL)
        EndJob(child->job);
    const HANDLE handles[] = {child->job, child->process, child->channel, child->output};
    for (HANDLE handle : handles) {
        if (handle != NULL)
            CloseHandle(handle);
    }
    *child = CheckProcess();
}
