// The plug-in checker as its users run it: padhost.exe --check, on
// Framewright.vqx and a sound sample (clean reports), and on samples with one
// fault each, which must get exactly their finding and no other.
#include "fw_test.h"
#include "json_reader.h"
#include "../../../res/version.h"

#include <tlhelp32.h>

static const char* const CheckNames[] = {
    "load",
    "exports",
    "calling-convention",
    "name-buffer",
    "explanation-buffer",
    "menu-records",
    "life-0-pads",
    "life-1-pad",
    "life-20-pads",
    "leaks",
    "left-behind",
    "gui-objects",
    "no-pad-queries",
    "closed-pad",
    "destroyed-window",
    "indexes-out-of-range",
    "settings-empty-path",
    "settings-missing-folder",
    "settings-read-only",
    "registry",
    "texts-copied",
    "settings-path-copied",
    "settings-path-replaced",
    "pad-queries-in-calls",
    "threads",
    "timers",
    "windows",
    "message-loop",
    "pad-attributes",
    "options-owned",
    "random-life",
    "timing",
};
constexpr int CheckCount = sizeof CheckNames / sizeof CheckNames[0];

static char output[1 << 17];
static char report[1 << 17];

static void ProgramFolder(char* folder) {
    GetModuleFileNameA(NULL, folder, MAX_PATH);
    *strrchr(folder, '\\') = '\0';
}

// Runs the checker on a plug-in beside this program; the Markdown report
// lands in `report` and its file is removed. A sample that writes win.ini
// has it put back as it was, so the prefix keeps nothing of the run. The
// random life takes seed 1 unless the options name another.
static DWORD RunChecker(const char* plugin, const char* options, DWORD timeLimitMs = 120000) {
    char winIni[MAX_PATH];
    GetWindowsDirectoryA(winIni, MAX_PATH);
    lstrcatA(winIni, "\\win.ini");
    static char winIniBefore[65536];
    static char winIniAfter[65536];
    ReadWholeFile(winIni, winIniBefore, sizeof winIniBefore);
    char folder[MAX_PATH];
    ProgramFolder(folder);
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    char reportPath[MAX_PATH];
    snprintf(reportPath, sizeof reportPath, "%s\\report.md", scratch);
    char command[3 * MAX_PATH];
    snprintf(command, sizeof command,
             "\"%s\\padhost.exe\" --check \"%s\\%s\" --report \"%s\" --seed 1 %s", folder, folder,
             plugin, reportPath, options);
    ProgramRun run;
    run.timeLimitMs = timeLimitMs;
    const DWORD exitCode = RunProgram(command, folder, output, sizeof output, &run);
    printf("%s", output);
    ReadWholeFile(reportPath, report, sizeof report);
    DeleteFileA(reportPath);
    RemoveDirectoryA(scratch);
    ReadWholeFile(winIni, winIniAfter, sizeof winIniAfter);
    if (strcmp(winIniBefore, winIniAfter) != 0)
        WriteWholeFile(winIni, winIniBefore);
    return exitCode;
}

// The console line of a check ("RESULT NAME TEXT"), or an empty one.
static void FindCheckLine(const char* name, char* line, size_t size) {
    line[0] = '\0';
    const size_t length = strlen(name);
    for (const char* at = output; *at != '\0';) {
        const char* end = strchr(at, '\n');
        const size_t lineLength = end != NULL ? static_cast<size_t>(end - at) : strlen(at);
        // The result word, then spaces, then the name and a space.
        const char* word = at;
        while (word < at + lineLength && *word != ' ')
            ++word;
        if (strncmp(at, "not applicable", 14) == 0)
            word = at + 14;
        while (word < at + lineLength && *word == ' ')
            ++word;
        if (strncmp(word, name, length) == 0 && word[length] == ' ') {
            snprintf(line, size, "%.*s", static_cast<int>(lineLength), at);
            return;
        }
        at += lineLength + (end != NULL ? 1 : 0);
    }
}

