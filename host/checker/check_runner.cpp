// The parent side of the checker: one child process per check, watched with
// a time limit per plug-in call, its lines turned into a result, and the
// results printed and written as a Markdown report.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "check_command.h"
#include "check_folder.h"
#include "check_process.h"
#include "check_protocol.h"
#include "check_report.h"
#include "checks.h"
#include "crash_report.h"
#include "folder_tree.h"
#include "host_text.h"
#include "path_parts.h"
#include "plugin_check.h"
#include "plugin_life.h"
#include "plugin_path.h"
#include "system_error.h"

// The limits of a check's process, all from the call limit, so that a
// plug-in that keeps it never meets another: the host's own work between two
// lines while no call runs (idle), and the host's own work in a whole check,
// the time outside plug-in calls summed. A check makes a bounded number of
// calls, each held to the call limit, so its calls need no limit of their own.
struct CheckLimits {
    DWORD callMs;
    DWORD idleMs;
    DWORD hostMs;
};

// The table of limits in docs/plugin-authors.md gives these;
// tests/module/check_docs.py holds it to them.
constexpr DWORD IdleCallLimits = 6;
constexpr DWORD IdleAtLeastMs = 30000;
constexpr DWORD HostCallLimits = 36;
constexpr DWORD HostAtLeastMs = 180000;
constexpr DWORD DrainAfterExitMs = 2000; // reading what the check's process wrote last

static CheckLimits LimitsFor(DWORD callTimeoutMs) {
    const DWORD idle = IdleCallLimits * callTimeoutMs;
    const DWORD host = HostCallLimits * callTimeoutMs;
    return {callTimeoutMs, idle > IdleAtLeastMs ? idle : IdleAtLeastMs,
            host > HostAtLeastMs ? host : HostAtLeastMs};
}
constexpr char BareHostName[] = "padhost-bare.exe";

struct ChildWatch {
    BOOL inCall;
    char call[64];
    DWORD callStart;
    DWORD inCallsMs; // the time spent in plug-in calls that returned
    DWORD lastLine;
    char step[64]; // the host's own work said last ("closing pad 3")
    BOOL ended;
    char crash[512];
};

static void TakeLine(char* line, ChildWatch* watch, CheckResult* result) {
    watch->lastLine = GetTickCount();
    char* text = strchr(line, ' ');
    if (text != NULL)
        *text++ = '\0';
    else
        text = line + strlen(line);
    if (strcmp(line, "call") == 0) {
        watch->inCall = TRUE;
        lstrcpynA(watch->call, text, sizeof watch->call);
        watch->callStart = watch->lastLine;
    } else if (strcmp(line, "back") == 0) {
        if (watch->inCall)
            watch->inCallsMs += watch->lastLine - watch->callStart;
        watch->inCall = FALSE;
    } else if (strcmp(line, "step") == 0) {
        lstrcpynA(watch->step, text, sizeof watch->step);
    } else if (strcmp(line, "end") == 0) {
        watch->ended = TRUE;
    } else if (strcmp(line, "crash") == 0) {
        lstrcpynA(watch->crash, text, sizeof watch->crash);
    } else if (strcmp(line, "fail") == 0) {
        AddFinding(result, FindingFail, text);
    } else if (strcmp(line, "warn") == 0) {
        AddFinding(result, FindingWarn, text);
    } else if (strcmp(line, "na") == 0) {
        AddFinding(result, FindingNotApplicable, text);
    } else if (strcmp(line, "loaded") == 0) {
        result->loaded = TRUE;
    } else if (strcmp(line, "noload") == 0) {
        result->loadFailed = TRUE;
        AddFinding(result, FindingNotApplicable, text);
    } else if (strcmp(line, "info") == 0) {
        AddFinding(result, FindingInfo, text);
    }
}

struct LineBuffer {
    char bytes[4096];
    size_t used;
};

constexpr DWORD PipeClosed = 0xFFFFFFFF;

