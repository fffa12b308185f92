#include "child_pipe.h"

BOOL StartPipedChild(const char* commandLine, const char* folder, DWORD pipeSize, HANDLE* process,
                     HANDLE* readEnd) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE pipe = NULL;
    HANDLE writeEnd = NULL;
    if (!CreatePipe(&pipe, &writeEnd, &inherit, pipeSize))
        return FALSE;
    // Only the child's end is inherited, so the pipe closes with the child.
    SetHandleInformation(pipe, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION info = {};
    // CreateProcessA may write into the command line.
    char command[4096];
    lstrcpynA(command, commandLine, sizeof command);
    const BOOL started =
        CreateProcessA(NULL, command, NULL, NULL, TRUE, 0, NULL, folder, &startup, &info);
    const DWORD startError = GetLastError();
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(pipe);
        SetLastError(startError);
        return FALSE;
    }
    CloseHandle(info.hThread);
    *process = info.hProcess;
    *readEnd = pipe;
    return TRUE;
}