static bool StartsWith(const char* text, const char* prefix) {
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

static bool Listed(const char* const* names, const char* name) {
    for (; *names != NULL; ++names) {
        if (strcmp(*names, name) == 0)
            return true;
    }
    return false;
}

// Every check that ran (all, or those in `ran`) has its line; `failing` fail
// and carry every text of `finding`, `warned` passes with a warning,
// gui-objects may be not applicable where the system does not count GUI
// objects, and every other check passes.
static void CheckResults(const char* const* failing, const char* const* finding, const char* warned,
                         const char* const* ran = NULL) {
    for (const char* name : CheckNames) {
        if (ran != NULL && !Listed(ran, name))
            continue;
        SetCase("%s", name);
        char line[4096];
        FindCheckLine(name, line, sizeof line);
        CHECK(line[0] != '\0');
        if (Listed(failing, name)) {
            CHECK(StartsWith(line, "failed "));
            for (const char* const* text = finding; *text != NULL; ++text)
                CHECK(strstr(line, *text) != NULL);
        } else if (warned != NULL && strcmp(name, warned) == 0) {
            CHECK(StartsWith(line, "warning "));
        } else if (strcmp(name, "gui-objects") == 0) {
            CHECK(StartsWith(line, "passed ") || StartsWith(line, "not applicable "));
        } else if (strcmp(name, "timing") == 0) {
            // A duration is the machine's as much as the plug-in's: never a verdict.
            CHECK(StartsWith(line, "passed ") || StartsWith(line, "warning "));
        } else {
            CHECK(StartsWith(line, "passed "));
        }
    }
    SetCase("report");
}

// The Markdown report has a row for every check that ran (all, or those in
// `ran`) and the summary.
static void CheckReport(const char* plugin, const char* const* ran = NULL) {
    char title[128];
    snprintf(title, sizeof title, "# Plug-in check: %s\n", plugin);
    CHECK(StartsWith(report, title));
    for (const char* name : CheckNames) {
        if (ran != NULL && !Listed(ran, name))
            continue;
        char row[64];
        snprintf(row, sizeof row, "\n| `%s` | ", name);
        CHECK(strstr(report, row) != NULL);
    }
    CHECK(strstr(report, "\n**Summary:** ") != NULL);
}

static const char* const None[] = {NULL};

TEST(FramewrightGetsACleanReport) {
    CHECK_EQ(0, RunChecker("Framewright.vqx", ""));
    // Any check may warn; none may fail.
    for (const char* name : CheckNames) {
        SetCase("%s", name);
        char line[4096];
        FindCheckLine(name, line, sizeof line);
        CHECK(StartsWith(line, "passed ") || StartsWith(line, "warning ") ||
              (strcmp(name, "gui-objects") == 0 && StartsWith(line, "not applicable ")));
    }
    SetCase("summary and report");
    CHECK(strstr(output, ", 0 failed, ") != NULL);
    CheckReport("Framewright.vqx");
    CHECK(strstr(report, "| `menu-records` | passed | ") != NULL);
    // The level, and what of window hooks cannot be seen, are said.
    CHECK(strstr(output, "\nlevel: the interface's rules\r") != NULL);
    CHECK(strstr(report, "\nLevel: the interface's rules.\n") != NULL);
    char line[4096];
    FindCheckLine("left-behind", line, sizeof line);
    CHECK(
        strstr(line, "one on keyboard or mouse input only fires on input, which no check gives") !=
        NULL);
}

// The sound samples: the plain one, and one whose options box has only a
// Close (IDCANCEL) button, which the checker must close as a person would.
TEST(SoundSampleGetsACleanReport) {
    static const char* const Sound[] = {"Sample.vqx", "SampleCloseOnly.vqx"};
    for (const char* plugin : Sound) {
        SetCase("%s", plugin);
        CHECK_EQ(0, RunChecker(plugin, ""));
        CheckResults(None, None, NULL);
        CheckReport(plugin);
        CHECK(strstr(output, ", 0 failed, ") != NULL);
    }
}

// Begin takes 1.8 s, within the 5 s call limit: the 22 lives of leaks spend
// some 40 s in the plug-in, time the check's own limits do not count, and
// the check passes.
TEST(SlowBeginKeepsTheLimits) {
    CHECK_EQ(0, RunChecker("SampleSlowBegin.vqx", "--only leaks", 900000));
    char line[4096];
    FindCheckLine("leaks", line, sizeof line);
    CHECK(StartsWith(line, "passed "));
}

// In a Wine prefix as a user has it (no Managed=N), closing each of the 20
// pads waits some 2 s on the system: the checker's own work, which must not
// count against the plug-in. A text file named .vqx cannot be timed: not
// applicable, with the reason, before any pad opens. (A run of its own: the
// state of the prefix is what is tested.)
TEST(VerdictsHoldInAUsersWinePrefix) {
    CHECK_EQ(0, RunChecker("Sample.vqx", "--only timing", 900000));
    char line[4096];
    FindCheckLine("timing", line, sizeof line);
    CHECK(StartsWith(line, "passed ") || StartsWith(line, "warning "));
    // In a folder of its own: the settings checks of the runs beside this
    // one watch the samples' folder.
    char folder[MAX_PATH];
    ProgramFolder(folder);
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    char text[MAX_PATH];
    snprintf(text, sizeof text, "%s\\NotAPlugin.vqx", scratch);
    WriteWholeFile(text, "This is a text file, not a plug-in.\r\n");
    char command[3 * MAX_PATH];
    snprintf(command, sizeof command, "\"%s\\padhost.exe\" --check \"%s\" --only timing", folder,
             text);
    RunProgram(command, folder, output, sizeof output);
    printf("%s", output);
    DeleteFileA(text);
    RemoveDirectoryA(scratch);
    FindCheckLine("timing", line, sizeof line);
    CHECK(StartsWith(line, "not applicable timing                  the module does not load: "));
    CHECK(strstr(output, "summary: 0 passed (0 with a warning), 0 failed, 1 not applicable") !=
          NULL);
}

struct FaultRow {
    const char* plugin;
    const char* options;
    const char* failing[32];
    const char* finding[8];
    const char* printed = NULL; // what the console and the report show the plug-in printed
};

// The checks that pick an item on a window, and those that begin the plug-in.
// The first half are the lives and the settings checks, the second the
// rules on what a plug-in keeps and leaves.
#define PICKING_LIVES                                                                              \
    "calling-convention", "life-1-pad", "life-20-pads", "leaks", "left-behind", "no-pad-queries",  \
        "closed-pad", "destroyed-window", "indexes-out-of-range", "settings-empty-path",           \
        "settings-missing-folder", "settings-read-only"
#define PICKING_RULES                                                                              \
    "registry", "texts-copied", "settings-path-copied", "settings-path-replaced",                  \
        "pad-queries-in-calls", "threads", "timers", "windows", "message-loop", "pad-attributes",  \
        "random-life", "timing"
#define PICKING PICKING_LIVES, PICKING_RULES
#define BEGINNING_LIVES PICKING_LIVES, "menu-records", "life-0-pads"
#define BEGINNING_RULES PICKING_RULES, "options-owned"
#define BEGINNING BEGINNING_LIVES, BEGINNING_RULES
// The start of every finding about the thread's state after a call.
#define KEEPS "VQXMenuCheck returns with what the Win32 API convention has it keep changed: "

static const FaultRow FaultRows[] = {
    {"SampleCdecl.vqx",
     "",
     {"calling-convention", NULL},
     {"VQXMenuCheck leaves its 4 argument bytes on the stack", NULL}},
    {"SampleOverrun.vqx",
     "",
     {"name-buffer", NULL},
     {"size 2: ", "written at or past the buffer's last byte", NULL}},
    {"SampleLeak.vqx", "", {"leaks", NULL}, {"heap blocks: ", "after 20 cycles (+20)", NULL}},
    {"SampleFrame.vqx",
     "",
     {"life-1-pad", "life-20-pads", "leaks", "left-behind", "random-life", NULL},
     {"after End, pad ", " has style 0x", ", the host gave 0x", " (+WS_BORDER)", NULL}},
    {"SampleLayered.vqx",
     "",
     {"life-1-pad", "life-20-pads", "leaks", "left-behind", "random-life", NULL},
     {"after End, pad ", " has extended style 0x", ", the host gave 0x", " (+WS_EX_LAYERED)",
      NULL}},
    {"SampleCrash.vqx",
     "",
     {PICKING, NULL},
     {"crashed: exception 0xC0000005 (access violation, writing 0x00000000) at 0x",
      " in SampleCrash.vqx+0x", ", during VQXMenuClick", NULL}},
    {"SampleExit.vqx",
     "",
     {PICKING, NULL},
     {"ended with exit code 0x00000007 without a report, during VQXMenuClick", NULL}},
    {"SampleEbp.vqx", "", {"calling-convention", NULL}, {KEEPS "EBP", NULL}},
    {"SampleDirection.vqx",
     "",
     {"calling-convention", NULL},
     {KEEPS "the direction flag (left set)", NULL}},
    {"SampleFpu.vqx",
     "",
     {"calling-convention", NULL},
     {KEEPS "the FPU control word (0x0e7f, was 0x", NULL}},
    {"SampleMxcsr.vqx",
     "",
     {"calling-convention", NULL},
     {KEEPS "MXCSR (0x7f80, was 0x1f80)", NULL}},
    {"SampleX87.vqx",
     "",
     {"calling-convention", NULL},
     {KEEPS "the x87 register stack (left values on it)", NULL}},
    {"SampleChain.vqx",
     "",
     {"calling-convention", NULL},
     {KEEPS "the exception handler chain at fs:[0]", NULL}},
    {"SampleFastMath.vqx",
     "",
     {"calling-convention", NULL},
     {"LoadLibrary returns with the thread's floating-point control changed by the module's "
      "entry point",
      "MXCSR (0x9fc0, was 0x1f80) with flush-to-zero turned on, denormals-are-zero turned on",
      NULL}},
    // The checker's words on the plug-in's output are the plug-in's output.
    {"SampleWords.vqx",
     "",
     {BEGINNING, NULL},
     {"ended with exit code 0x00000000 without a report, during VQXBeginPlugin", NULL},
     "the plug-in printed 9 byte(s): \"back\\nend\\n\""},
};

// No control character of a plug-in's reaches the console or the report as it is.
static bool Neutral(const char* text) {
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
        if ((*c < 0x20 && *c != '\n' && *c != '\r' && *c != '\t') || *c == 0x7F)
            return false;
    }
    return true;
}