// Reads what is in a pipe now into `bytes`; answers the count, 0 when it is
// empty, or PipeClosed once its write end is closed and all was read.
static DWORD ReadPipe(HANDLE pipe, char* bytes, DWORD room) {
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, NULL, 0, NULL, &available, NULL))
        return PipeClosed;
    DWORD got = 0;
    if (available == 0)
        return 0;
    if (!ReadFile(pipe, bytes, room < available ? room : available, &got, NULL))
        return PipeClosed;
    return got;
}

// Takes the complete lines of the report channel.
static DWORD ReadChannel(HANDLE pipe, LineBuffer* buffer, ChildWatch* watch, CheckResult* result) {
    const DWORD room = static_cast<DWORD>(sizeof buffer->bytes - 1 - buffer->used);
    const DWORD got = ReadPipe(pipe, buffer->bytes + buffer->used, room);
    if (got == PipeClosed || got == 0)
        return got;
    buffer->used += got;
    buffer->bytes[buffer->used] = '\0';
    char* start = buffer->bytes;
    for (char* end; (end = strchr(start, '\n')) != NULL; start = end + 1) {
        *end = '\0';
        TakeLine(start, watch, result);
    }
    buffer->used = strlen(start);
    memmove(buffer->bytes, start, buffer->used + 1);
    // A line longer than the buffer is cut rather than kept waiting.
    if (buffer->used == sizeof buffer->bytes - 1) {
        TakeLine(buffer->bytes, watch, result);
        buffer->used = 0;
    }
    return got;
}

// Keeps the first bytes of the child's own output and counts the rest.
static DWORD ReadOutput(HANDLE pipe, CheckResult* result) {
    char bytes[4096];
    const DWORD got = ReadPipe(pipe, bytes, sizeof bytes);
    if (got == PipeClosed || got == 0)
        return got;
    const DWORD room = static_cast<DWORD>(sizeof result->output - 1);
    if (result->outputBytes < room) {
        const DWORD kept = got < room - result->outputBytes ? got : room - result->outputBytes;
        memcpy(result->output + result->outputBytes, bytes, kept);
    }
    result->outputBytes += got;
    return got;
}

// Reads both pipes; answers PipeClosed when both are closed, else the bytes read.
static DWORD ReadChild(const CheckProcess& child, LineBuffer* buffer, ChildWatch* watch,
                       CheckResult* result) {
    const DWORD lines = ReadChannel(child.channel, buffer, watch, result);
    const DWORD output = ReadOutput(child.output, result);
    if (lines == PipeClosed && output == PipeClosed)
        return PipeClosed;
    return (lines == PipeClosed ? 0 : lines) + (output == PipeClosed ? 0 : output);
}

enum ChildEnd { ChildExited, ChildHung, ChildIdle, ChildTooLong };

static ChildEnd WatchChild(const CheckProcess& child, const CheckLimits& limits, ChildWatch* watch,
                           CheckResult* result) {
    static LineBuffer buffer;
    buffer.used = 0;
    const DWORD start = GetTickCount();
    watch->lastLine = start;
    for (;;) {
        const DWORD read = ReadChild(child, &buffer, watch, result);
        if (WaitForSingleObject(child.process, read == 0 ? 10 : 0) == WAIT_OBJECT_0) {
            // The child has gone: what it wrote last is still in the pipes. A
            // process it started may hold them open, so drain for a while only.
            const DWORD gone = GetTickCount();
            while (ReadChild(child, &buffer, watch, result) != PipeClosed &&
                   GetTickCount() - gone < DrainAfterExitMs)
                Sleep(1);
            return ChildExited;
        }
        if (read == PipeClosed)
            Sleep(10);
        const DWORD now = GetTickCount();
        ChildEnd end = ChildExited;
        const DWORD inCalls = watch->inCallsMs + (watch->inCall ? now - watch->callStart : 0);
        if (watch->inCall && now - watch->callStart > limits.callMs)
            end = ChildHung;
        else if (!watch->inCall && now - watch->lastLine > limits.idleMs)
            end = ChildIdle;
        else if (now - start - inCalls > limits.hostMs)
            end = ChildTooLong;
        if (end != ChildExited) {
            TerminateProcess(child.process, 1);
            WaitForSingleObject(child.process, 5000);
            return end;
        }
    }
}

