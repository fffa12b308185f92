// kit-runner.exe, behind run-tests.cmd of the test kit: runs the project's
// Windows test programs one after another on this desktop, each in a copy of
// the kit in a scratch folder (their settings files and pictures go there,
// and the folder goes at the end), puts the sizing-frame border back after
// each, and writes one result file: the probe's figures and every test
// passed, failed or skipped with its reason.
// Usage: kit-runner.exe --results FILE [/nopause] [TEST ...]
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "../../res/version.h"
#include "fw_test.h"
#include "kit_list.h"
#include "path_parts.h"
#include "running_on_wine.h"

constexpr size_t OutputBytes = 8 << 20;
constexpr DWORD TestTimeLimitMs = 30 * 60 * 1000; // turns a hang into a failure
static char output[OutputBytes];
static FILE* results;
static int passedCount, failedCount, skippedCount;

static void Result(const char* format, ...) __attribute__((format(printf, 1, 2)));
static void Result(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vfprintf(results, format, args);
    va_end(args);
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
}

static void CopyTree(const char* from, const char* to) {
    CreateDirectoryA(to, NULL);
    char pattern[MAX_PATH];
    snprintf(pattern, sizeof pattern, "%s\\*", from);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (strcmp(found.cFileName, ".") == 0 || strcmp(found.cFileName, "..") == 0)
            continue;
        char source[MAX_PATH];
        char target[MAX_PATH];
        snprintf(source, sizeof source, "%s\\%s", from, found.cFileName);
        snprintf(target, sizeof target, "%s\\%s", to, found.cFileName);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyTree(source, target);
        else
            CopyFileA(source, target, FALSE);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// Every line of `text` that starts with `prefix`, into the results, indented.
static void ResultLines(const char* text, const char* prefix, const char* indent) {
    for (const char* line = text; *line != '\0';) {
        const char* end = strchr(line, '\n');
        const size_t length = end != NULL ? static_cast<size_t>(end - line) : strlen(line);
        const size_t shown = length > 0 && line[length - 1] == '\r' ? length - 1 : length;
        if (strncmp(line, prefix, strlen(prefix)) == 0)
            Result("%s%.*s\n", indent, static_cast<int>(shown), line);
        line += length + (end != NULL);
    }
}

// Counts the closing lines of one program's tests and writes them down.
static void ReportProgram(const KitTest& test, DWORD code, const ProgramRun& run) {
    int ok = 0, failed = 0, skipped = 0;
    for (const char* at = output; (at = strstr(at, "\n[ ")) != NULL; ++at) {
        ok += strncmp(at, "\n[  OK  ] ", 10) == 0;
        failed += strncmp(at, "\n[ FAIL ] ", 10) == 0;
        skipped += strncmp(at, "\n[ SKIP ] ", 10) == 0;
    }
    const bool passed = code == 0 && failed == 0 && ok + skipped > 0;
    const char* verdict = !passed ? "FAIL" : ok > 0 ? "PASS" : "SKIP";
    ++(!passed ? failedCount : ok > 0 ? passedCount : skippedCount);
    Result("%s %s: exit %lu, %d passed, %d failed, %d skipped, %lu ms%s\n", verdict, test.name,
           code, ok, failed, skipped, run.elapsedMs,
           run.timedOut ? ", ended at the time limit" : "");
    ResultLines(output, "[ ", "    ");
    if (!passed) {
        Result("    --- output of %s ---\n", test.name);
        ResultLines(output, "", "    | ");
    }
}

static void RunKitTest(const KitTest& test, const char* copy, UINT border) {
    char why[512];
    if (test.needs[0] != '\0') {
        ++skippedCount;
        Result("SKIP %s: %s\n", test.name, test.needs);
        return;
    }
    if (!DesktopMatches(test, why, sizeof why)) {
        ++skippedCount;
        Result("SKIP %s: %s\n", test.name, why);
        return;
    }
    char program[MAX_PATH];
    snprintf(program, sizeof program, "%s\\%s", copy, test.program);
    char folder[MAX_PATH];
    lstrcpynA(folder, program, sizeof folder);
    *strrchr(folder, '\\') = '\0';
    char command[MAX_PATH + 2048];
    snprintf(command, sizeof command, "\"%s\" %s", program, test.arguments);
    ProgramRun run;
    run.timeLimitMs = TestTimeLimitMs;
    printf("running %s\n", test.name);
    const DWORD code = RunProgram(command, folder, output, sizeof output, &run);
    // The setting belongs to the whole session (under Wine, the Wine server):
    // whatever a program left, the next one and the user get it back.
    SystemParametersInfoA(SPI_SETBORDER, border, NULL, 0);
    ReportProgram(test, code, run);
}

static bool Chosen(const char* name, int argc, char** argv, int first) {
    if (first >= argc)
        return true;
    for (int i = first; i < argc; ++i) {
        if (lstrcmpiA(argv[i], name) == 0)
            return true;
    }
    return false;
}

static void RunProbe(const char* kit) {
    char command[MAX_PATH + 32];
    snprintf(command, sizeof command, "\"%s\\probe.exe\"", kit);
    const DWORD code = RunProgram(command, kit, output, sizeof output);
    Result("## What this Windows does (probe.exe, exit %lu)\n%s\n", code, output);
}

int main(int argc, char** argv) {
    int first = 1;
    const char* resultsPath = NULL;
    for (; first < argc && (argv[first][0] == '-' || argv[first][0] == '/'); ++first) {
        if (strcmp(argv[first], "--results") == 0 && first + 1 < argc)
            resultsPath = argv[++first];
        else if (lstrcmpiA(argv[first], "/nopause") != 0)
            return fprintf(stderr, "kit-runner: unknown option %s\n", argv[first]), 2;
    }
    if (resultsPath == NULL)
        return fprintf(stderr, "usage: kit-runner --results FILE [/nopause] [TEST ...]\n"), 2;
    char kit[MAX_PATH];
    ExecutableFolder(kit, sizeof kit);
    KitTest tests[MaxKitTests];
    const int count = ReadKitList(kit, tests, MaxKitTests);
    results = fopen(resultsPath, "w");
    if (results == NULL)
        return fprintf(stderr, "kit-runner: cannot write %s\n", resultsPath), 2;
    UINT border = 1;
    SystemParametersInfoA(SPI_GETBORDER, 0, &border, 0);
    Result("# Framewright %s test kit results\n", FRAMEWRIGHT_VERSION_TEXT);
    Result("%d tests in the kit; sizing-frame border setting %u at the start, put back after "
           "each test program\n\n",
           count, border);
    RunProbe(kit);
    // A copy of the kit in a scratch folder, which is also the temporary
    // folder of the tests: everything they write goes there and with it.
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    char copy[MAX_PATH];
    snprintf(copy, sizeof copy, "%s\\kit", scratch);
    char source[MAX_PATH];
    snprintf(source, sizeof source, "%s\\tests", kit);
    CopyTree(source, copy);
    char temp[MAX_PATH];
    snprintf(temp, sizeof temp, "%s\\Temp", scratch); // named as Windows names its own
    CreateDirectoryA(temp, NULL);
    SetEnvironmentVariableA("TEMP", temp);
    SetEnvironmentVariableA("TMP", temp);
    Result("## Tests (run in %s)\n", scratch);
    for (int i = 0; i < count; ++i) {
        if (strcmp(tests[i].kind, "test") != 0) {
            ++skippedCount;
            Result("SKIP %s: runs on the build machine (a script or a check of the built "
                   "files), not a Windows program\n",
                   tests[i].name);
        } else if (!Chosen(tests[i].name, argc, argv, first)) {
            ++skippedCount;
            Result("SKIP %s: not chosen on the command line\n", tests[i].name);
        } else {
            RunKitTest(tests[i], copy, border);
        }
    }
    SystemParametersInfoA(SPI_SETBORDER, border, NULL, 0);
    Result("\n%d passed, %d failed, %d skipped of %d tests%s\n", passedCount, failedCount,
           skippedCount, count, RunningOnWine() ? " (under Wine)" : "");
    fclose(results);
    return failedCount == 0 ? 0 : 1;
}