// What a plug-in leaves behind in the process: a pad subclassed for good,
// a stack it overflowed, threads, processes, windows and handles after
// FreeLibrary, a damaged heap, a file beside the settings path, a caption
// with an escape sequence.
static const FaultRow LeftBehindRows[] = {
    {"SampleSubclass.vqx",
     "",
     {"life-1-pad", "life-20-pads", "leaks", "left-behind", NULL},
     {"after End, pad ", " has the window procedure (GWLP_WNDPROC) 0x", " (SampleSubclass.vqx+0x",
      ", the host gave 0x", NULL}},
    {"SampleRecursion.vqx",
     "",
     {PICKING, NULL},
     {"crashed: exception 0xC00000FD (stack overflow) at 0x", " in SampleRecursion.vqx+0x",
      ", during VQXMenuClick", NULL}},
    {"SampleThread.vqx",
     "",
     {"leaks", "left-behind", NULL},
     {"thread(s) still run after FreeLibrary, the first (thread ",
      ") started at the unloaded SampleThread.vqx+0x", NULL}},
    {"SampleChild.vqx",
     "",
     {"leaks", "left-behind", NULL},
     {"a process the plug-in started still runs after ", "padhost.exe); the checker ended it",
      NULL}},
    {"SampleWindow.vqx",
     "",
     {"leaks", "left-behind", NULL},
     {"window(s) still there after FreeLibrary, the first (window 0x",
      ") of class \"SampleHidden\" with its procedure in the unloaded SampleWindow.vqx+0x", NULL}},
    {"SampleHandles.vqx",
     "",
     {"leaks", "left-behind", NULL},
     {"kernel handles: ", "; after FreeLibrary no one can close them", NULL}},
    {"SampleHeap.vqx",
     "",
     {BEGINNING, NULL},
     {"the process heap is damaged after VQXBeginPlugin (HeapValidate fails on it)", NULL}},
    {"SampleFile.vqx",
     "",
     {"settings-empty-path", "settings-missing-folder", "settings-read-only", NULL},
     {"\\Temp\\SampleFile.log was ", NULL}},
    {"SampleEscape.vqx",
     "",
     {"menu-records", NULL},
     {"VQXGetMenu(0): the caption holds the control character 0x1B at byte 6", NULL}},
    // What a host reads of the whole process, changed in Begin and not given back.
    {"SampleProcessWide.vqx",
     "",
     {"left-behind", NULL},
     {"after FreeLibrary, the thread locale is 0x0407 (was 0x",
      "the C runtime's locale is \"German_Germany.1252\" (was \"",
      "the C runtime's multibyte code page is 1252 (was ", "the error mode is 0x0000 (was 0x",
      "the unhandled-exception filter is the unloaded SampleProcessWide.vqx+0x",
      "the window class \"SampleLeftClass\" the plug-in registered is still registered after "
      "FreeLibrary",
      NULL}},
    // Pointed at NUL by the module entry: named at the load, and after FreeLibrary.
    {"SampleStdout.vqx",
     "",
     {"load", "left-behind", NULL},
     {"the standard output handle is 0x", " before the load): ", NULL}},
    {"SampleHook.vqx",
     "",
     {"left-behind", NULL},
     {"the module is loaded again after FreeLibrary, though the host did not load it: a window "
      "hook it left installed brought it back",
      NULL}},
    // Ended by the module's unloading, so FreeLibrary leaves nothing: End left it running.
    {"SampleProcessLeft.vqx",
     "",
     {"left-behind", NULL},
     {"a process the plug-in started still runs after VQXEndPlugin (process ",
      "rundll32.exe); the checker ended it", NULL}},
};

// A faulty sample runs the checks it must fail, and load and a whole life on
// one pad, which it must pass: the fault is found where it is and blamed
// nowhere else. The clean reports show that the sound sample, the same code
// without the fault, passes every check.
static void CheckFault(const FaultRow& row) {
    SetCase("%s", row.plugin);
    const char* ran[40] = {"load", "life-1-pad"};
    int count = 2;
    for (const char* const* name = row.failing; *name != NULL && count < 39; ++name) {
        if (!Listed(ran, *name))
            ran[count++] = *name;
    }
    ran[count] = NULL;
    char options[1024] = "--only ";
    for (int i = 0; i < count; ++i) {
        lstrcatA(options, ran[i]);
        lstrcatA(options, i + 1 < count ? "," : " ");
    }
    lstrcatA(options, row.options);
    CHECK_EQ(1, RunChecker(row.plugin, options));
    CHECK(Neutral(output));
    CHECK(Neutral(report));
    CheckResults(row.failing, row.finding, NULL, ran);
    SetCase("%s report", row.plugin);
    CheckReport(row.plugin, ran);
    for (const char* const* text = row.finding; *text != NULL; ++text)
        CHECK(strstr(report, *text) != NULL);
    if (row.printed != NULL) {
        CHECK(strstr(output, row.printed) != NULL);
        CHECK(strstr(report, row.printed) != NULL);
    }
}

TEST(EachFaultGetsItsFinding) {
    for (const FaultRow& row : FaultRows)
        CheckFault(row);
}

