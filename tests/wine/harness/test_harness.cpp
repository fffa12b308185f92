// The harness catches what it once hid: every fault of the probe's tests
// ends the probe within seconds and says what happened, a crash with its
// code, module and offset; the sizing-frame border is back as it was after
// each; output past the caller's buffer is read to the end.
#include "fw_test.h"

// Far below the tests' own time-out: a probe that reaches it hung.
constexpr DWORD ProbeTimeLimitMs = 20000;

static UINT CurrentBorder() {
    UINT border = 0;
    SystemParametersInfoA(SPI_GETBORDER, 0, &border, 0);
    return border;
}

static DWORD RunProbe(const char* tests, char* output, size_t size, ProgramRun* run) {
    char folder[MAX_PATH];
    GetModuleFileNameA(NULL, folder, MAX_PATH);
    *strrchr(folder, '\\') = '\0';
    char command[2 * MAX_PATH];
    snprintf(command, sizeof command, "\"%s\\harness_probe.exe\" %s", folder, tests);
    run->timeLimitMs = ProbeTimeLimitMs;
    return RunProgram(command, folder, output, size, run);
}

struct ProbeRow {
    const char* tests; // the probe's tests to run
    DWORD exitCode;
    const char* printed[3]; // lines or parts of lines the probe must print
};

static const ProbeRow ProbeRows[] = {
    {"CrashInProgram",
     EXCEPTION_ACCESS_VIOLATION,
     {"CRASH in CrashInProgram: access violation 0xc0000005 at ", "(harness_probe.exe+0x",
      "writing address 0x00000010"}},
    {"CrashInDll",
     EXCEPTION_ACCESS_VIOLATION,
     {"CRASH in CrashInDll: access violation 0xc0000005 at ", "(msvcrt.dll+0x",
      "reading address 0x00000000"}},
    {"StackOverflow",
     EXCEPTION_STACK_OVERFLOW,
     {"CRASH in StackOverflow: stack overflow 0xc00000fd at ", "(harness_probe.exe+0x",
      "[ FAIL ] StackOverflow"}},
    {"CrashWithoutReport",
     EXCEPTION_ACCESS_VIOLATION,
     {"[ RUN  ] CrashWithoutReport", "page fault on write access to 0x00000010", "Backtrace:"}},
    {"BorderChangedThenFailedCheck",
     1,
     {"a deliberate failure",
      "BorderChangedThenFailedCheck left the sizing-frame border "
      "changed; put back",
      "[ FAIL ] BorderChangedThenFailedCheck"}},
    {"BorderChangedThenCrash",
     EXCEPTION_ACCESS_VIOLATION,
     {"CRASH in BorderChangedThenCrash", "shared settings put back",
      "[ FAIL ] BorderChangedThenCrash"}},
    {"BoxAfterTheWatcherGaveUp",
     1,
     {"options box watcher: no dialog box came within 300 ms; ended its modal loop",
      "[ FAIL ] BoxAfterTheWatcherGaveUp"}},
    {"BoxThatIgnoresOk",
     1,
     {"options box watcher: the dialog box did not close on OK within 300 ms; ended its modal "
      "loop",
      "[ FAIL ] BoxThatIgnoresOk"}},
    {"WineBehaviourNotThere",
     1,
     {"(Wine behaviour, not a promise of the plug-in): GetDesktopWindow() == NULL",
      "[ FAIL ] WineBehaviourNotThere"}},
    {"ThicknessThatIsNotThere",
     1,
     {"Wine should give what this test needs: no border setting gives a sizing frame of 5000 px "
      "on this system",
      "[ FAIL ] ThicknessThatIsNotThere"}},
    {"Numbered000 Numbered299", 0, {"[  OK  ] Numbered000", "[  OK  ] Numbered299", "2 passed"}},
    // --list names the tests chosen, without running them.
    {"--list Numbered007 CrashInProgram", 0, {"CrashInProgram\r\nNumbered007\r\n"}},
};

TEST(EveryFaultOfTheProbeEndsItInSecondsAndIsReported) {
    const UINT border = CurrentBorder();
    static char output[65536];
    for (const ProbeRow& row : ProbeRows) {
        SetCase("probe %s", row.tests);
        ProgramRun run;
        const DWORD exitCode = RunProbe(row.tests, output, sizeof output, &run);
        printf("probe %s: exit code 0x%lx after %lu ms\n", row.tests, exitCode, run.elapsedMs);
        CHECK(!run.timedOut);
        CHECK_EQ(row.exitCode, exitCode);
        for (const char* wanted : row.printed) {
            if (wanted != NULL && !CHECK(strstr(output, wanted) != NULL))
                printf("    wanted \"%s\" in:\n%s\n", wanted, output);
        }
        CHECK_EQ(border, CurrentBorder());
    }
}

TEST(OutputBeyondTheBufferIsReadToTheEnd) {
    char output[4096];
    ProgramRun run;
    CHECK_EQ(0, RunProbe("PrintsAMegabyte", output, sizeof output, &run));
    printf("probe PrintsAMegabyte: %lu ms\n", run.elapsedMs);
    CHECK(!run.timedOut);
    // The probe's stdout is in text mode: its lines end in "\r\n".
    static const char before[] = "[ RUN  ] PrintsAMegabyte\r\n";
    static const char after[] = "[  OK  ] PrintsAMegabyte\r\n1 passed, 0 failed\r\n";
    CHECK_EQ(strlen(before) + 1048576 + strlen(after), run.printed);
    CHECK_EQ(sizeof output - 1, strlen(output));
    CHECK(strncmp(output, before, strlen(before)) == 0);
    CHECK_EQ(sizeof output - 1 - strlen(before), strspn(output + strlen(before), "x"));
}
