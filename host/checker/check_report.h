// Results of the checks: findings as the children said them, one console line
// per check, the summary, and the same as a Markdown report.
#pragma once

#include <windows.h>

#include "checks.h"
#include "report_facts.h"

enum FindingKind { FindingFail, FindingWarn, FindingNotApplicable, FindingInfo };

constexpr int MaxFindings = 48;

struct Finding {
    FindingKind kind;
    char text[600];
};

struct CheckResult {
    const CheckDefinition* check;
    Finding findings[MaxFindings];
    int count;
    int dropped; // findings beyond MaxFindings
    double seconds;
    // What the check's process printed on its standard output and error:
    // the plug-in's own words, kept and shown, never read as a finding.
    char output[1024];
    DWORD outputBytes; // all it printed, also beyond what `output` keeps
    BOOL loaded;       // the module loaded in this check
    BOOL loadFailed;   // and it did not load at least once
};

enum Outcome { OutcomePassed, OutcomeWarning, OutcomeFailed, OutcomeNotApplicable };

void AddFinding(CheckResult* result, FindingKind kind, const char* text);
// Failed when anything failed; else not applicable when so said; else a
// warning when warned; else passed.
Outcome OutcomeOf(const CheckResult& result);
// "passed", "warning", "failed" or "not applicable", as the reports write it.
const char* OutcomeWord(Outcome outcome);
// The findings that explain the outcome, joined with "; " (at most `size`).
void DescribeResult(const CheckResult& result, char* text, size_t size);

struct ReportSummary {
    int passed;
    int warnings; // passed with a warning, also counted in passed
    int failed;
    int notApplicable;
};

ReportSummary Summarize(const CheckResult* results, int count);
// What the check's process printed, escaped to one line of UTF-8 with its size.
void DescribeOutput(const CheckResult& result, char* text, size_t size);
// The result line, and a line with what the plug-in printed, if anything.
void PrintResultLine(const CheckResult& result);
void PrintSummary(const ReportSummary& summary);

// What a report says beyond the results: the random life's seed, --strict,
// the call limit, and the level: the interface's rules, or with --habits
// also the habits the interface allows but a plug-in may be held to (no
// thread, timer or window of its own between its calls).
struct ReportRun {
    unsigned long seed;
    BOOL strict;
    BOOL habits;
    DWORD callTimeoutMs;
};

// "the interface's rules", or "the interface's rules and habits (--habits)".
const char* LevelName(const ReportRun& run);
// The report for people: what was checked where, then a row per check. A
// finding that an earlier check already gave in the same words is not
// repeated but referred to ("the same as `life-1-pad`"), so one cause, such
// as a crash in every life, reads as one.
BOOL WriteMarkdownReport(const WCHAR* path, const char* plugin, const ReportRun& run,
                         const ReportFacts& facts, const CheckResult* results, int count);

// The same results as JSON in UTF-8, for a plug-in's own build to read
// (check_json.cpp): every check with its result, findings and time, the
// plug-in's version from its version resource and the checker's.
BOOL WriteJsonReport(const WCHAR* path, const char* plugin, const ReportRun& run,
                     const ReportFacts& facts, const CheckResult* results, int count);