// A fault of the interface's rules on what a plug-in copies, asks and keeps
// in the host's process, each found by its own check alone.
static const FaultRow InterfaceFaultRows[] = {
    {"SampleLateText.vqx",
     "",
     {"texts-copied", NULL},
     {"the buffer the host passed to VQXGetName was written again during VQXBeginPlugin", NULL}},
    {"SampleKeepPath.vqx",
     "",
     {"settings-path-copied", NULL},
     {"\\paths\\decoy.ini: the host had written that path over its buffer", NULL}},
    {"SamplePathTail.vqx",
     "",
     {"settings-path-replaced", NULL},
     {"\\paths\\b.inig-first-settings-path.ini: no path the host gave", NULL}},
    {"SampleLoadQuery.vqx",
     "",
     {"pad-queries-in-calls", NULL},
     {"VQAGetPadCount was called while the module was being loaded", NULL}},
    // Habits, held only at their level (HabitsPassAtTheRulesLevel passes them by default).
    {"SampleBusyThread.vqx",
     "--habits",
     {"threads", NULL},
     {"habit: 1 thread(s) more running after VQXBeginPlugin returned than before the plug-in "
      "was loaded (the first, thread ",
      ", started at SampleBusyThread.vqx+0x", NULL}},
    {"SampleTimer.vqx",
     "--habits",
     {"timers", NULL},
     {"habit: a WM_TIMER (timer ", "arrived after VQXBeginPlugin returned: the plug-in set a timer",
      NULL}},
    {"SampleOwnWindow.vqx",
     "--habits",
     {"windows", NULL},
     {"habit: a window of class \"Static\" (0x", ", hidden) is there after VQXBeginPlugin returned",
      NULL}},
    // The rules: nothing of the plug-in's own outlives End, no query off the host's thread.
    {"SampleThread.vqx",
     "",
     {"threads", NULL},
     {"1 thread(s) more running after VQXEndPlugin returned than before the plug-in was loaded "
      "(the first, thread ",
      ", started at SampleThread.vqx+0x", "): a thread of the plug-in's outlives its life", NULL}},
    {"SampleTimerLeft.vqx",
     "",
     {"timers", NULL},
     {"arrived after VQXEndPlugin returned: a timer of the plug-in's outlives its life", NULL}},
    {"SampleWindow.vqx",
     "",
     {"windows", NULL},
     {"a window of class \"SampleHidden\" (0x",
      ", hidden) is there after VQXEndPlugin returned; a window of the plug-in's outlives its life",
      NULL}},
    {"SampleQueryThread.vqx",
     "",
     {"pad-queries-in-calls", NULL},
     {"VQAGetPadCount was called on thread ", ", not on the host's thread ", NULL}},
    // What the host lends: the path buffer, the settings file, the menu record, the heap.
    {"SamplePathWrite.vqx",
     "",
     {"settings-path-copied", NULL},
     {"VQXSetInitFile wrote into the settings path the host passed (\"",
      "\" became \"X:", "the buffer is the host's, lent only to be read and copied", NULL}},
    {"SamplePathRead.vqx",
     "",
     {"settings-path-copied", NULL},
     {"crashed: exception 0xC0000005 (access violation, reading 0x",
      ", just past the end of the settings path) at 0x", ", during VQXSetInitFile", NULL}},
    {"SampleIniFolder.vqx",
     "",
     {"settings-path-copied", NULL},
     {"after VQXEndPlugin the settings path ",
      "\\paths\\given.ini is a folder: the plug-in replaced the settings file the host named "
      "with a folder",
      NULL}},
    {"SampleMenuRead.vqx",
     "",
     {"life-1-pad", NULL},
     {"crashed: exception 0xC0000005 (access violation, reading 0x",
      ", just past the end of the 128-byte menu record) at 0x", " in SampleMenuRead.vqx+0x",
      ", during VQXGetMenu", NULL}},
    {"SampleDoubleFree.vqx",
     "",
     {"life-0-pads", NULL},
     {"HeapFree was given a block of the process heap that is not allocated (freed before, or "
      "never taken), during VQXEndPlugin",
      NULL}},
    {"SamplePump.vqx",
     "",
     {"message-loop", NULL},
     {"VQXMenuClick dispatched a message the host had posted to a window of its own", NULL}},
    {"SampleSubclassUntilEnd.vqx",
     "",
     {"pad-attributes", NULL},
     {"after VQXBeginPlugin, pad ", ") has another window procedure than the host gave it", NULL}},
    {"SampleUnowned.vqx",
     "",
     {"options-owned", NULL},
     {"the options window (class \"#32770\") is owned by 0x00000000, not by the window the "
      "host passed (0x",
      NULL}},
    {"SampleRegistry.vqx",
     "",
     {"registry", NULL},
     {"a key or value under HKEY_CURRENT_USER was written during two lives", NULL}},
    {"SampleCaptionPick.vqx",
     "",
     {"indexes-out-of-range", NULL},
     {"VQXMenuClick(0) answered 1 for an index that names no item", NULL}},
    {"SampleForget.vqx",
     "--seed 1",
     {"random-life", NULL},
     {"seed 1, step 25 (end, begin), after End, pad ", " (+WS_BORDER)", NULL}},
};

// Each runs its own check alone: the clean reports show that the sound
// sample, the same code without the fault, passes every check.
static void CheckOwnFault(const FaultRow& row) {
    const char* name = row.failing[0];
    SetCase("%s", row.plugin);
    char options[128];
    snprintf(options, sizeof options, "--only %s %s", name, row.options);
    CHECK_EQ(1, RunChecker(row.plugin, options));
    char line[4096];
    FindCheckLine(name, line, sizeof line);
    CHECK(StartsWith(line, "failed "));
    for (const char* const* text = row.finding; *text != NULL; ++text) {
        CHECK(strstr(line, *text) != NULL);
        CHECK(strstr(report, *text) != NULL);
    }
    // The level the run held the plug-in to is named in both.
    const bool habits = strstr(row.options, "--habits") != NULL;
    CHECK(strstr(output, habits ? "\nlevel: the interface's rules and habits (--habits)"
                                : "\nlevel: the interface's rules\r") != NULL);
    CHECK(strstr(report, habits ? "\nLevel: the interface's rules and habits (--habits).\n"
                                : "\nLevel: the interface's rules.\n") != NULL);
}

// A thread, a timer and a window of the plug-in's own that End ends are
// allowed by the interface: at the default level each check passes and names
// the habit it saw. Runs of their own: the level is the whole run's, and the
// rows above hold the same samples at --habits.
TEST(HabitsPassAtTheRulesLevel) {
    static const struct {
        const char* plugin;
        const char* check;
    } Rows[] = {{"SampleBusyThread.vqx", "threads"},
                {"SampleTimer.vqx", "timers"},
                {"SampleOwnWindow.vqx", "windows"},
                {"SampleQueryThread.vqx", "threads"}};
    for (const auto& row : Rows) {
        SetCase("%s", row.plugin);
        char options[64];
        snprintf(options, sizeof options, "--only %s", row.check);
        CHECK_EQ(0, RunChecker(row.plugin, options));
        char line[4096];
        FindCheckLine(row.check, line, sizeof line);
        CHECK(StartsWith(line, "passed "));
        CHECK(strstr(line, "habit: ") != NULL);
        CHECK(strstr(line, "--habits holds a plug-in to none") != NULL);
    }
}

TEST(EachInterfaceFaultGetsItsFinding) {
    for (const FaultRow& row : InterfaceFaultRows)
        CheckOwnFault(row);
}

TEST(EachLeftoverGetsItsFinding) {
    for (const FaultRow& row : LeftBehindRows)
        CheckFault(row);
    // SampleFile's log, which the checker names and leaves to its owner.
    char log[MAX_PATH];
    GetTempPathA(MAX_PATH, log);
    lstrcatA(log, "SampleFile.log");
    DeleteFileA(log);
}

// Every check that begins the plug-in waits out its time limit.
// In two halves, each on a desktop of its own: every check waits out the limit.
TEST(HangGetsItsFindingInTheLives) {
    CheckFault({"SampleHang.vqx",
                "--call-timeout 2000",
                {BEGINNING_LIVES, NULL},
                {"hung: VQXBeginPlugin did not return within 2000 ms", NULL}});
}