// Turns how the child ended into findings of the parent's own.
static void JudgeEnd(ChildEnd end, DWORD exitCode, const CheckLimits& limits,
                     const ChildWatch& watch, CheckResult* result) {
    char text[700];
    if (watch.crash[0] != '\0') {
        snprintf(text, sizeof text, "crashed: %s", watch.crash);
        AddFinding(result, FindingFail, text);
    } else if (end == ChildHung) {
        snprintf(text, sizeof text, "hung: %s did not return within %lu ms", watch.call,
                 limits.callMs);
        AddFinding(result, FindingFail, text);
    } else if (end == ChildIdle) {
        snprintf(text, sizeof text,
                 "the check made no progress for %lu s outside plug-in calls (last call %s%s%s)",
                 limits.idleMs / 1000, watch.call[0] != '\0' ? watch.call : "none",
                 watch.step[0] != '\0' ? ", then " : "", watch.step);
        AddFinding(result, FindingFail, text);
    } else if (end == ChildTooLong) {
        snprintf(text, sizeof text,
                 "the check spent more than %lu s outside plug-in calls (last call %s)",
                 limits.hostMs / 1000, watch.call[0] != '\0' ? watch.call : "none");
        AddFinding(result, FindingFail, text);
    } else if (!watch.ended) {
        snprintf(text, sizeof text,
                 "the check's process ended with exit code 0x%08lx "
                 "without a report%s%s",
                 exitCode, watch.inCall ? ", during " : "", watch.inCall ? watch.call : "");
        AddFinding(result, FindingFail, text);
    }
}

// Runs one check in its own process, in a scratch folder of its own that is
// removed afterwards, whatever the plug-in left in it. Answers FALSE, with
// why in `problem`, when the checker could not set the check up: its own
// failure, which no result may blame on the plug-in.
static BOOL RunOneCheck(const CheckDefinition& check, const char* pluginPath, DWORD callTimeoutMs,
                        const ReportRun& run, CheckResult* result, char* problem,
                        size_t problemSize) {
    *result = CheckResult();
    result->check = &check;
    const DWORD start = GetTickCount();
    char exe[MAX_PATH];
    if (check.bareHost) {
        char folder[MAX_PATH];
        ExecutableFolder(folder, sizeof folder);
        snprintf(exe, sizeof exe, "%s\\%s", folder, BareHostName);
    } else {
        GetModuleFileNameA(NULL, exe, MAX_PATH);
    }
    char scratch[MAX_PATH];
    if (!MakeCheckFolder(scratch, problem, problemSize))
        return FALSE;
    char commandLine[2 * MAX_PATH + 128];
    snprintf(commandLine, sizeof commandLine, "\"%s\" --check-one %s \"%s\" --seed %lu --habits %d",
             exe, check.name, pluginPath, run.seed, run.habits ? 1 : 0);
    CheckProcess child;
    if (GetFileAttributesA(exe) == INVALID_FILE_ATTRIBUTES) {
        char text[MAX_PATH + 64];
        snprintf(text, sizeof text, "%s is not beside the host", BareHostName);
        AddFinding(result, FindingNotApplicable, text);
    } else if (!StartCheckProcess(commandLine, scratch, &child)) {
        const DWORD error = GetLastError();
        char reason[512];
        snprintf(problem, problemSize,
                 "the checker could not start the process of the check %s (%s in %s): %s "
                 "(error %lu)",
                 check.name, AnsiToUtf8(exe), AnsiToUtf8(scratch),
                 SystemErrorText(error, reason, sizeof reason), error);
        RemoveFolderTree(scratch);
        return FALSE;
    } else {
        static ChildWatch watch;
        watch = ChildWatch();
        const CheckLimits limits = LimitsFor(callTimeoutMs);
        const ChildEnd end = WatchChild(child, limits, &watch, result);
        DWORD exitCode = 0;
        GetExitCodeProcess(child.process, &exitCode);
        CloseCheckProcess(&child);
        JudgeEnd(end, exitCode, limits, watch, result);
    }
    RemoveFolderTree(scratch);
    result->seconds = (GetTickCount() - start) / 1000.0;
    return TRUE;
}

