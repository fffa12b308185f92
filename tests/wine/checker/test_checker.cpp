// The plug-in checker as its users run it: padhost.exe --check, once over
// each plug-in of the table below (Framewright.vqx and the samples), every
// verdict and reason read from that one run's JSON report, and its console
// lines and Markdown rows held to say the same.
#include "checker_run.h"
#include "fw_test.h"
#include "../../../res/version.h"

#include <stdlib.h>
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

// What one check must say about a sample: its result, or results separated
// by "|" when either is right, and texts its findings hold.
struct Verdict {
    const char* checks; // one check, or several separated by commas
    const char* result;
    const char* texts[8];
};

// Which checks a sample runs.
enum Runs {
    RunWithLife, // those its verdicts name, and load and a whole life on one pad
    RunAlone,    // those its verdicts name, no other
    RunAll,      // every check
    RunListed,   // those of `only`
};

// One checker run: over which plug-in, in which TEST (and so on which
// desktop), and what it must say. A new sample is built in CMakeLists.txt
// (sample_plugin) and gets its row in Samples; a new check gets its name in
// CheckNames, a row of a sample that fails it and verdicts where the rows
// that run it say otherwise. Every check that ran and no verdict names
// passes (gui-objects may be not applicable where the system does not count
// GUI objects, and timing may warn: a duration is the machine's as much as
// the plug-in's).
struct SampleRun {
    const char* test;
    const char* plugin;
    Runs runs;
    const char* options;
    Verdict verdicts[3];
    const char* printed = NULL; // what the console and the report show the plug-in printed
    const char* only = NULL;    // for RunListed
    void (*before)() = NULL;    // what the test sets up, and checks or puts away after
    void (*after)() = NULL;
    DWORD limitMs = 120000; // only turns a hang of the run into a failure
};

// The checks that pick an item on a window, and those that begin the plug-in.
// The first half are the lives and the settings checks, the second the
// rules on what a plug-in keeps and leaves.
#define PICKING_LIVES                                                                              \
    "calling-convention,life-1-pad,life-20-pads,leaks,left-behind,no-pad-queries,closed-pad,"      \
    "destroyed-window,indexes-out-of-range,settings-empty-path,settings-missing-folder,"           \
    "settings-read-only"
#define PICKING_RULES                                                                              \
    "registry,texts-copied,settings-path-copied,settings-path-replaced,pad-queries-in-calls,"      \
    "threads,timers,windows,message-loop,pad-attributes,random-life,timing"
#define PICKING PICKING_LIVES "," PICKING_RULES
#define BEGINNING_LIVES PICKING_LIVES ",menu-records,life-0-pads"
#define BEGINNING_RULES PICKING_RULES ",options-owned"
#define BEGINNING BEGINNING_LIVES "," BEGINNING_RULES
#define SETTINGS "settings-empty-path,settings-missing-folder,settings-read-only"
// The start of every finding about the thread's state after a call.
#define KEEPS "VQXMenuCheck returns with what the Win32 API convention has it keep changed: "
// "ソフト" in code page 932: the second byte of ソ is a backslash.
#define SOFT "\x83\x5C\x83\x74\x83\x67"

static void CopyFramewrightAsSoft();
static void CheckFramewrightRun();
static void CheckNoRundll32();
static void WaitForRundll32ToEnd();
static void CountIniFiles();
static void CheckIniFilesStayed();
static void CountScratchFolders();
static void CheckScratchFoldersWent();
static void LendInheritableHandle();
static void TakeBackHandle();
static void MakeStampFile();
static void RemoveStampFile();
static void RemoveSampleFileLog();
static void RemoveSampleAppData();
static void CheckCyclesStopAtAChangedPad();
static void CheckCauseGivenOnce();
static void CheckSixFailuresShown();
static void CheckCaptionsCutBetweenCharacters();
static void CheckTextFileIsNotTimed();
static void CopyMoveAway();
static void CheckSampleMoved();
static void CopyExeIniAway();
static void CheckExeIniWritten();