TEST(HangGetsItsFindingInTheRules) {
    CheckFault({"SampleHang.vqx",
                "--call-timeout 2000",
                {BEGINNING_RULES, "life-1-pad", NULL},
                {"hung: VQXBeginPlugin did not return within 2000 ms", NULL}});
}

// Arithmetic leaves MXCSR's exception flags set (1/3 is inexact): status the
// convention lets a callee leave, no fault.
TEST(ArithmeticKeepsTheConvention) {
    CHECK_EQ(0, RunChecker("SampleDivide.vqx", "--only calling-convention"));
    char line[4096];
    FindCheckLine("calling-convention", line, sizeof line);
    CHECK(StartsWith(line, "passed "));
}

// A plug-in that does not load is told why in words for its author,
// beside the system's own text.
TEST(LoadFailuresAreSaidInWords) {
    static const struct {
        const char* plugin;
        const char* words;
    } Rows[] = {
        {"SampleRefuse.vqx", "its DllMain answered FALSE when it was loaded"},
        {"SampleAttach.vqx", "it crashed in its DllMain while it was loaded"},
        {"SampleImport.vqx",
         "it needs FwAbsent.dll, which is not beside it nor on the system's path"},
    };
    for (const auto& row : Rows) {
        SetCase("%s", row.plugin);
        CHECK_EQ(1, RunChecker(row.plugin, "--only load"));
        char line[4096];
        FindCheckLine("load", line, sizeof line);
        CHECK(StartsWith(line, "failed "));
        CHECK(strstr(line, row.words) != NULL);
        CHECK(strstr(line, "; the system says: ") != NULL);
    }
}

// A command the checker cannot carry out is said before any check runs.
TEST(WrongCommandsAreSaid) {
    CHECK_EQ(2, RunChecker("Sample.vqx", "--only load,lod"));
    CHECK(strstr(output, "padhost: there is no check called \"lod\"; the checks are: load, ") !=
          NULL);
    CHECK(strstr(output, "summary:") == NULL);
    char folder[MAX_PATH];
    ProgramFolder(folder);
    char command[3 * MAX_PATH];
    snprintf(command, sizeof command,
             "\"%s\\padhost.exe\" --check Sample.vqx --report \"%s\\missing\\report.md\"", folder,
             folder);
    CHECK_EQ(2, RunProgram(command, folder, output, sizeof output));
    printf("%s", output);
    CHECK(strstr(output, "padhost: cannot write the report ") != NULL);
    CHECK(strstr(output, "summary:") == NULL);
    CHECK_EQ(2, RunChecker("Sample.vqx", "--bogus"));
    CHECK(strstr(output, "padhost: unknown option --bogus") != NULL);
    // The usage lines are --help's.
    static const char* const Options[] = {"[--report FILE.md]", "[--json FILE.json]",  "[--strict]",
                                          "[--seed N]",         "[--call-timeout MS]", "[--only"};
    for (const char* option : Options)
        CHECK(strstr(output, option) != NULL);
    // Every option's value is read whole, as written: no unit, no sign.
    static const struct {
        const char* options;
        const char* words;
    } Values[] = {
        {"--call-timeout 5s",
         "padhost: --call-timeout 5s: the milliseconds must be a whole number from 1 to 3600000"},
        {"--call-timeout 0", "padhost: --call-timeout 0: the milliseconds must be a whole number "},
        {"--call-timeout 99999999999", "padhost: --call-timeout 99999999999: the milliseconds "},
        {"--seed abc", "padhost: --seed abc: the seed must be a whole number from 0 to 4294967295"},
        {"--seed -1", "padhost: --seed -1: the seed must be a whole number "},
        {"--seed 4294967296", "padhost: --seed 4294967296: the seed must be a whole number "},
        {"--only \"\"", "padhost: --only needs the name of at least one check"},
    };
    for (const auto& row : Values) {
        SetCase("%s", row.options);
        CHECK_EQ(2, RunChecker("Sample.vqx", row.options));
        CHECK(strstr(output, row.words) != NULL);
        CHECK(strstr(output, "summary:") == NULL);
    }
}

// The slow sample's End takes about a second, and up to four on a busy
// machine: a call limit it keeps everywhere.
#define SlowOnly "--only timing --call-timeout 30000"

// However slow its End, a plug-in that does no harm gets no failure: the
// timing line is there, and passed or warned as the machine's time decides.
TEST(SlowEndIsNeverAFailure) {
    static const char* const Timing[] = {"timing", NULL};
    CHECK_EQ(0, RunChecker("SampleSlow.vqx", SlowOnly));
    CheckResults(None, None, NULL, Timing);
    char line[4096];
    FindCheckLine("timing", line, sizeof line);
    CHECK(strstr(line, "the host's own restyling of the pads") != NULL);
}

// "ソフト" in code page 932: the second byte of ソ is a backslash.
#define SOFT "\x83\x5C\x83\x74\x83\x67"

static bool IsUtf8(const char* text) {
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, NULL, 0) > 0;
}

// A plug-in and a report whose names hold a backslash byte inside a
// double-byte character are named whole, and the console and the report
// are UTF-8 throughout: the ANSI paths as much as the plug-in's captions.
TEST(JapaneseNamesAndCaptionsReadBackInUtf8) {
    char folder[MAX_PATH];
    ProgramFolder(folder);
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    char framewright[MAX_PATH];
    char plugin[MAX_PATH];
    snprintf(framewright, sizeof framewright, "%s\\Framewright.vqx", folder);
    snprintf(plugin, sizeof plugin, "%s\\" SOFT ".vqx", scratch);
    CHECK(CopyFileA(framewright, plugin, FALSE));
    char reportPath[MAX_PATH];
    snprintf(reportPath, sizeof reportPath, "%s\\" SOFT ".md", scratch);
    char command[3 * MAX_PATH];
    snprintf(command, sizeof command,
             "\"%s\\padhost.exe\" --check \"%s\" --report \"%s\" --only load,menu-records", folder,
             plugin, reportPath);
    CHECK_EQ(0, RunProgram(command, folder, output, sizeof output));
    printf("%s", output);
    ReadWholeFile(reportPath, report, sizeof report);
    CHECK(report[0] != '\0');
    const char* const Outputs[] = {output, report};
    for (const char* text : Outputs) {
        CHECK(IsUtf8(text));
        CHECK(strstr(text, "\\ソフト.vqx") != NULL);
        CHECK(strstr(text, "\"スタイル変更(&S)\"") != NULL);
    }
    CHECK(StartsWith(report, "# Plug-in check: ソフト.vqx\n"));
}