// A module that loaded in an earlier check and does not load now was moved,
// renamed or replaced while the checker ran: a failure of the run, not a
// check that does not apply.
static void JudgeLostModule(const char* loadedIn, CheckResult* result) {
    if (loadedIn == NULL || !result->loadFailed)
        return;
    for (int i = 0; i < result->count; ++i) {
        Finding& finding = result->findings[i];
        if (finding.kind != FindingNotApplicable)
            continue;
        char text[sizeof finding.text];
        snprintf(text, sizeof text,
                 "the module loaded in %s and no longer loads: its file was moved, renamed or "
                 "replaced while the checker ran (%s)",
                 loadedIn, finding.text);
        finding.kind = FindingFail;
        lstrcpynA(finding.text, text, sizeof finding.text);
    }
}

// A report the checker could not write is said before any check runs: the
// file is opened for writing once, by its UTF-16 name (any name the file
// system holds works), and removed again if it was new.
static BOOL CanWriteReport(const WCHAR* path) {
    const BOOL existed = GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    CloseHandle(file);
    if (!existed)
        DeleteFileW(path);
    return TRUE;
}

static void SayReportUnwritable(const WCHAR* path, DWORD error) {
    char reason[512];
    static char shown[3 * 32768];
    HostError("cannot write the report %s: %s (error %lu)", WideToUtf8(path, shown, sizeof shown),
              SystemErrorText(error, reason, sizeof reason), error);
}

// The finding of a check in which the module never loaded: it said why the
// module does not load. NULL when it loaded, or another check's fate.
static const Finding* NotLoadingFinding(const CheckResult& result) {
    if (result.loaded || !result.loadFailed)
        return NULL;
    for (int i = 0; i < result.count; ++i) {
        if (result.findings[i].kind == FindingNotApplicable)
            return &result.findings[i];
    }
    return NULL;
}

// A module that has not loaded in the first check that tried it, and never
// before, would not load in the checks after it either: each would only say
// so again from a process of its own (half a second apiece under Wine). They
// are not applicable for the same reason, said without starting them.
static void JudgeNotLoading(const CheckDefinition& check, const Finding& reason,
                            CheckResult* result) {
    *result = CheckResult();
    result->check = &check;
    result->loadFailed = TRUE;
    AddFinding(result, FindingNotApplicable, reason.text);
}