static const SampleRun Samples[] = {
    // Framewright under a name whose second byte is a backslash inside a
    // double-byte character: named whole, in UTF-8 throughout.
    // What of window hooks cannot be seen is said.
    {"FramewrightGetsACleanReport",
     SOFT ".vqx",
     RunAll,
     "--seed 7",
     {{"left-behind",
       "passed",
       {"one on keyboard or mouse input only fires on input, which no check gives"}}},
     NULL,
     NULL,
     CopyFramewrightAsSoft,
     CheckFramewrightRun},
    // The sound samples: the plain one, held to --strict (a warning would
    // fail it); one whose options box has only a Close (IDCANCEL) button, and
    // one whose options are a window of its own that is no dialog box, which
    // the checker must close as a person would.
    {"SoundSamplesGetCleanReports", "Sample.vqx", RunAll, "--strict", {}},
    {"SoundSamplesGetCleanReports", "SampleCloseOnly.vqx", RunAll, "", {}},
    {"SoundSamplesGetCleanReports",
     "SampleOwnOptions.vqx",
     RunListed,
     "",
     {},
     NULL,
     "load,life-1-pad,no-pad-queries,windows,message-loop,options-owned,random-life"},

    // A faulty sample runs the checks it must fail, and load and a whole life
    // on one pad, which it must pass: the fault is found where it is and
    // blamed nowhere else. The sound samples, the same code without the
    // fault, pass every check.
    {"EachFaultGetsItsFinding",
     "SampleCdecl.vqx",
     RunWithLife,
     "",
     {{"calling-convention", "failed", {"VQXMenuCheck leaves its 4 argument bytes on the stack"}}}},
    {"EachFaultGetsItsFinding",
     "SampleOverrun.vqx",
     RunWithLife,
     "",
     {{"name-buffer", "failed", {"size 2: ", "written at or past the buffer's last byte"}}}},
    {"EachFaultGetsItsFinding",
     "SampleLongExplanation.vqx",
     RunWithLife,
     "",
     {{"explanation-buffer",
       "failed",
       {"size 2: 2 byte(s) written at or past the buffer's last byte, the first at offset 1"}}},
     NULL,
     NULL,
     NULL,
     CheckSixFailuresShown},
    // A module without VQXGetName fails exports; the check of that buffer has
    // nothing to hold it to.
    {"EachFaultGetsItsFinding",
     "SampleNoName.vqx",
     RunWithLife,
     "",
     {{"exports", "failed", {"VQXGetName is not exported"}},
      {"name-buffer", "not applicable", {"the module does not export VQXGetName"}},
      {"explanation-buffer", "passed", {}}}},
    {"EachFaultGetsItsFinding",
     "SampleLeak.vqx",
     RunWithLife,
     "",
     {{"leaks", "failed", {"heap blocks: ", "after 20 cycles (+20)"}}}},
    {"EachFaultGetsItsFinding",
     "SampleFrame.vqx",
     RunWithLife,
     "",
     {{"life-1-pad,life-20-pads,leaks,left-behind,random-life",
       "failed",
       {"after End, pad ", " has style 0x", ", the host gave 0x", " (+WS_BORDER)"}}}},
    {"EachFaultGetsItsFinding",
     "SampleLayered.vqx",
     RunWithLife,
     "",
     {{"life-1-pad,life-20-pads,leaks,left-behind,random-life",
       "failed",
       {"after End, pad ", " has extended style 0x", ", the host gave 0x", " (+WS_EX_LAYERED)"}}}},
    // A pad's title and its place are the host's: a change either way shows.
    {"EachFaultGetsItsFinding",
     "SampleTitle.vqx",
     RunWithLife,
     "",
     {{"life-1-pad,life-20-pads,leaks,left-behind,random-life",
       "failed",
       {"after End, pad ", " has the text \"~Pad\", the host gave \"Pad\""}},
      {"pad-attributes",
       "failed",
       {"after VQXMenuClick, pad ", " has another title than the host gave it"}}}},
    {"EachFaultGetsItsFinding",
     "SampleTaller.vqx",
     RunWithLife,
     "",
     {{"life-1-pad,life-20-pads,leaks,left-behind,random-life",
       "failed",
       {"after End, pad ", ") is at (", "), the host gave ("}}},
     NULL,
     NULL,
     NULL,
     CheckCyclesStopAtAChangedPad},
    {"EachFaultGetsItsFinding",
     "SampleCrash.vqx",
     RunWithLife,
     "",
     {{PICKING,
       "failed",
       {"crashed: exception 0xC0000005 (access violation, writing 0x00000000) at 0x",
        " in SampleCrash.vqx+0x", ", during VQXMenuClick"}}},
     NULL,
     NULL,
     NULL,
     CheckCauseGivenOnce},
    {"EachFaultGetsItsFinding",
     "SampleExit.vqx",
     RunWithLife,
     "",
     {{PICKING,
       "failed",
       {"ended with exit code 0x00000007 without a report, during VQXMenuClick"}}}},
    // The module entry turns on flush-to-zero and denormals-are-zero.
    {"EachFaultGetsItsFinding",
     "SampleFastMath.vqx",
     RunWithLife,
     "",
     {{"calling-convention",
       "failed",
       {"LoadLibrary returns with the thread's floating-point control changed by the module's "
        "entry point",
        "MXCSR (0x9fc0, was 0x1f80) with flush-to-zero turned on, denormals-are-zero turned on"}}}},
    {"EachFaultGetsItsFinding",
     "SampleEbp.vqx",
     RunWithLife,
     "",
     {{"calling-convention", "failed", {KEEPS "EBP"}}}},
    {"EachFaultGetsItsFinding",
     "SampleDirection.vqx",
     RunWithLife,
     "",
     {{"calling-convention", "failed", {KEEPS "the direction flag (left set)"}}}},
    {"EachFaultGetsItsFinding",
     "SampleFpu.vqx",
     RunWithLife,
     "",
     {{"calling-convention", "failed", {KEEPS "the FPU control word (0x0e7f, was 0x"}}}},
    {"EachFaultGetsItsFinding",
     "SampleMxcsr.vqx",
     RunWithLife,
     "",
     {{"calling-convention", "failed", {KEEPS "MXCSR (0x7f80, was 0x1f80)"}}}},
    {"EachFaultGetsItsFinding",
     "SampleX87.vqx",
     RunWithLife,
     "",
     {{"calling-convention", "failed", {KEEPS "the x87 register stack (left values on it)"}}}},
    {"EachFaultGetsItsFinding",
     "SampleChain.vqx",
     RunWithLife,
     "",
     {{"calling-convention", "failed", {KEEPS "the exception handler chain at fs:[0]"}}}},
    // The checker's words on the plug-in's output are the plug-in's output.
    {"EachFaultGetsItsFinding",
     "SampleWords.vqx",
     RunWithLife,
     "",
     {{BEGINNING,
       "failed",
       {"ended with exit code 0x00000000 without a report, during VQXBeginPlugin"}}},
     "the plug-in printed 9 byte(s): \"back\\nend\\n\""},
    // Both menu checks ask for indexes below the list.
    {"EachFaultGetsItsFinding",
     "SampleRecordOverrun.vqx",
     RunWithLife,
     "",
     {{"menu-records", "failed", {"VQXGetMenu(-1) wrote 1 byte(s) past its 128-byte record"}},
      {"indexes-out-of-range",
       "failed",
       {"VQXGetMenu(-1) wrote past its 128-byte record",
        "VQXGetMenu(-2147483648) wrote past its 128-byte record"}}}},
    // Each crashes only on what its check does to it: no pad open, a marked
    // pad closed before End.
    {"EachFaultGetsItsFinding",
     "SampleNoPads.vqx",
     RunWithLife,
     "",
     {{"life-0-pads",
       "failed",
       {"crashed: exception 0xC0000005 (access violation, writing 0x00000000) at 0x",
        " in SampleNoPads.vqx+0x", ", during VQXMenuCheck"}}}},
    {"EachFaultGetsItsFinding",
     "SampleClosedPad.vqx",
     RunWithLife,
     "",
     {{"closed-pad",
       "failed",
       {"crashed: exception 0xC0000005 (access violation, writing 0x00000000) at 0x",
        " in SampleClosedPad.vqx+0x", ", during VQXEndPlugin"}}}},
    // The life counts no more than 64 items; the menu check says why.
    {"EachFaultGetsItsFinding",
     "SampleEndless.vqx",
     RunWithLife,
     "",
     {{"menu-records",
       "failed",
       {"VQXGetMenu still answers 1 at index 64",
        "VQXGetMenu(1000) answers 1 after the list ended at index 64"}},
      {"life-1-pad", "passed", {"1 pad(s), 64 item(s), 64 pick(s)"}}}},

    // What a plug-in leaves behind in the process: a pad subclassed for good,
    // a stack it overflowed, threads, processes, windows and handles after
    // FreeLibrary, a damaged heap, files written beside the settings path, a
    // caption with an escape sequence.
    {"EachLeftoverGetsItsFinding",
     "SampleSubclass.vqx",
     RunWithLife,
     "",
     {{"life-1-pad,life-20-pads,leaks,left-behind",
       "failed",
       {"after End, pad ", " has the window procedure (GWLP_WNDPROC) 0x", " (SampleSubclass.vqx+0x",
        ", the host gave 0x"}}}},
    {"EachLeftoverGetsItsFinding",
     "SampleRecursion.vqx",
     RunWithLife,
     "",
     {{PICKING,
       "failed",
       {"crashed: exception 0xC00000FD (stack overflow) at 0x", " in SampleRecursion.vqx+0x",
        ", during VQXMenuClick"}}}},
    {"EachLeftoverGetsItsFinding",
     "SampleThread.vqx",
     RunWithLife,
     "",
     {{"leaks,left-behind",
       "failed",
       {"thread(s) still run after FreeLibrary, the first (thread ",
        ") started at the unloaded SampleThread.vqx+0x"}},
      // The rule: nothing of the plug-in's own outlives End.
      {"threads",
       "failed",
       {"1 thread(s) more running after VQXEndPlugin returned than before the plug-in was loaded "
        "(the first, thread ",
        ", started at SampleThread.vqx+0x", "): a thread of the plug-in's outlives its life"}}}},
    {"EachLeftoverGetsItsFinding",
     "SampleChild.vqx",
     RunWithLife,
     "",
     {{"leaks,left-behind",
       "failed",
       {"a process the plug-in started still runs after ", "padhost.exe); the checker ended it"}}}},
    {"EachLeftoverGetsItsFinding",
     "SampleWindow.vqx",
     RunWithLife,
     "",
     {{"leaks,left-behind",
       "failed",
       {"window(s) still there after FreeLibrary, the first (window 0x",
        ") of class \"SampleHidden\" with its procedure in the unloaded SampleWindow.vqx+0x"}},
      {"windows",
       "failed",
       {"a window of class \"SampleHidden\" (0x",
        ", hidden) is there after VQXEndPlugin returned; a window of the plug-in's outlives its "
        "life"}}}},
    {"EachLeftoverGetsItsFinding",
     "SampleHandles.vqx",
     RunWithLife,
     "",
     {{"leaks,left-behind",
       "failed",
       {"kernel handles: ", "; after FreeLibrary no one can close them"}}}},
    {"EachLeftoverGetsItsFinding",
     "SampleHeap.vqx",
     RunWithLife,
     "",
     {{BEGINNING,
       "failed",
       {"the process heap is damaged after VQXBeginPlugin (HeapValidate fails on it)"}}}},
    // The log the checker names is left to its owner: the test removes it.
    {"EachLeftoverGetsItsFinding",
     "SampleFile.vqx",
     RunWithLife,
     "",
     {{SETTINGS, "failed", {"\\Temp\\SampleFile.log was "}}},
     NULL,
     NULL,
     NULL,
     RemoveSampleFileLog},
    {"EachLeftoverGetsItsFinding",
     "SampleAppData.vqx",
     RunWithLife,
     "",
     {{SETTINGS, "failed", {"\\AppData\\Roaming\\SampleAppData.txt was "}}},
     NULL,
     NULL,
     NULL,
     RemoveSampleAppData},
    {"EachLeftoverGetsItsFinding",
     "SampleWinIni.vqx",
     RunWithLife,
     "",
     {{"settings-empty-path", "failed", {"\\windows\\win.ini was written"}},
      {"settings-missing-folder,settings-read-only", "passed", {}}}},
    // A file that keeps its size and its time: only its bytes tell.
    {"EachLeftoverGetsItsFinding",
     "SampleStamp.vqx",
     RunWithLife,
     "",
     {{SETTINGS, "failed", {"\\Temp\\SampleStamp.txt was written"}}},
     NULL,
     NULL,
     MakeStampFile,
     RemoveStampFile},
    {"EachLeftoverGetsItsFinding",
     "SampleUnprotect.vqx",
     RunWithLife,
     "",
     {{"settings-read-only", "failed", {"\\read-only.ini lost its read-only attribute"}},
      {"settings-empty-path,settings-missing-folder", "passed", {}}}},
    {"EachLeftoverGetsItsFinding",
     "SampleEscape.vqx",
     RunWithLife,
     "",
     {{"menu-records",
       "failed",
       {"VQXGetMenu(0): the caption holds the control character 0x1B at byte 6"}}}},
    // What a host reads of the whole process, changed in Begin and not given back.
    {"EachLeftoverGetsItsFinding",
     "SampleProcessWide.vqx",
     RunWithLife,
     "",
     {{"left-behind",
       "failed",
       {"after FreeLibrary, the thread locale is 0x0407 (was 0x",
        "the C runtime's locale is \"German_Germany.1252\" (was \"",
        "the C runtime's multibyte code page is 1252 (was ", "the error mode is 0x0000 (was 0x",
        "the unhandled-exception filter is the unloaded SampleProcessWide.vqx+0x",
        "the window class \"SampleLeftClass\" the plug-in registered is still registered after "
        "FreeLibrary"}}}},
    // Pointed at NUL by the module entry: named at the load, and after FreeLibrary.
    {"EachLeftoverGetsItsFinding",
     "SampleStdout.vqx",
     RunWithLife,
     "",
     {{"load,left-behind", "failed", {"the standard output handle is 0x", " before the load): "}}}},
    {"EachLeftoverGetsItsFinding",
     "SampleHook.vqx",
     RunWithLife,
     "",
     {{"left-behind",
       "failed",
       {"the module is loaded again after FreeLibrary, though the host did not load it: a window "
        "hook it left installed brought it back"}}}},
    // Ended by the module's unloading, so FreeLibrary leaves nothing: End left it running.
    {"EachLeftoverGetsItsFinding",
     "SampleProcessLeft.vqx",
     RunWithLife,
     "",
     {{"left-behind",
       "failed",
       {"a process the plug-in started still runs after VQXEndPlugin (process ",
        "rundll32.exe); the checker ended it"}}}},
    // Only the host without pad queries shows the call through a null pointer.
    {"EachLeftoverGetsItsFinding",
     "SampleQueryUnchecked.vqx",
     RunWithLife,
     "",
     {{"no-pad-queries",
       "failed",
       {"crashed: exception 0xC0000005 (access violation, executing 0x00000000)",
        ", during VQXBeginPlugin"}}}},
    {"EachLeftoverGetsItsFinding",
     "SampleGoneWindow.vqx",
     RunWithLife,
     "",
     {{"destroyed-window",
       "failed",
       {"crashed: exception 0xC0000005 (access violation, writing 0x00000000) at 0x",
        " in SampleGoneWindow.vqx+0x", ", during VQXMenuClick"}}}},

    // A fault of the interface's rules on what a plug-in copies, asks and
    // keeps in the host's process, each found by its own check alone.
    {"EachInterfaceFaultGetsItsFinding",
     "SampleLateText.vqx",
     RunAlone,
     "",
     {{"texts-copied",
       "failed",
       {"the buffer the host passed to VQXGetName was written again during VQXBeginPlugin"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleKeepPath.vqx",
     RunAlone,
     "",
     {{"settings-path-copied",
       "failed",
       {"\\paths\\decoy.ini: the host had written that path over its buffer"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SamplePathTail.vqx",
     RunAlone,
     "",
     {{"settings-path-replaced",
       "failed",
       {"\\paths\\b.inig-first-settings-path.ini: no path the host gave"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleLoadQuery.vqx",
     RunAlone,
     "",
     {{"pad-queries-in-calls",
       "failed",
       {"VQAGetPadCount was called while the module was being loaded"}}}},
    // Habits, held only at their level (HabitsPassAtTheRulesLevel passes them by default).
    {"EachInterfaceFaultGetsItsFinding",
     "SampleBusyThread.vqx",
     RunAlone,
     "--habits",
     {{"threads",
       "failed",
       {"habit: 1 thread(s) more running after VQXBeginPlugin returned than before the plug-in "
        "was loaded (the first, thread ",
        ", started at SampleBusyThread.vqx+0x"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleTimer.vqx",
     RunAlone,
     "--habits",
     {{"timers",
       "failed",
       {"habit: a WM_TIMER (timer ",
        "arrived after VQXBeginPlugin returned: the plug-in set a timer"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleOwnWindow.vqx",
     RunAlone,
     "--habits",
     {{"windows",
       "failed",
       {"habit: a window of class \"Static\" (0x",
        ", hidden) is there after VQXBeginPlugin returned"}}}},
    // The rules: nothing of the plug-in's own outlives End, no query off the
    // host's thread (a thread the plug-in ends by End is a habit only).
    {"EachInterfaceFaultGetsItsFinding",
     "SampleTimerLeft.vqx",
     RunAlone,
     "",
     {{"timers",
       "failed",
       {"arrived after VQXEndPlugin returned: a timer of the plug-in's outlives its life"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleQueryThread.vqx",
     RunAlone,
     "",
     {{"pad-queries-in-calls",
       "failed",
       {"VQAGetPadCount was called on thread ", ", not on the host's thread "}},
      {"threads", "passed", {"habit: ", "--habits holds a plug-in to none"}}}},
    // What the host lends: the path buffer, the settings file, the menu record, the heap.
    {"EachInterfaceFaultGetsItsFinding",
     "SamplePathWrite.vqx",
     RunAlone,
     "",
     {{"settings-path-copied",
       "failed",
       {"VQXSetInitFile wrote into the settings path the host passed (\"",
        "\" became \"X:", "the buffer is the host's, lent only to be read and copied"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SamplePathRead.vqx",
     RunAlone,
     "",
     {{"settings-path-copied",
       "failed",
       {"crashed: exception 0xC0000005 (access violation, reading 0x",
        ", just past the end of the settings path) at 0x", ", during VQXSetInitFile"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleIniFolder.vqx",
     RunAlone,
     "",
     {{"settings-path-copied",
       "failed",
       {"after VQXEndPlugin the settings path ",
        "\\paths\\given.ini is a folder: the plug-in replaced the settings file the host named "
        "with a folder"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleMenuRead.vqx",
     RunAlone,
     "",
     {{"life-1-pad",
       "failed",
       {"crashed: exception 0xC0000005 (access violation, reading 0x",
        ", just past the end of the 128-byte menu record) at 0x", " in SampleMenuRead.vqx+0x",
        ", during VQXGetMenu"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleDoubleFree.vqx",
     RunAlone,
     "",
     {{"life-0-pads",
       "failed",
       {"HeapFree was given a block of the process heap that is not allocated (freed before, or "
        "never taken), during VQXEndPlugin"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SamplePump.vqx",
     RunAlone,
     "",
     {{"message-loop",
       "failed",
       {"VQXMenuClick dispatched a message the host had posted to a window of its own"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleSubclassUntilEnd.vqx",
     RunAlone,
     "",
     {{"pad-attributes",
       "failed",
       {"after VQXBeginPlugin, pad ", ") has another window procedure than the host gave it"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleUnowned.vqx",
     RunAlone,
     "",
     {{"options-owned",
       "failed",
       {"the options window (class \"#32770\") is owned by 0x00000000, not by the window the "
        "host passed (0x"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleModeless.vqx",
     RunAlone,
     "",
     {{"options-owned",
       "failed",
       {"the window the host passed stays enabled while the options window (class "
        "\"SampleOptions\") is shown: it is not modal"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleCheckAny.vqx",
     RunAlone,
     "",
     {{"indexes-out-of-range",
       "failed",
       {"VQXMenuCheck(-1) answered 1 for an index that names no item"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleUnderrun.vqx",
     RunAlone,
     "",
     {{"texts-copied",
       "failed",
       {"VQXGetName(512) wrote in front of the buffer the host passed"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleRegistry.vqx",
     RunAlone,
     "",
     {{"registry",
       "failed",
       {"a key or value under HKEY_CURRENT_USER was written during two lives"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleCaptionPick.vqx",
     RunAlone,
     "",
     {{"indexes-out-of-range",
       "failed",
       {"VQXMenuClick(0) answered 1 for an index that names no item"}}}},
    {"EachInterfaceFaultGetsItsFinding",
     "SampleForget.vqx",
     RunAlone,
     "",
     {{"random-life",
       "failed",
       {"seed 1, step 25 (end, begin), after End, pad ", " (+WS_BORDER)"}}}},

    // Every check that begins the plug-in waits out its time limit: the one
    // sample is run twice, each half of the checks on a desktop of its own,
    // so the two waits run side by side.
    {"HangGetsItsFindingInTheLives",
     "SampleHang.vqx",
     RunWithLife,
     "--call-timeout 2000",
     {{BEGINNING_LIVES, "failed", {"hung: VQXBeginPlugin did not return within 2000 ms"}}}},
    {"HangGetsItsFindingInTheRules",
     "SampleHang.vqx",
     RunWithLife,
     "--call-timeout 2000",
     {{BEGINNING_RULES ",life-1-pad",
       "failed",
       {"hung: VQXBeginPlugin did not return within 2000 ms"}}}},

    // Begin takes 1.8 s, within the 5 s call limit: the 22 lives of leaks
    // spend some 40 s in the plug-in, time the check's own limits do not
    // count, and the check passes.
    {"SlowBeginKeepsTheLimits",
     "SampleSlowBegin.vqx",
     RunAlone,
     "",
     {{"leaks", "passed", {}}},
     NULL,
     NULL,
     NULL,
     NULL,
     900000},
    // The slow sample's End takes about a second, and up to four on a busy
    // machine: a call limit it keeps everywhere. However slow its End, a
    // plug-in that does no harm gets no failure: the timing line is there,
    // and passed or warned as the machine's time decides.
    {"SlowEndIsNeverAFailure",
     "SampleSlow.vqx",
     RunAlone,
     "--call-timeout 30000",
     {{"timing", "passed|warning", {"the host's own restyling of the pads"}}}},
    // --strict fails on a warning as on a failure. A second run of the slow
    // sample, as one run's exit code answers for --strict or for its absence,
    // not for both: whether it is warned is the machine's to say, and the
    // exit code must follow it.
    {"StrictFailsOnWarnings",
     "SampleSlow.vqx",
     RunAlone,
     "--call-timeout 30000 --strict",
     {{"timing", "passed|warning", {"the host's own restyling of the pads"}}}},

    // A thread, a timer and a window of the plug-in's own that End ends are
    // allowed by the interface: at the default level each check passes and
    // names the habit it saw. Second runs of these samples, as the level is
    // the whole run's: the rows above hold them at --habits.
    {"HabitsPassAtTheRulesLevel",
     "SampleBusyThread.vqx",
     RunAlone,
     "",
     {{"threads", "passed", {"habit: ", "--habits holds a plug-in to none"}}}},
    {"HabitsPassAtTheRulesLevel",
     "SampleTimer.vqx",
     RunAlone,
     "",
     {{"timers", "passed", {"habit: ", "--habits holds a plug-in to none"}}}},
    {"HabitsPassAtTheRulesLevel",
     "SampleOwnWindow.vqx",
     RunAlone,
     "",
     {{"windows", "passed", {"habit: ", "--habits holds a plug-in to none"}}}},
    // A plug-in whose file is moved away once it has loaded (the sample moves
    // its file at every End): every later load that fails is a failure named
    // for it, in the check where it loaded (the second cycle of leaks) and in
    // every later check, and the run fails; the file is put back.
    {"ModuleThatStopsLoadingFailsTheRun",
     "SampleMove.vqx",
     RunAlone,
     "",
     {{"leaks,left-behind",
       "failed",
       {"the module loaded in leaks and no longer loads: its file was moved, renamed or replaced "
        "while the checker ran (the module does not load: "}}},
     NULL,
     NULL,
     CopyMoveAway,
     CheckSampleMoved},
    // Without a settings path a plug-in writes nothing beside the host's
    // executable either: the plug-in and the host lie in folders of their
    // own, apart from each other, as in every other row they are not.
    {"NothingIsWrittenBesideTheHost",
     "SampleExeIni.vqx",
     RunListed,
     "",
     {{"settings-empty-path", "failed", {"\\SampleExeIni.ini was created"}}},
     NULL,
     "life-1-pad,settings-empty-path",
     CopyExeIniAway,
     CheckExeIniWritten},
    // Arithmetic leaves MXCSR's exception flags set (1/3 is inexact): status
    // the convention lets a callee leave, no fault.
    {"ArithmeticKeepsTheConvention",
     "SampleDivide.vqx",
     RunAlone,
     "",
     {{"calling-convention", "passed", {}}}},
    // Seven records where a host shows five, of long Japanese captions: a
    // warning names the two never shown; listed, the captions run past a
    // finding's 600 bytes and are cut between characters, so the console and
    // both reports are UTF-8 and the JSON holds the captions themselves (not
    // their bytes read in another code page); the "|" of one is escaped in
    // its Markdown table cell. What the plug-in prints in code page 932 is
    // cut between characters too.
    {"LongJapaneseCaptionsAreCutBetweenCharacters",
     "SampleManyRecords.vqx",
     RunAlone,
     "",
     {{"menu-records",
       "warning",
       {"VQXGetMenu offers 7 records, but a host asks for 5 at most (the group caption and 4 "
        "items): records 5 to 6 are never shown"}}},
     NULL,
     NULL,
     NULL,
     CheckCaptionsCutBetweenCharacters},
    // In a Wine prefix as a user has it (no Managed=N), closing each of the 20
    // pads waits some 2 s on the system: the checker's own work, which must
    // not count against the plug-in. A text file named .vqx cannot be timed:
    // not applicable, with the reason, before any pad opens. (A second run of
    // the sound sample: the state of the prefix is what is tested.)
    {"VerdictsHoldInAUsersWinePrefix",
     "Sample.vqx",
     RunAlone,
     "",
     {{"timing", "passed|warning", {}}},
     NULL,
     NULL,
     NULL,
     CheckTextFileIsNotTimed,
     900000},
    // A plug-in that does not load is told why in words for its author,
    // beside the system's own text.
    {"LoadFailuresAreSaidInWords",
     "SampleRefuse.vqx",
     RunAlone,
     "",
     {{"load",
       "failed",
       {"its DllMain answered FALSE when it was loaded", "; the system says: "}}}},
    {"LoadFailuresAreSaidInWords",
     "SampleAttach.vqx",
     RunAlone,
     "",
     {{"load",
       "failed",
       {"it crashed in its DllMain while it was loaded", "; the system says: "}}}},
    {"LoadFailuresAreSaidInWords",
     "SampleImport.vqx",
     RunAlone,
     "",
     {{"load",
       "failed",
       {"it needs FwAbsent.dll, which is not beside it nor on the system's path",
        "; the system says: "}}}},

    // A process the plug-in starts ends with its check's process.
    {"ProcessesThePluginStartsEndWithItsCheck",
     "SampleSpawn.vqx",
     RunListed,
     "",
     {},
     NULL,
     "life-1-pad",
     CheckNoRundll32,
     WaitForRundll32ToEnd},
    // A plug-in that moves the working folder while it loads is named for it
    // (at the load and after FreeLibrary), and does not move the checker's
    // own files: none lands beside the plug-in, and the checks that write
    // settings files pass.
    {"CheckerFilesStayInTheScratchFolder",
     "SampleChdir.vqx",
     RunListed,
     "",
     {{"load",
       "failed",
       {"after LoadLibrary, the working folder is \"",
        ": the module entry changed it for the whole process", "\" (was \""}},
      {"left-behind", "failed", {"the working folder is \"", "\" (was \""}}},
     NULL,
     "load,calling-convention,life-1-pad,leaks,left-behind,settings-missing-folder",
     CountIniFiles,
     CheckIniFilesStayed},
    // A scratch folder goes with whatever the plug-in left in it, also a name
    // that ends in a dot.
    {"ScratchFoldersGoWithEveryName",
     "SampleDot.vqx",
     RunListed,
     "",
     {},
     NULL,
     "life-0-pads,life-1-pad",
     CountScratchFolders,
     CheckScratchFoldersWent},
    // A check's process inherits its own pipes only: not a handle the checker
    // itself inherited (here one of this test's, which the checker gets; the
    // sample's VQXMenuCheck answers 2 if it reached the plug-in).
    {"ChecksInheritOnlyTheirPipes",
     "SamplePeek.vqx",
     RunListed,
     "",
     {},
     NULL,
     "life-0-pads",
     LendInheritableHandle,
     TakeBackHandle},
};

static bool StartsWith(const char* text, const char* prefix) {
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

// `name` is one of the comma-separated names of `list`.
static bool Listed(const char* list, const char* name) {
    const size_t length = strlen(name);
    for (const char* at = list; at != NULL && *at != '\0';) {
        const char* end = strchr(at, ',');
        const size_t itemLength = end != NULL ? static_cast<size_t>(end - at) : strlen(at);
        if (itemLength == length && strncmp(at, name, length) == 0)
            return true;
        at = end != NULL ? end + 1 : NULL;
    }
    return false;
}

static const Verdict* VerdictFor(const SampleRun& row, const char* name) {
    for (const Verdict& verdict : row.verdicts) {
        if (verdict.checks != NULL && Listed(verdict.checks, name))
            return &verdict;
    }
    return NULL;
}

static bool RunsCheck(const SampleRun& row, const char* name) {
    switch (row.runs) {
    case RunAll:
        return true;
    case RunListed:
        return Listed(row.only, name);
    case RunWithLife:
        if (strcmp(name, "load") == 0 || strcmp(name, "life-1-pad") == 0)
            return true;
        return VerdictFor(row, name) != NULL;
    default:
        return VerdictFor(row, name) != NULL;
    }
}

// The result a check must have when no verdict names it.
static const char* SoundResult(const char* name) {
    if (strcmp(name, "gui-objects") == 0)
        return "passed|not applicable";
    if (strcmp(name, "timing") == 0)
        return "passed|warning";
    return "passed";
}

// `result` is one of the "|"-separated results of `allowed`.
static bool OneOf(const char* allowed, const char* result) {
    const size_t length = strlen(result);
    for (const char* at = allowed; at != NULL;) {
        const char* end = strchr(at, '|');
        const size_t itemLength = end != NULL ? static_cast<size_t>(end - at) : strlen(at);
        if (itemLength == length && strncmp(at, result, length) == 0)
            return true;
        at = end != NULL ? end + 1 : NULL;
    }
    return false;
}

// No control character of a plug-in's reaches the console or the report as it is.
static bool Neutral(const char* text) {
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
        if ((*c < 0x20 && *c != '\n' && *c != '\r' && *c != '\t') || *c == 0x7F)
            return false;
    }
    return true;
}

// One of the findings of check `index` in the JSON report holds `text`.
static bool FindingHolds(int index, const char* text) {
    for (int f = 0;; ++f) {
        char path[64];
        snprintf(path, sizeof path, "checks[%d].findings[%d].text", index, f);
        const JsonValue* finding = JsonAt(checkerRun.json, path);
        if (finding == NULL)
            return false;
        if (strstr(finding->text, text) != NULL)
            return true;
    }
}

// Field `field` of finding `f` of check `index` in the JSON report, or NULL.
static const char* FindingAt(int index, int f, const char* field) {
    char path[64];
    snprintf(path, sizeof path, "checks[%d].findings[%d].%s", index, f, field);
    const JsonValue* value = JsonAt(checkerRun.json, path);
    return value != NULL ? value->text : NULL;
}

// The name of the first check before `index` whose row shows a finding of
// this kind in these words (a finding that explains its result), or NULL.
static const char* ShownEarlier(int index, const char* kind, const char* text) {
    for (int earlier = 0; earlier < index; ++earlier) {
        char path[64];
        snprintf(path, sizeof path, "checks[%d].result", earlier);
        const char* result = JsonText(path);
        const bool explains = strcmp(result, "failed") == 0 ? strcmp(kind, "fail") == 0
                              : strcmp(result, "not applicable") == 0
                                  ? strcmp(kind, "not applicable") == 0
                                  : strcmp(kind, "warning") == 0 || strcmp(kind, "info") == 0;
        if (!explains)
            continue;
        for (int f = 0;; ++f) {
            const char* earlierKind = FindingAt(earlier, f, "kind");
            if (earlierKind == NULL)
                break;
            if (strcmp(earlierKind, kind) == 0 &&
                strcmp(FindingAt(earlier, f, "text"), text) == 0) {
                snprintf(path, sizeof path, "checks[%d].name", earlier);
                return JsonText(path);
            }
        }
    }
    return NULL;
}

// How many findings of this kind check `index` of the JSON report holds.
static int CountFindingsOfKind(int index, const char* kind) {
    int count = 0;
    for (int f = 0;; ++f) {
        const char* found = FindingAt(index, f, "kind");
        if (found == NULL)
            return count;
        count += strcmp(found, kind) == 0 ? 1 : 0;
    }
}

// A Markdown table cell as the report writes it: a vertical bar escaped.
static void TableCell(const char* text, char* cell, size_t size) {
    size_t used = 0;
    for (const char* c = text; *c != '\0' && used + 3 < size; ++c) {
        if (*c == '|')
            cell[used++] = '\\';
        cell[used++] = *c;
    }
    cell[used] = '\0';
}

struct Tally {
    int passed; // warnings included, as the summary counts them
    int warnings;
    int failed;
    int notApplicable;
};

// The console line and the report's row of check `index` of the JSON report
// say what the JSON report says: result, what the check holds the plug-in
// to, and the findings' text (the info lines of a check that passed too).
static void CheckLineAndRow(int index, const char* name, const char* result) {
    char path[64];
    snprintf(path, sizeof path, "checks[%d].text", index);
    const char* text = JsonText(path);
    // The reader keeps 1023 bytes of a value: a longer text is compared as far as it goes.
    const bool whole = strlen(text) < sizeof(JsonValue::text) - 1;
    static char expected[4096];
    snprintf(expected, sizeof expected, "%-14s %-23s %s%s", result, name, text, whole ? " (" : "");
    char line[8192];
    FindCheckLine(name, line, sizeof line);
    CHECK(StartsWith(line, expected));
    if (!StartsWith(line, expected))
        printf("    expected the line to start \"%s\"\n", expected);
    snprintf(path, sizeof path, "checks[%d].holds", index);
    static char holds[2048];
    static char cell[4096];
    TableCell(JsonText(path), holds, sizeof holds);
    TableCell(text, cell, sizeof cell);
    snprintf(expected, sizeof expected, "\n| `%s` | %s | %s | %s%s", name, result, holds, cell,
             whole ? " | " : "");
    // A finding an earlier check's row shows is referred to, not repeated:
    // the cell is then built finding by finding (a crash's address can match
    // an earlier check's in one run and not in the next).
    static char referred[4096];
    const int cellStart =
        snprintf(referred, sizeof referred, "\n| `%s` | %s | %s | ", name, result, holds);
    bool anyReferred = false;
    const char* explaining = strcmp(result, "failed") == 0           ? "fail"
                             : strcmp(result, "not applicable") == 0 ? "not applicable"
                                                                     : NULL;
    // A failed row shows six failures at most and counts the rest.
    const bool failed = explaining != NULL && strcmp(explaining, "fail") == 0;
    int shown = 0;
    for (int f = 0; text[0] != '\0' && !(failed && shown == 6); ++f) {
        const char* kind = FindingAt(index, f, "kind");
        if (kind == NULL)
            break;
        if (explaining != NULL ? strcmp(kind, explaining) != 0
                               : strcmp(kind, "warning") != 0 && strcmp(kind, "info") != 0)
            continue;
        const char* findingText = FindingAt(index, f, "text");
        const char* earlierName = ShownEarlier(index, kind, findingText);
        char part[2048];
        if (earlierName != NULL) {
            anyReferred = true;
            snprintf(part, sizeof part, "the same as `%s`", earlierName);
            if (strstr(referred + cellStart, part) != NULL)
                continue;
        } else {
            TableCell(findingText, part, sizeof part);
        }
        const size_t used = strlen(referred);
        snprintf(referred + used, sizeof referred - used, "%s%s",
                 used > static_cast<size_t>(cellStart) ? "; " : "", part);
        ++shown;
    }
    const char* row = strstr(checkerRun.report, anyReferred ? referred : expected);
    CHECK(row != NULL);
    // The row ends with the check's time in tenths of a second: "| 0.3 s |".
    if (row != NULL && whole) {
        static char line[8192];
        lstrcpynA(line, row + 1, sizeof line);
        char* lineEnd = strchr(line, '\n');
        if (lineEnd != NULL)
            *lineEnd = '\0';
        char* last = strrchr(line, '|');
        if (last != NULL)
            *last = '\0';
        const char* cell = strrchr(line, '|');
        char digits[16] = "";
        char unit[8] = "";
        CHECK(cell != NULL && sscanf(cell, "| %15[0-9.] %7s", digits, unit) == 2);
        const char* point = strchr(digits, '.');
        CHECK(point != NULL && point > digits && strlen(point) == 2 && strcmp(unit, "s") == 0);
    }
    if (anyReferred && strstr(checkerRun.report, referred) == NULL)
        printf("    expected the report to hold \"%s\"\n", referred + 1);
}

// Everything one run says about one check: its result and reasons in the
// JSON report, and the same on the console and in the report.
static void CheckOneVerdict(const SampleRun& row, int index, const char* name, Tally* tally) {
    SetCase("%s %s", row.plugin, name);
    char path[64];
    snprintf(path, sizeof path, "checks[%d].name", index);
    CHECK_TEXT(name, JsonText(path));
    snprintf(path, sizeof path, "checks[%d].result", index);
    const char* result = JsonText(path);
    const Verdict* verdict = VerdictFor(row, name);
    const char* allowed = verdict != NULL ? verdict->result : SoundResult(name);
    CHECK(OneOf(allowed, result));
    if (!OneOf(allowed, result))
        printf("    expected %s, got %s\n", allowed, result);
    snprintf(path, sizeof path, "checks[%d].seconds", index);
    CHECK(JsonAt(checkerRun.json, path) != NULL && !JsonAt(checkerRun.json, path)->isString);
    char line[8192];
    FindCheckLine(name, line, sizeof line);
    for (int t = 0; verdict != NULL && t < 8 && verdict->texts[t] != NULL; ++t) {
        CHECK(FindingHolds(index, verdict->texts[t]));
        CHECK(strstr(line, verdict->texts[t]) != NULL);
        CHECK(strstr(checkerRun.report, verdict->texts[t]) != NULL);
    }
    // The findings of the kind that explains the result are there: a check
    // fails on a failure alone, and one not applicable or warned says why.
    CHECK_EQ(strcmp(result, "failed") == 0, CountFindingsOfKind(index, "fail") > 0);
    if (strcmp(result, "not applicable") == 0 || strcmp(result, "passed") == 0)
        CHECK_EQ(strcmp(result, "not applicable") == 0,
                 CountFindingsOfKind(index, "not applicable") > 0);
    if (strcmp(result, "warning") == 0 || strcmp(result, "passed") == 0)
        CHECK_EQ(strcmp(result, "warning") == 0, CountFindingsOfKind(index, "warning") > 0);
    CheckLineAndRow(index, name, result);
    if (strcmp(result, "failed") == 0)
        ++tally->failed;
    else if (strcmp(result, "not applicable") == 0)
        ++tally->notApplicable;
    else
        ++tally->passed;
    if (strcmp(result, "warning") == 0)
        ++tally->warnings;
}

static const char* FileName(const char* path) {
    const char* slash = strrchr(path, '\\');
    return slash != NULL ? slash + 1 : path;
}

// What the next run checks and where its Markdown report goes: the row's
// plug-in beside this program, unless the row's set-up puts it elsewhere.
static char runPath[MAX_PATH];
static const char* reportName;
static const char* hostFolder;

// Runs the checker once over the row's plug-in and holds all it said to the row.
static void CheckSample(const SampleRun& row) {
    SetCase("%s", row.plugin);
    lstrcpynA(runPath, row.plugin, MAX_PATH);
    reportName = "report.md";
    hostFolder = ProgramFolder();
    if (row.before != NULL)
        row.before();
    static char options[2048];
    options[0] = '\0';
    if (row.runs != RunAll) {
        lstrcatA(options, "--only ");
        int listed = 0;
        for (const char* name : CheckNames) {
            if (!RunsCheck(row, name))
                continue;
            if (listed++ > 0)
                lstrcatA(options, ",");
            lstrcatA(options, name);
        }
        lstrcatA(options, " ");
    }
    lstrcatA(options, row.options);
    const DWORD exitCode = RunChecker(runPath, options, row.limitMs, reportName, hostFolder);
    SetCase("%s", row.plugin);
    CHECK(checkerRun.parsed);
    CHECK(Neutral(checkerRun.output));
    CHECK(Neutral(checkerRun.report));
    char title[MAX_PATH + 32];
    snprintf(title, sizeof title, "# Plug-in check: %s\n", FileName(row.plugin));
    if (strchr(row.plugin, '\x83') == NULL) // a name in code page 932 is read back in UTF-8
        CHECK(StartsWith(checkerRun.report, title));
    Tally tally = {};
    int index = 0;
    for (const char* name : CheckNames) {
        if (RunsCheck(row, name))
            CheckOneVerdict(row, index++, name, &tally);
    }
    SetCase("%s summary", row.plugin);
    // The report holds the checks that ran and no other.
    char path[64];
    snprintf(path, sizeof path, "checks[%d].name", index);
    CHECK(JsonAt(checkerRun.json, path) == NULL);
    CHECK_EQ(tally.passed, atoi(JsonText("summary.passed")));
    CHECK_EQ(tally.warnings, atoi(JsonText("summary.warnings")));
    CHECK_EQ(tally.failed, atoi(JsonText("summary.failed")));
    CHECK_EQ(tally.notApplicable, atoi(JsonText("summary.notApplicable")));
    char summary[160];
    snprintf(summary, sizeof summary, "%d passed (%d with a warning), %d failed, %d not applicable",
             tally.passed, tally.warnings, tally.failed, tally.notApplicable);
    char line[200];
    snprintf(line, sizeof line, "\nsummary: %s", summary);
    CHECK(strstr(checkerRun.output, line) != NULL);
    snprintf(line, sizeof line, "\n**Summary:** %s.\n", summary);
    CHECK(strstr(checkerRun.report, line) != NULL);
    const bool strict = strstr(row.options, "--strict") != NULL;
    CHECK_TEXT(strict ? "true" : "false", JsonText("strict"));
    // The level the run held the plug-in to is named in all three.
    const bool habits = strstr(row.options, "--habits") != NULL;
    CHECK_TEXT(habits ? "habits" : "rules", JsonText("level"));
    CHECK(strstr(checkerRun.output, habits
                                        ? "\nlevel: the interface's rules and habits (--habits)\r"
                                        : "\nlevel: the interface's rules\r") != NULL);
    CHECK(strstr(checkerRun.report, habits
                                        ? "\nLevel: the interface's rules and habits (--habits).\n"
                                        : "\nLevel: the interface's rules.\n") != NULL);
    const bool fails = tally.failed > 0 || (strict && tally.warnings > 0);
    CHECK_EQ(fails ? 1 : 0, exitCode);
    if (row.printed != NULL) {
        CHECK(strstr(checkerRun.output, row.printed) != NULL);
        CHECK(strstr(checkerRun.report, row.printed) != NULL);
    }
    if (row.after != NULL)
        row.after();
}

// The rows of one TEST, each run once.
static void CheckSamplesOf(const char* test) {
    int rows = 0;
    for (const SampleRun& row : Samples) {
        if (strcmp(row.test, test) == 0) {
            CheckSample(row);
            ++rows;
        }
    }
    SetCase("%s", test);
    CHECK(rows > 0);
}

#define SAMPLE_TEST(name)                                                                          \
    TEST(name) {                                                                                   \
        CheckSamplesOf(#name);                                                                     \
    }

SAMPLE_TEST(FramewrightGetsACleanReport)
SAMPLE_TEST(SoundSamplesGetCleanReports)
SAMPLE_TEST(EachFaultGetsItsFinding)
SAMPLE_TEST(EachLeftoverGetsItsFinding)
SAMPLE_TEST(EachInterfaceFaultGetsItsFinding)
SAMPLE_TEST(HangGetsItsFindingInTheLives)
SAMPLE_TEST(HangGetsItsFindingInTheRules)
SAMPLE_TEST(SlowBeginKeepsTheLimits)
SAMPLE_TEST(SlowEndIsNeverAFailure)
SAMPLE_TEST(StrictFailsOnWarnings)
SAMPLE_TEST(HabitsPassAtTheRulesLevel)
SAMPLE_TEST(ModuleThatStopsLoadingFailsTheRun)
SAMPLE_TEST(NothingIsWrittenBesideTheHost)
SAMPLE_TEST(ArithmeticKeepsTheConvention)
SAMPLE_TEST(LongJapaneseCaptionsAreCutBetweenCharacters)
SAMPLE_TEST(VerdictsHoldInAUsersWinePrefix)
SAMPLE_TEST(LoadFailuresAreSaidInWords)
SAMPLE_TEST(ProcessesThePluginStartsEndWithItsCheck)
SAMPLE_TEST(CheckerFilesStayInTheScratchFolder)
SAMPLE_TEST(ScratchFoldersGoWithEveryName)
SAMPLE_TEST(ChecksInheritOnlyTheirPipes)

// Every plug-in built beside this program is in the table, and so is run;
// every check has a row that fails it and a sound run that passes it.
TEST(EverySampleIsRunAndEveryCheckFailsOnce) {
    char pattern[MAX_PATH];
    snprintf(pattern, sizeof pattern, "%s\\*.vqx", ProgramFolder());
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(pattern, &found);
    CHECK(find != INVALID_HANDLE_VALUE);
    int built = 0;
    for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileA(find, &found)) {
        ++built;
        SetCase("%s", found.cFileName);
        // Framewright is run as SOFT ".vqx"; SampleWineWords by
        // tests/wine/harness/check_plugin_test.sh, through the script users run.
        bool run = strcmp(found.cFileName, "Framewright.vqx") == 0 ||
                   strcmp(found.cFileName, "SampleWineWords.vqx") == 0;
        for (const SampleRun& row : Samples)
            run = run || lstrcmpiA(row.plugin, found.cFileName) == 0;
        CHECK(run);
    }
    if (find != INVALID_HANDLE_VALUE)
        FindClose(find);
    SetCase("samples");
    CHECK(built > 1);
    for (const char* name : CheckNames) {
        SetCase("%s", name);
        bool fails = false;
        bool passes = false;
        for (const SampleRun& row : Samples) {
            const Verdict* verdict = VerdictFor(row, name);
            fails = fails || (verdict != NULL && OneOf(verdict->result, "failed"));
            passes = passes || (row.runs == RunAll && verdict == NULL);
        }
        // Where this system counts no GUI objects nothing can fail gui-objects,
        // and a duration is never a failure, only a warning.
        if (strcmp(name, "gui-objects") != 0 && strcmp(name, "timing") != 0)
            CHECK(fails);
        CHECK(passes);
    }
}

// ---- what some rows set up and check beside the verdicts ----------------------------

static char softPlugin[MAX_PATH];

// The copy, and its Markdown report, take a name whose second byte is a backslash.
static void CopyFramewrightAsSoft() {
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    char framewright[MAX_PATH];
    snprintf(framewright, sizeof framewright, "%s\\Framewright.vqx", ProgramFolder());
    snprintf(softPlugin, sizeof softPlugin, "%s\\" SOFT ".vqx", scratch);
    CHECK(CopyFileA(framewright, softPlugin, FALSE));
    lstrcpynA(runPath, softPlugin, MAX_PATH);
    reportName = SOFT ".md";
}

static bool IsUtf8(const char* text) {
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, NULL, 0) > 0;
}

// The console and both reports are UTF-8 throughout, the ANSI paths as much as
// the plug-in's captions; the JSON report names both versions and the seed.
static void CheckFramewrightRun() {
    SetCase("Framewright as " SOFT ".vqx");
    const char* const Outputs[] = {checkerRun.output, checkerRun.report, checkerRun.jsonText};
    for (const char* text : Outputs) {
        CHECK(IsUtf8(text));
        CHECK(strstr(text, "\\ソフト.vqx") != NULL || strstr(text, "\\\\ソフト.vqx") != NULL);
    }
    CHECK(strstr(checkerRun.output, "\"スタイル変更(&S)\"") != NULL);
    CHECK(strstr(checkerRun.report, "\"スタイル変更(&S)\"") != NULL);
    CHECK(StartsWith(checkerRun.report, "# Plug-in check: ソフト.vqx\n"));
    CHECK(strstr(checkerRun.output, "random-life seed 7 (replay: --only random-life --seed 7)") !=
          NULL);
    CHECK_TEXT("padhost --check", JsonText("checker"));
    CHECK_TEXT(FRAMEWRIGHT_VERSION_TEXT, JsonText("checkerVersion"));
    CHECK_TEXT(FRAMEWRIGHT_VERSION_TEXT, JsonText("pluginVersion"));
    const char* name = strrchr(JsonText("plugin"), '\\');
    CHECK(name != NULL && strcmp(name, "\\\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88.vqx") == 0);
    CHECK_TEXT("7", JsonText("seed"));
    CHECK_TEXT("5000", JsonText("callTimeoutMs"));
    char size[32];
    HANDLE file =
        CreateFileA(softPlugin, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    snprintf(size, sizeof size, "%lu", GetFileSize(file, NULL));
    CloseHandle(file);
    CHECK_TEXT(size, JsonText("pluginSize"));
    CHECK_EQ(64, strspn(JsonText("pluginSha256"), "0123456789abcdef"));
    CHECK_EQ(64, strlen(JsonText("pluginSha256")));
    CHECK(StartsWith(JsonText("system"), "Windows "));
    CHECK(StartsWith(JsonText("wine"), "Wine "));
    const char* const Said[] = {"load", "name-buffer", "random-life"};
    for (const char* check : Said) {
        SetCase("%s info", check);
        char path[64];
        snprintf(path, sizeof path, "checks[%d].findings[0].kind", JsonCheckIndex(check));
        CHECK_TEXT("info", JsonText(path));
    }
    char path[64];
    snprintf(path, sizeof path, "checks[%d].findings[0].text", JsonCheckIndex("random-life"));
    CHECK(StartsWith(JsonText(path), "seed 7, 200 steps"));
    DeleteFileA(softPlugin);
}

// The report opens with what was checked where: the checker's version, the
// file's size and SHA-256, its version resource (a warning where there is
// none), the system and Wine; a crash that every life meets is given once and
// referred to by the later checks, while the console gives every check's
// line whole, for whoever watches it run.
static void CheckCauseGivenOnce() {
    SetCase("SampleCrash.vqx opening");
    char plugin[MAX_PATH];
    snprintf(plugin, sizeof plugin, "%s\\SampleCrash.vqx", ProgramFolder());
    HANDLE file = CreateFileA(plugin, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    char line[8192];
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
        CHECK(strstr(checkerRun.report, wanted) != NULL);
    }
    SetCase("SampleCrash.vqx cause");
    const char* crash = strstr(checkerRun.report, "crashed: exception 0xC0000005");
    CHECK(crash != NULL && strstr(crash + 1, "crashed: exception") == NULL);
    const char* leaks = strstr(checkerRun.report, "\n| `leaks` | failed | ");
    CHECK(leaks != NULL && strstr(leaks, " | the same as `calling-convention` | ") != NULL);
    FindCheckLine("leaks", line, sizeof line);
    CHECK(strstr(line, "crashed: exception 0xC0000005") != NULL);
}

static void CheckCaptionsCutBetweenCharacters() {
    SetCase("SampleManyRecords.vqx captions");
    CHECK(IsUtf8(checkerRun.output));
    CHECK(IsUtf8(checkerRun.report));
    CHECK(IsUtf8(checkerRun.jsonText));
    CHECK(StartsWith(JsonText("checks[0].findings[1].text"), "7 caption(s): \"アアアア"));
    CHECK(strstr(checkerRun.report, ", \"A\\|BCアア") != NULL);
    CHECK(strstr(checkerRun.report, "A|BC") == NULL);
    // What the plug-in printed is kept up to a whole character.
    const char* const Printed[] = {checkerRun.output, checkerRun.report};
    for (const char* text : Printed)
        CHECK(strstr(text, "the plug-in printed 1100 byte(s): \"アアア") != NULL &&
              strstr(text, "アア\"...") != NULL);
}

static void CheckTextFileIsNotTimed() {
    SetCase("NotAPlugin.vqx");
    static char output[1 << 16];
    // In a folder of its own: the settings checks of the runs beside this
    // one watch the samples' folder.
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    char text[MAX_PATH];
    snprintf(text, sizeof text, "%s\\NotAPlugin.vqx", scratch);
    WriteWholeFile(text, "This is a text file, not a plug-in.\r\n");
    char command[3 * MAX_PATH];
    snprintf(command, sizeof command, "\"%s\\padhost.exe\" --check \"%s\" --only timing",
             ProgramFolder(), text);
    RunProgram(command, ProgramFolder(), output, sizeof output);
    printf("%s", output);
    DeleteFileA(text);
    RemoveDirectoryA(scratch);
    CHECK(strstr(output, "\nnot applicable timing                  the module does not load: ") !=
          NULL);
    CHECK(strstr(output, "summary: 0 passed (0 with a warning), 0 failed, 1 not applicable") !=
          NULL);
}

// A check's line shows six of its failures and counts the rest.
static void CheckSixFailuresShown() {
    SetCase("SampleLongExplanation.vqx shown");
    const int index = JsonCheckIndex("explanation-buffer");
    const int failures = CountFindingsOfKind(index, "fail");
    CHECK(failures > 6);
    char more[32];
    snprintf(more, sizeof more, "; and %d more", failures - 6);
    char path[64];
    snprintf(path, sizeof path, "checks[%d].text", index);
    const char* text = JsonText(path);
    CHECK(strlen(text) > strlen(more) && strcmp(text + strlen(text) - strlen(more), more) == 0);
    char line[8192];
    FindCheckLine("explanation-buffer", line, sizeof line);
    CHECK(strstr(line, more) != NULL);
}

// The leaks check stops its cycles at the first End that leaves a pad
// changed: one finding for each of its three pads, none left out.
static void CheckCyclesStopAtAChangedPad() {
    SetCase("SampleTaller.vqx leaks");
    const int index = JsonCheckIndex("leaks");
    const int failures = CountFindingsOfKind(index, "fail");
    CHECK_EQ(3, failures);
    char path[64];
    snprintf(path, sizeof path, "checks[%d].findingsLeftOut", index);
    CHECK(strcmp(JsonText(path), "0") == 0);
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

static void CheckNoRundll32() {
    CHECK_EQ(0, CountProcesses("rundll32.exe", false));
}

static void WaitForRundll32ToEnd() {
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

static int filesBefore;

static void CountIniFiles() {
    filesBefore = CountFiles(ProgramFolder(), "*.ini");
}

static void CheckIniFilesStayed() {
    CHECK_EQ(filesBefore, CountFiles(ProgramFolder(), "*.ini"));
}

static void TempFolder(char* folder) {
    GetTempPathA(MAX_PATH, folder);
}

static void CountScratchFolders() {
    char temp[MAX_PATH];
    TempFolder(temp);
    filesBefore = CountFiles(temp, "padcheck-*");
}

static void CheckScratchFoldersWent() {
    char temp[MAX_PATH];
    TempFolder(temp);
    CHECK_EQ(filesBefore, CountFiles(temp, "padcheck-*"));
}

static HANDLE lentHandle;

static void LendInheritableHandle() {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    lentHandle = CreateEventA(&inherit, FALSE, FALSE, NULL);
    char value[16];
    snprintf(value, sizeof value, "%lu",
             static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(lentHandle)));
    SetEnvironmentVariableA("FW_PEEK_HANDLE", value);
}

static void TakeBackHandle() {
    SetEnvironmentVariableA("FW_PEEK_HANDLE", NULL);
    CloseHandle(lentHandle);
}

static void TempFile(const char* name, char* path) {
    TempFolder(path);
    lstrcatA(path, name);
}

// 2 MB, last written long ago: a file larger than any a hash could leave out.
static void MakeStampFile() {
    char path[MAX_PATH];
    TempFile("SampleStamp.txt", path);
    static char content[(2 << 20) + 1];
    memset(content, '0', sizeof content - 1);
    WriteWholeFile(path, content);
    HANDLE file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, 0, NULL, OPEN_EXISTING, 0, NULL);
    SYSTEMTIME longAgo = {2020, 1, 3, 1, 12, 0, 0, 0};
    FILETIME written;
    SystemTimeToFileTime(&longAgo, &written);
    CHECK(SetFileTime(file, NULL, NULL, &written));
    CloseHandle(file);
}

static void RemoveStampFile() {
    char path[MAX_PATH];
    TempFile("SampleStamp.txt", path);
    CHECK(DeleteFileA(path));
}

// A copy of the file `name` of this program's folder in a new scratch
// folder, whose path lands in `copy`. The runs of the other desktops watch
// this program's folder (the plug-ins' and the host's): a sample that moves
// its file or writes beside the host is run from copies.
static void CopyAway(const char* name, char* copy) {
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    char source[MAX_PATH];
    snprintf(source, sizeof source, "%s\\%s", ProgramFolder(), name);
    snprintf(copy, MAX_PATH, "%s\\%s", scratch, name);
    CHECK(CopyFileA(source, copy, FALSE));
}

static void CopyMoveAway() {
    CopyAway("SampleMove.vqx", runPath);
}

// The file went, as the sample moves it at End.
static void CheckSampleMoved() {
    char moved[MAX_PATH];
    snprintf(moved, sizeof moved, "%s.moved", runPath);
    CHECK(DeleteFileA(moved));
}

static char hostCopy[MAX_PATH];

// The sample and the host each in a folder of its own.
static void CopyExeIniAway() {
    CopyAway("SampleExeIni.vqx", runPath);
    CopyAway("padhost.exe", hostCopy);
    char bareHost[MAX_PATH];
    CopyAway("padhost-bare.exe", bareHost);
    *strrchr(hostCopy, '\\') = '\0';
    // Beside padhost.exe, where the checker looks for it.
    char bareBeside[MAX_PATH];
    snprintf(bareBeside, sizeof bareBeside, "%s\\padhost-bare.exe", hostCopy);
    CHECK(MoveFileA(bareHost, bareBeside));
    hostFolder = hostCopy;
}

// The file the sample wrote beside the host is there, and goes.
static void CheckExeIniWritten() {
    char written[MAX_PATH];
    snprintf(written, sizeof written, "%s\\SampleExeIni.ini", hostCopy);
    CHECK(DeleteFileA(written));
}

static void RemoveSampleFileLog() {
    char path[MAX_PATH];
    TempFile("SampleFile.log", path);
    DeleteFileA(path);
}

static void RemoveSampleAppData() {
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("APPDATA", path, MAX_PATH - 20);
    CHECK(length > 0 && length < MAX_PATH - 20);
    lstrcatA(path, "\\SampleAppData.txt");
    DeleteFileA(path);
}

// ---- commands and paths the checker refuses before any check runs ----------------

// A command the checker cannot carry out is said before any check runs: no
// sample is checked here.
TEST(WrongCommandsAreSaid) {
    static char output[1 << 16];
    // `usage`: the refusal is followed by the usage lines, which are --help's.
    static const struct {
        const char* program;
        const char* arguments; // %s: this program's folder
        const char* words;
        bool usage;
    } Rows[] = {
        {"padhost.exe", "--check Sample.vqx --only load,lod",
         "padhost: there is no check called \"lod\"; the checks are: load, ", true},
        {"padhost.exe", "--check Sample.vqx --report \"%s\\missing\\report.md\"",
         "padhost: cannot write the report ", false},
        {"padhost.exe", "--check Sample.vqx --json \"%s\\missing\\report.json\"",
         "padhost: cannot write the report ", false},
        {"padhost.exe", "--check Sample.vqx --bogus", "padhost: unknown option --bogus", true},
        {"padhost.exe", "--check Sample.vqx SampleCrash.vqx",
         "padhost: only one plug-in file can be checked at a time (here Sample.vqx and "
         "SampleCrash.vqx)",
         true},
        // Every option's value is read whole, as written: no unit, no sign.
        {"padhost.exe", "--check Sample.vqx --call-timeout 5s",
         "padhost: --call-timeout 5s: the milliseconds must be a whole number from 1 to 3600000",
         true},
        {"padhost.exe", "--check Sample.vqx --call-timeout 0",
         "padhost: --call-timeout 0: the milliseconds must be a whole number ", true},
        {"padhost.exe", "--check Sample.vqx --call-timeout 99999999999",
         "padhost: --call-timeout 99999999999: the milliseconds ", true},
        {"padhost.exe", "--check Sample.vqx --seed abc",
         "padhost: --seed abc: the seed must be a whole number from 0 to 4294967295", true},
        {"padhost.exe", "--check Sample.vqx --seed -1",
         "padhost: --seed -1: the seed must be a whole number ", true},
        {"padhost.exe", "--check Sample.vqx --seed 4294967296",
         "padhost: --seed 4294967296: the seed must be a whole number ", true},
        {"padhost.exe", "--check Sample.vqx --only \"\"",
         "padhost: --only needs the name of at least one check", true},
        // The checker's own child host, started by hand, says what it is for.
        {"padhost-bare.exe", "",
         "padhost: padhost-bare.exe is the checker's own host; check a plug-in with", true},
        {"padhost-bare.exe", "--frame 1",
         "padhost: padhost-bare.exe is the checker's own host; check a plug-in with", true},
        {"padhost-bare.exe", "--check-one",
         "padhost: --check-one is the checker's own; give --check PLUGIN.vqx", true},
    };
    static const char* const Options[] = {"[--report FILE.md]", "[--json FILE.json]",  "[--strict]",
                                          "[--seed N]",         "[--call-timeout MS]", "[--only"};
    for (const auto& row : Rows) {
        SetCase("%s %s", row.program, row.arguments);
        char arguments[2 * MAX_PATH];
        snprintf(arguments, sizeof arguments, row.arguments, ProgramFolder());
        char command[3 * MAX_PATH];
        snprintf(command, sizeof command, "\"%s\\%s\" %s", ProgramFolder(), row.program, arguments);
        CHECK_EQ(2, RunProgram(command, ProgramFolder(), output, sizeof output));
        printf("%s", output);
        CHECK(strstr(output, row.words) != NULL);
        CHECK(strstr(output, "summary:") == NULL);
        if (!row.usage)
            continue;
        CHECK(strstr(output, "usage: padhost --check PLUGIN.vqx") != NULL);
        for (const char* option : Options)
            CHECK(strstr(output, option) != NULL);
    }
}

// A plug-in path the checker cannot use is named, with what to do, before
// any check runs. (A name outside code page 932 cannot reach a program
// through an ANSI command line; by hand, "Müller" gets its own words.)
TEST(UnusablePluginPathsAreNamedFirst) {
    static char output[1 << 16];
    static char longName[400];
    memset(longName, 'a', 300);
    longName[300] = '\0';
    const struct {
        const char* path;
        const char* words;
    } Rows[] = {{longName, "characters long; Windows loads a plug-in only from a path of fewer "
                           "than 260 (MAX_PATH): move it to a shorter path"},
                {"Missing.vqx", "there is no file "},
                {".", " is a folder; name the plug-in's .vqx file in it"}};
    for (const auto& row : Rows) {
        SetCase("%.40s", row.path);
        char command[1024];
        snprintf(command, sizeof command, "\"%s\\padhost.exe\" --check \"%s\\%s\"", ProgramFolder(),
                 ProgramFolder(), row.path);
        CHECK_EQ(2, RunProgram(command, ProgramFolder(), output, sizeof output));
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
    snprintf(command, sizeof command, "\"%s\\padhost.exe\" --check \"%s", ProgramFolder(), scratch);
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
    CHECK_EQ(2, RunProgram(command, ProgramFolder(), output, sizeof output));
    DeleteFileW(copy);
    RemoveDirectoryW(inner);
    RemoveDirectoryA(scratch);
    printf("%s", output);
    CHECK(strstr(output, "characters but ") != NULL);
    CHECK(strstr(output, " bytes long in the ANSI code page (932); Windows loads a plug-in only "
                         "from a path of fewer than 260 bytes (MAX_PATH): move it to a shorter "
                         "path") != NULL);
}

// A profile whose name the ANSI code page cannot write (Müller under code
// page 932): the temporary folder's ANSI name is a best fit that does not
// exist, so the checker makes its folders by their UTF-16 names and hands
// them on by names the code page writes. Where it cannot make one at all,
// that is the checker's own failure (exit 2), blamed on no plug-in.
TEST(ScratchFoldersWorkForAnyProfileName) {
    static char output[1 << 16];
    const char* folder = ProgramFolder();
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