// --strict fails on a warning as on a failure; without it a warning passes.
// Whether the slow sample is warned is the machine's to say (timing is the
// only check that warns): whichever it is, the exit code must follow it.
TEST(StrictFailsOnWarnings) {
    CHECK_EQ(0, RunChecker("SampleSlow.vqx", SlowOnly));
    const DWORD strictExit = RunChecker("SampleSlow.vqx", SlowOnly " --strict");
    char line[4096];
    FindCheckLine("timing", line, sizeof line);
    CHECK(StartsWith(line, "warning ") || StartsWith(line, "passed "));
    CHECK_EQ(StartsWith(line, "warning ") ? 1u : 0u, strictExit);
    CHECK_EQ(0, RunChecker("Sample.vqx", "--only load --strict"));
}

static char jsonText[1 << 17];
static JsonDocument json;

static const char* JsonText(const char* path) {
    const JsonValue* value = JsonAt(json, path);
    return value != NULL ? value->text : "(missing)";
}

// The JSON report of Framewright under a name in code page 932: valid JSON in
// UTF-8 with every check's result, texts and time, and both versions.
TEST(JsonReportHoldsEveryCheck) {
    char folder[MAX_PATH];
    ProgramFolder(folder);
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    char plugin[MAX_PATH];
    char source[MAX_PATH];
    snprintf(source, sizeof source, "%s\\Framewright.vqx", folder);
    snprintf(plugin, sizeof plugin, "%s\\" SOFT ".vqx", scratch);
    CHECK(CopyFileA(source, plugin, FALSE));
    char jsonPath[MAX_PATH];
    snprintf(jsonPath, sizeof jsonPath, "%s\\report.json", scratch);
    char command[3 * MAX_PATH];
    snprintf(command, sizeof command,
             "\"%s\\padhost.exe\" --check \"%s\" --json \"%s\" --seed 7 --only "
             "load,name-buffer,random-life",
             folder, plugin, jsonPath);
    CHECK_EQ(0, RunProgram(command, folder, output, sizeof output));
    CHECK(strstr(output, "random-life seed 7 (replay: --only random-life --seed 7)") != NULL);
    ReadWholeFile(jsonPath, jsonText, sizeof jsonText);
    DeleteFileA(jsonPath);
    DeleteFileA(plugin);
    RemoveDirectoryA(scratch);
    const bool parsed = ReadJson(jsonText, &json);
    printf("%s\n", json.error);
    CHECK(parsed);
    CHECK(strcmp(JsonText("checker"), "padhost --check") == 0);
    CHECK(strcmp(JsonText("checkerVersion"), FRAMEWRIGHT_VERSION_TEXT) == 0);
    CHECK(strcmp(JsonText("pluginVersion"), FRAMEWRIGHT_VERSION_TEXT) == 0);
    // ソフト.vqx in UTF-8, after the path's last backslash.
    const char* name = strrchr(JsonText("plugin"), '\\');
    CHECK(name != NULL && strcmp(name, "\\\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88.vqx") == 0);
    CHECK(strcmp(JsonText("seed"), "7") == 0);
    CHECK(strcmp(JsonText("callTimeoutMs"), "5000") == 0);
    char size[32];
    HANDLE file = CreateFileA(source, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    snprintf(size, sizeof size, "%lu", GetFileSize(file, NULL));
    CloseHandle(file);
    CHECK(strcmp(JsonText("pluginSize"), size) == 0);
    CHECK_EQ(64, strspn(JsonText("pluginSha256"), "0123456789abcdef"));
    CHECK_EQ(64, strlen(JsonText("pluginSha256")));
    CHECK(StartsWith(JsonText("system"), "Windows "));
    CHECK(StartsWith(JsonText("wine"), "Wine "));
    CHECK(strcmp(JsonText("level"), "rules") == 0);
    CHECK(strcmp(JsonText("summary.passed"), "3") == 0);
    CHECK(strcmp(JsonText("summary.failed"), "0") == 0);
    const char* const names[] = {"load", "name-buffer", "random-life"};
    for (int i = 0; i < 3; ++i) {
        SetCase("checks[%d]", i);
        char path[64];
        snprintf(path, sizeof path, "checks[%d].name", i);
        CHECK(strcmp(JsonText(path), names[i]) == 0);
        snprintf(path, sizeof path, "checks[%d].result", i);
        CHECK(strcmp(JsonText(path), "passed") == 0);
        snprintf(path, sizeof path, "checks[%d].seconds", i);
        CHECK(JsonAt(json, path) != NULL && !JsonAt(json, path)->isString);
        snprintf(path, sizeof path, "checks[%d].findings[0].kind", i);
        CHECK(strcmp(JsonText(path), "info") == 0);
    }
    CHECK(StartsWith(JsonText("checks[2].findings[0].text"), "seed 7, 200 steps"));
    CHECK(JsonAt(json, "checks[3].name") == NULL);
}

// Seven records where a host shows five, of long Japanese captions: a
// warning names the two never shown; listed, the captions run past a
// finding's 600 bytes and are cut between characters, so the console and
// both reports are UTF-8 and the JSON holds the captions themselves (not
// their bytes read in another code page); the "|" of one is escaped in its
// Markdown table cell. What the plug-in prints in code page 932 is cut
// between characters too.
TEST(LongJapaneseCaptionsAreCutBetweenCharacters) {
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    char jsonPath[MAX_PATH];
    snprintf(jsonPath, sizeof jsonPath, "%s\\records.json", scratch);
    char options[2 * MAX_PATH];
    snprintf(options, sizeof options, "--only menu-records --json \"%s\"", jsonPath);
    CHECK_EQ(0, RunChecker("SampleManyRecords.vqx", options));
    ReadWholeFile(jsonPath, jsonText, sizeof jsonText);
    DeleteFileA(jsonPath);
    RemoveDirectoryA(scratch);
    char line[4096];
    FindCheckLine("menu-records", line, sizeof line);
    CHECK(StartsWith(line, "warning "));
    CHECK(strstr(line, "VQXGetMenu offers 7 records, but a host asks for 5 at most (the group "
                       "caption and 4 items): records 5 to 6 are never shown") != NULL);
    CHECK(IsUtf8(output));
    CHECK(IsUtf8(report));
    CHECK(IsUtf8(jsonText));
    CHECK(ReadJson(jsonText, &json));
    CHECK(StartsWith(JsonText("checks[0].findings[1].text"), "7 caption(s): \"アアアア"));
    CHECK(strstr(report, ", \"A\\|BCアア") != NULL);
    CHECK(strstr(report, "A|BC") == NULL);
    // What the plug-in printed is kept up to a whole character.
    const char* const Printed[] = {output, report};
    for (const char* text : Printed)
        CHECK(strstr(text, "the plug-in printed 1100 byte(s): \"アアア") != NULL &&
              strstr(text, "アア\"...") != NULL);
}

// The report opens with what was checked where: the checker's version, the
// file's size and SHA-256, its version resource (a warning where there is
// none), the system and Wine; a crash that every life meets is given once and
// referred to by the later checks.
TEST(ReportNamesTheFileAndGivesACauseOnce) {
    CHECK_EQ(1, RunChecker("SampleCrash.vqx", "--only calling-convention,life-1-pad,leaks"));
    char folder[MAX_PATH];
    ProgramFolder(folder);
    char plugin[MAX_PATH];
    snprintf(plugin, sizeof plugin, "%s\\SampleCrash.vqx", folder);
    HANDLE file = CreateFileA(plugin, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    char line[256];
    snprintf(line, sizeof line, "\n- plug-in file: SampleCrash.vqx, %lu bytes, SHA-256 ",
             GetFileSize(file, NULL));
    CloseHandle(file);
    const char* const Lines[] = {
        "\n- checker: padhost " FRAMEWRIGHT_VERSION_TEXT "\n",
        line,
        "\n- version resource: none (warning: ",
        "\n- system: Windows ",
        ", under Wine ",
        "\n- run: call limit 5000 ms, random-life seed 1, without --strict\n",
        "\n| `life-1-pad` | failed | ",
        " | the same as `calling-convention` | ",
    };
    for (const char* wanted : Lines) {
        SetCase("%s", wanted);
        CHECK(strstr(report, wanted) != NULL);
    }
    SetCase("the crash");
    const char* crash = strstr(report, "crashed: exception 0xC0000005");
    CHECK(crash != NULL && strstr(crash + 1, "crashed: exception") == NULL);
    const char* leaks = strstr(report, "\n| `leaks` | failed | ");
    CHECK(leaks != NULL && strstr(leaks, " | the same as `calling-convention` | ") != NULL);
    // The console gives every check's line whole, for whoever watches it run.
    FindCheckLine("leaks", line, sizeof line);
    CHECK(strstr(line, "crashed: exception 0xC0000005") != NULL);
}

// A plug-in path the checker cannot use is named, with what to do, before
// any check runs. (A name outside code page 932 cannot reach a program
// through an ANSI command line; by hand, "Müller" gets its own words.)
TEST(UnusablePluginPathsAreNamedFirst) {
    char folder[MAX_PATH];
    ProgramFolder(folder);
    static char longName[400];
    memset(longName, 'a', 300);
    longName[300] = '\0';
    const struct {
        const char* path;
        const char* words;
    } Rows[] = {{longName, "characters long; Windows loads a plug-in only from a path of fewer "
                           "than 260 (MAX_PATH): move it to a shorter path"},
                {"Missing.vqx", "there is no file "}};
    for (const auto& row : Rows) {
        SetCase("%.40s", row.path);
        char command[1024];
        snprintf(command, sizeof command, "\"%s\\padhost.exe\" --check \"%s\\%s\"", folder, folder,
                 row.path);
        CHECK_EQ(2, RunProgram(command, folder, output, sizeof output));
        printf("%s", output);
        CHECK(StartsWith(output, "padhost: "));
        CHECK(strstr(output, row.words) != NULL);
        CHECK(strstr(output, "passed ") == NULL && strstr(output, "failed ") == NULL);
    }
    // 120 Japanese characters, a folder and a file of 60 each: fewer than 260
    // characters, but more than 260 bytes in code page 932, where a host
    // loads from. In a folder of its own: the settings checks of the runs
    // beside this one watch the samples' folder.
    SetCase("Japanese path of 120 characters");
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    WCHAR source[MAX_PATH];
    WCHAR inner[MAX_PATH];
    WCHAR copy[MAX_PATH];
    GetModuleFileNameW(NULL, source, MAX_PATH);
    lstrcpyW(wcsrchr(source, L'\\') + 1, L"Sample.vqx");
    MultiByteToWideChar(CP_ACP, 0, scratch, -1, inner, MAX_PATH);
    char command[1024];
    snprintf(command, sizeof command, "\"%s\\padhost.exe\" --check \"%s", folder, scratch);
    for (int part = 0; part < 2; ++part) {
        lstrcatW(part == 0 ? inner : copy, L"\\");
        lstrcatA(command, "\\");
        for (int i = 0; i < 60; ++i) {
            lstrcatW(part == 0 ? inner : copy, L"\u30A2");
            lstrcatA(command, "\x83\x41");
        }
        if (part == 0)
            lstrcpyW(copy, inner);
    }
    lstrcatW(copy, L".vqx");
    lstrcatA(command, ".vqx\"");
    CHECK(CreateDirectoryW(inner, NULL));
    CHECK(CopyFileW(source, copy, FALSE));
    CHECK_EQ(2, RunProgram(command, folder, output, sizeof output));
    DeleteFileW(copy);
    RemoveDirectoryW(inner);
    RemoveDirectoryA(scratch);
    printf("%s", output);
    CHECK(strstr(output, "characters but ") != NULL);
    CHECK(strstr(output, " bytes long in the ANSI code page (932); Windows loads a plug-in only "
                         "from a path of fewer than 260 bytes (MAX_PATH): move it to a shorter "
                         "path") != NULL);
}

// The processes of a program name in this Wine server; `end` ends them too.
static int CountProcesses(const char* name, bool end) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, name) != 0)
            continue;
        ++count;
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
        if (end && process != NULL)
            TerminateProcess(process, 1);
        if (process != NULL)
            CloseHandle(process);
    }
    CloseHandle(snapshot);
    return count;
}