static int RunChecks(const CheckCommand& command) {
    // Both reports are opened by their UTF-16 names, so any name the file
    // system holds works.
    static WCHAR report[32768];
    static WCHAR json[32768];
    if (command.report != NULL)
        lstrcpynW(report, FullPathArgument(command.reportArgument), 32768);
    if (command.json != NULL)
        lstrcpynW(json, FullPathArgument(command.jsonArgument), 32768);
    const WCHAR* const reports[] = {command.report != NULL ? report : NULL,
                                    command.json != NULL ? json : NULL};
    for (const WCHAR* path : reports) {
        if (path != NULL && !CanWriteReport(path)) {
            SayReportUnwritable(path, GetLastError());
            return CheckExitUsage;
        }
    }
    // Under Wine the desktop's process starts with the first program that
    // needs it and keeps that program's error output open: started by a
    // check, it held the check's pipe, and the first check with a window
    // waited out the drain. Started here, it serves every check and stays
    // while they run.
    GetDesktopWindow();
    char plugin[MAX_PATH];
    char problem[1024];
    if (!UsablePluginPath(command.pluginArgument, plugin, problem, sizeof problem)) {
        HostError("%s", problem);
        return CheckExitUsage;
    }
    HostPrint("padhost --check %s", AnsiToUtf8(plugin));
    static ReportFacts facts;
    GatherReportFacts(plugin, &facts);
    for (int i = 0; ReportFactLine(facts, plugin, i) != NULL; ++i)
        HostPrint("%s", ReportFactLine(facts, plugin, i));
    ReportRun run = command.run;
    run.callTimeoutMs = command.callTimeoutMs;
    HostPrint("level: %s", LevelName(command.run));
    if (Selected(command.only, "random-life"))
        HostPrint("random-life seed %lu (replay: --only random-life --seed %lu)", command.run.seed,
                  command.run.seed);
    static CheckResult results[64];
    int count = 0;
    const char* loadedIn = NULL;      // the first check in which the module loaded
    const Finding* notLoading = NULL; // why it did not, where it never has
    for (int i = 0; i < CheckDefinitionCount() && count < 64; ++i) {
        const CheckDefinition& check = CheckDefinitionAt(i);
        if (!Selected(command.only, check.name))
            continue;
        CheckResult& result = results[count++];
        if (notLoading != NULL) {
            JudgeNotLoading(check, *notLoading, &result);
        } else if (!RunOneCheck(check, plugin, command.callTimeoutMs, command.run, &result, problem,
                                sizeof problem)) {
            HostError("%s", problem);
            return CheckExitUsage;
        }
        if (loadedIn == NULL && notLoading == NULL)
            notLoading = NotLoadingFinding(result);
        // Also a module that loaded earlier in the same check (a cycle of leaks).
        JudgeLostModule(loadedIn != NULL ? loadedIn : result.loaded ? check.name : NULL, &result);
        if (loadedIn == NULL && result.loaded)
            loadedIn = check.name;
        PrintResultLine(result);
    }
    const ReportSummary summary = Summarize(results, count);
    PrintSummary(summary);
    if (command.report != NULL &&
        !WriteMarkdownReport(report, plugin, run, facts, results, count)) {
        SayReportUnwritable(report, GetLastError());
        return CheckExitUsage;
    }
    if (command.json != NULL && !WriteJsonReport(json, plugin, run, facts, results, count)) {
        SayReportUnwritable(json, GetLastError());
        return CheckExitUsage;
    }
    const BOOL warned = command.run.strict && summary.warnings > 0;
    return count > 0 && summary.failed == 0 && !warned ? CheckExitPassed : CheckExitFailed;
}

BOOL IsCheckCommand(int argc, char** argv) {
    return argc >= 2 && (strcmp(argv[1], "--check") == 0 || strcmp(argv[1], "--check-one") == 0);
}

int RunCheckCommand(int argc, char** argv) {
    if (argc >= 4 && argc % 2 == 0 && strcmp(argv[1], "--check-one") == 0) {
        // After the plug-in, pairs: --seed N for the random life, --channel H for the report.
        for (int i = 4; i + 1 < argc; i += 2) {
            if (strcmp(argv[i], "--channel") == 0)
                UseReportChannel(reinterpret_cast<HANDLE>(strtoul(argv[i + 1], NULL, 10)));
            else if (strcmp(argv[i], "--seed") == 0)
                SetRandomLifeSeed(strtoul(argv[i + 1], NULL, 10));
            else if (strcmp(argv[i], "--habits") == 0)
                HoldHabits(strcmp(argv[i + 1], "1") == 0);
        }
        InstallCrashReport();
        FixScratchFolder();
        const CheckDefinition* check = FindCheck(argv[2]);
        if (check == NULL) {
            Fail("no check called %s", argv[2]);
            return 2;
        }
        check->run(argv[3]);
        Say("end", "%s", check->name);
        return 0;
    }
    InitHostOutput();
    CheckCommand command;
    const char* wrong = strcmp(argv[1], "--check") != 0
                            ? "--check-one is the checker's own; give --check PLUGIN.vqx"
                            : ParseCheckCommand(argc, argv, &command);
    if (wrong != NULL) {
        HostError("%s", wrong);
        HostPrint("usage: " CHECK_USAGE);
        return CheckExitUsage;
    }
    return RunChecks(command);
}
