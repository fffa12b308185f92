// Running padhost.exe for the host tests.
#include "host_run.h"

#include "fw_test.h"

void ProgramFolder(char* folder) {
    GetModuleFileNameA(NULL, folder, MAX_PATH);
    *strrchr(folder, '\\') = '\0';
}

DWORD RunHost(const char* arguments, char* output, size_t size, const char* folder,
              ProgramRun* run) {
    // The first program of a session to open a window starts the desktop
    // process, which then inherits its handles. Opened here, before the pipe
    // exists, it cannot keep the host's output pipe open.
    GetDesktopWindow();
    char programs[MAX_PATH];
    ProgramFolder(programs);
    static char commandLine[4096];
    snprintf(commandLine, sizeof commandLine, "\"%s\\padhost.exe\" %s", programs, arguments);
    return RunProgram(commandLine, folder != NULL ? folder : programs, output, size, run);
}

bool CheckOutput_(const char* file, int line, const char* output, const char* wanted, bool whole) {
    char label[1024];
    snprintf(label, sizeof label, "host output has %s \"%s\"", whole ? "the line" : "the text",
             wanted);
    bool found = false;
    for (const char* at = strstr(output, wanted); at != NULL && !found;
         at = strstr(at + 1, wanted)) {
        const char after = at[strlen(wanted)];
        found = !whole || ((at == output || at[-1] == '\n') && (after == '\n' || after == '\r'));
    }
    return Check_(file, line, found, label);
}