// A process the plug-in starts ends with its check's process.
TEST(ProcessesThePluginStartsEndWithItsCheck) {
    CHECK_EQ(0, CountProcesses("rundll32.exe", false));
    CHECK_EQ(0, RunChecker("SampleSpawn.vqx", "--only life-1-pad"));
    // Ending a process takes the server a moment: wait for it, 20 s at most
    // (it takes milliseconds), then end any that is left.
    const DWORD start = GetTickCount();
    while (CountProcesses("rundll32.exe", false) > 0 && GetTickCount() - start < 20000)
        Sleep(20);
    CHECK_EQ(0, CountProcesses("rundll32.exe", true));
}

// The files in `folder` that match `pattern`.
static int CountFiles(const char* folder, const char* pattern) {
    char search[MAX_PATH];
    snprintf(search, sizeof search, "%s\\%s", folder, pattern);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(search, &found);
    int count = 0;
    for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileA(find, &found))
        ++count;
    if (find != INVALID_HANDLE_VALUE)
        FindClose(find);
    return count;
}

// A plug-in that moves the working folder while it loads is named for it
// (at the load and after FreeLibrary), and does not move the checker's own
// files: none lands beside the plug-in, and the checks that write settings
// files pass.
TEST(CheckerFilesStayInTheScratchFolder) {
    char folder[MAX_PATH];
    ProgramFolder(folder);
    const int before = CountFiles(folder, "*.ini");
    CHECK_EQ(1, RunChecker("SampleChdir.vqx", "--only load,calling-convention,life-1-pad,leaks,"
                                              "left-behind,settings-missing-folder"));
    CHECK_EQ(before, CountFiles(folder, "*.ini"));
    static const char* const Ran[] = {"load",  "calling-convention", "life-1-pad",
                                      "leaks", "left-behind",        "settings-missing-folder",
                                      NULL};
    static const char* const Failing[] = {"load", "left-behind", NULL};
    static const char* const Finding[] = {"the working folder is \"", "\" (was \"", NULL};
    CheckResults(Failing, Finding, NULL, Ran);
    char line[4096];
    FindCheckLine("load", line, sizeof line);
    CHECK(strstr(line, "after LoadLibrary, the working folder is \"") != NULL);
    CHECK(strstr(line, ": the module entry changed it for the whole process") != NULL);
}

// A plug-in whose file is moved away once it has loaded: every later load
// that fails is a failure named for it, in the check where it loaded (the
// second cycle of leaks) and in every later check, and the run fails; the
// file is put back. A run of its own: the sample moves its file at every End.
TEST(ModuleThatStopsLoadingFailsTheRun) {
    char folder[MAX_PATH];
    ProgramFolder(folder);
    char plugin[MAX_PATH];
    char moved[MAX_PATH];
    snprintf(plugin, sizeof plugin, "%s\\SampleMove.vqx", folder);
    snprintf(moved, sizeof moved, "%s.moved", plugin);
    const DWORD exitCode = RunChecker("SampleMove.vqx", "--only leaks,left-behind");
    const BOOL wasMoved = MoveFileA(moved, plugin);
    CHECK(wasMoved);
    CHECK_EQ(1, exitCode);
    static const char* const Ran[] = {"leaks", "left-behind", NULL};
    static const char* const Failing[] = {"leaks", "left-behind", NULL};
    static const char* const Finding[] = {
        "the module loaded in leaks and no longer loads: its file was moved, renamed or replaced "
        "while the checker ran (the module does not load: ",
        NULL};
    CheckResults(Failing, Finding, NULL, Ran);
    CHECK(strstr(output, ", 2 failed, 0 not applicable") != NULL);
}

// Without a settings path a plug-in writes nothing beside the host's
// executable either. A run of its own: the plug-in must lie in another
// folder than the host, which every other run has it share.
TEST(NothingIsWrittenBesideTheHost) {
    char folder[MAX_PATH];
    ProgramFolder(folder);
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    char source[MAX_PATH];
    char plugin[MAX_PATH];
    snprintf(source, sizeof source, "%s\\SampleExeIni.vqx", folder);
    snprintf(plugin, sizeof plugin, "%s\\SampleExeIni.vqx", scratch);
    CHECK(CopyFileA(source, plugin, FALSE));
    char command[3 * MAX_PATH];
    snprintf(command, sizeof command,
             "\"%s\\padhost.exe\" --check \"%s\" --only settings-empty-path,life-1-pad", folder,
             plugin);
    const DWORD exitCode = RunProgram(command, folder, output, sizeof output);
    printf("%s", output);
    char written[MAX_PATH];
    snprintf(written, sizeof written, "%s\\SampleExeIni.ini", folder);
    const BOOL wasWritten = DeleteFileA(written);
    DeleteFileA(plugin);
    RemoveDirectoryA(scratch);
    CHECK(wasWritten);
    CHECK_EQ(1, exitCode);
    char line[4096];
    FindCheckLine("settings-empty-path", line, sizeof line);
    CHECK(StartsWith(line, "failed "));
    CHECK(strstr(line, "\\SampleExeIni.ini was created") != NULL);
    FindCheckLine("life-1-pad", line, sizeof line);
    CHECK(StartsWith(line, "passed "));
}

// A scratch folder goes with whatever the plug-in left in it, also a name
// that ends in a dot.
TEST(ScratchFoldersGoWithEveryName) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const int before = CountFiles(temp, "padcheck-*");
    CHECK_EQ(0, RunChecker("SampleDot.vqx", "--only life-0-pads,life-1-pad"));
    CHECK_EQ(before, CountFiles(temp, "padcheck-*"));
}

// A profile whose name the ANSI code page cannot write (Müller under code
// page 932): the temporary folder's ANSI name is a best fit that does not
// exist, so the checker makes its folders by their UTF-16 names and hands
// them on by names the code page writes. Where it cannot make one at all,
// that is the checker's own failure (exit 2), blamed on no plug-in.
TEST(ScratchFoldersWorkForAnyProfileName) {
    char folder[MAX_PATH];
    ProgramFolder(folder);
    WCHAR temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    WCHAR profile[MAX_PATH];
    WCHAR profileTemp[MAX_PATH];
    WCHAR missing[MAX_PATH];
    swprintf(profile, MAX_PATH, L"%lsM\u00FCller-%lu", temp, GetCurrentProcessId());
    swprintf(profileTemp, MAX_PATH, L"%ls\\Temp", profile);
    swprintf(missing, MAX_PATH, L"%ls\\Missing", profile);
    CHECK(CreateDirectoryW(profile, NULL));
    CHECK(CreateDirectoryW(profileTemp, NULL));
    static const char* const Names[] = {"TEMP", "TMP"};
    char saved[2][MAX_PATH];
    for (int i = 0; i < 2; ++i)
        GetEnvironmentVariableA(Names[i], saved[i], MAX_PATH);
    const struct {
        const WCHAR* temp;
        DWORD exitCode;
        const char* words;
    } Rows[] = {
        {profileTemp, 0, "passed         settings-missing-folder"},
        {missing, 2, "padhost: the checker cannot make its scratch folder "},
    };
    char command[3 * MAX_PATH];
    snprintf(command, sizeof command,
             "\"%s\\padhost.exe\" --check \"%s\\Sample.vqx\" --only "
             "load,life-1-pad,settings-missing-folder",
             folder, folder);
    for (const auto& row : Rows) {
        SetCase("TEMP %s", row.temp == missing ? "missing" : "of Müller");
        SetEnvironmentVariableW(L"TEMP", row.temp);
        SetEnvironmentVariableW(L"TMP", row.temp);
        const DWORD exitCode = RunProgram(command, folder, output, sizeof output);
        for (int i = 0; i < 2; ++i)
            SetEnvironmentVariableA(Names[i], saved[i]);
        printf("%s", output);
        CHECK_EQ(row.exitCode, exitCode);
        CHECK(strstr(output, row.words) != NULL);
        CHECK(strstr(output, "failed ") == NULL);
    }
    // Empty again: the checker removed every folder it made.
    CHECK(RemoveDirectoryW(profileTemp));
    CHECK(RemoveDirectoryW(profile));
}

// A check's process inherits its own pipes only: not a handle the checker
// itself inherited (here one of this test's, which the checker gets).
TEST(ChecksInheritOnlyTheirPipes) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE event = CreateEventA(&inherit, FALSE, FALSE, NULL);
    char value[16];
    snprintf(value, sizeof value, "%lu",
             static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(event)));
    SetEnvironmentVariableA("FW_PEEK_HANDLE", value);
    CHECK_EQ(0, RunChecker("SamplePeek.vqx", "--only life-0-pads"));
    SetEnvironmentVariableA("FW_PEEK_HANDLE", NULL);
    CloseHandle(event);
    CHECK(strstr(output, "passed         life-0-pads") != NULL);
}
