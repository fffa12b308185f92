// Check results as console lines and as a Markdown report.
#include "check_report.h"

#include <stdio.h>
#include <string.h>

#include "host_text.h"
#include "path_parts.h"

// The length of the valid UTF-8 character at `c` (1 to 4 bytes), or 0 when
// the bytes there are none (a stray continuation byte, a cut or overlong
// sequence, a surrogate, a code point past U+10FFFF).
static int Utf8CharacterLength(const BYTE* c) {
    if (c[0] < 0x80)
        return 1;
    const int length = c[0] >= 0xC2 && c[0] <= 0xDF   ? 2
                       : c[0] >= 0xE0 && c[0] <= 0xEF ? 3
                       : c[0] >= 0xF0 && c[0] <= 0xF4 ? 4
                                                      : 0;
    for (int i = 1; i < length; ++i) {
        if ((c[i] & 0xC0) != 0x80)
            return 0;
    }
    if ((c[0] == 0xE0 && c[1] < 0xA0) || (c[0] == 0xED && c[1] >= 0xA0) ||
        (c[0] == 0xF0 && c[1] < 0x90) || (c[0] == 0xF4 && c[1] >= 0x90))
        return 0;
    return length;
}

// A finding may quote the plug-in's own text: control characters (C0, DEL
// and the C1 range, U+0080 to U+009F in UTF-8) are written as \xNN, so that
// no terminal or report viewer acts on an escape sequence in them, and so is
// every byte that is not part of a UTF-8 character, so that the console and
// both reports are UTF-8 whatever came. A text too long is cut between characters.
static void Neutralise(const char* text, char* out, size_t size) {
    size_t used = 0;
    for (const BYTE* c = reinterpret_cast<const BYTE*>(text); *c != 0;) {
        const int length = Utf8CharacterLength(c);
        const BOOL c1 = c[0] == 0xC2 && c[1] >= 0x80 && c[1] <= 0x9F;
        if (*c < 0x20 || *c == 0x7F || c1 || length == 0) {
            if (used + 4 >= size)
                break;
            snprintf(out + used, size - used, "\\x%02X", c1 ? c[1] : c[0]);
            used += 4;
            c += c1 ? 2 : 1;
        } else {
            if (used + length >= size)
                break;
            memcpy(out + used, c, length);
            used += length;
            c += length;
        }
    }
    out[used] = '\0';
}

void AddFinding(CheckResult* result, FindingKind kind, const char* text) {
    // A full array must not hide a failure: it is counted in dropped, and OutcomeOf fails the
    // check on that alone. Other kinds are left out uncounted.
    if (result->count == MaxFindings) {
        result->dropped += kind == FindingFail ? 1 : 0;
        return;
    }
    Finding& finding = result->findings[result->count++];
    finding.kind = kind;
    Neutralise(text, finding.text, sizeof finding.text);
}

static int CountKind(const CheckResult& result, FindingKind kind) {
    int count = 0;
    for (int i = 0; i < result.count; ++i)
        count += result.findings[i].kind == kind ? 1 : 0;
    return count;
}

// The order of the tests is the rank of the findings: a failure, kept or dropped, then not
// applicable, then a warning. One warning and one "na" therefore give not applicable, and info
// lines change nothing.
Outcome OutcomeOf(const CheckResult& result) {
    if (CountKind(result, FindingFail) > 0 || result.dropped > 0)
        return OutcomeFailed;
    if (CountKind(result, FindingNotApplicable) > 0)
        return OutcomeNotApplicable;
    if (CountKind(result, FindingWarn) > 0)
        return OutcomeWarning;
    return OutcomePassed;
}

const char* OutcomeWord(Outcome outcome) {
    switch (outcome) {
    case OutcomePassed:
        return "passed";
    case OutcomeWarning:
        return "warning";
    case OutcomeFailed:
        return "failed";
    default:
        return "not applicable";
    }
}

constexpr int ShownFailures = 6;

// A finding of this kind explains a result with this outcome: a failed
// check is told by its failures, one not applicable by why, the rest by
// their warnings and what they saw.
static BOOL Explains(Outcome outcome, FindingKind kind) {
    return outcome == OutcomeFailed          ? kind == FindingFail
           : outcome == OutcomeNotApplicable ? kind == FindingNotApplicable
                                             : kind == FindingWarn || kind == FindingInfo;
}

// The check before `earlier + earlierCount` whose line shows a finding of this
// kind in these words, or NULL: a finding it had but does not show (what a
// failed check saw beside its failures) is no place to send a reader.
static const CheckResult* GivenBefore(const Finding& finding, const CheckResult* earlier,
                                      int earlierCount) {
    for (int i = 0; i < earlierCount; ++i) {
        const Outcome outcome = OutcomeOf(earlier[i]);
        for (int f = 0; f < earlier[i].count; ++f) {
            if (earlier[i].findings[f].kind == finding.kind && Explains(outcome, finding.kind) &&
                strcmp(earlier[i].findings[f].text, finding.text) == 0)
                return &earlier[i];
        }
    }
    return NULL;
}

// The findings that explain the outcome; those an earlier check gave are
// named by that check, once each.
static void Describe(const CheckResult& result, const CheckResult* earlier, int earlierCount,
                     char* text, size_t size) {
    const Outcome outcome = OutcomeOf(result);
    text[0] = '\0';
    int shown = 0;
    int hidden = result.dropped;
    for (int i = 0; i < result.count; ++i) {
        if (!Explains(outcome, result.findings[i].kind))
            continue;
        const size_t used = strlen(text);
        // A finding is kept whole or counted as left out, never cut.
        if ((outcome == OutcomeFailed && shown == ShownFailures) ||
            used + strlen(result.findings[i].text) + 32 > size) {
            ++hidden;
            continue;
        }
        const CheckResult* given = GivenBefore(result.findings[i], earlier, earlierCount);
        char reference[96] = "";
        if (given != NULL)
            snprintf(reference, sizeof reference, "the same as `%s`", given->check->name);
        if (given != NULL && strstr(text, reference) != NULL)
            continue;
        snprintf(text + used, size - used, "%s%s", used > 0 ? "; " : "",
                 given != NULL ? reference : result.findings[i].text);
        ++shown;
    }
    if (hidden > 0) {
        const size_t used = strlen(text);
        snprintf(text + used, size - used, "; and %d more", hidden);
    }
}

void DescribeResult(const CheckResult& result, char* text, size_t size) {
    Describe(result, NULL, 0, text, size);
}

ReportSummary Summarize(const CheckResult* results, int count) {
    ReportSummary summary = {};
    for (int i = 0; i < count; ++i) {
        switch (OutcomeOf(results[i])) {
        case OutcomeWarning:
            // Counted twice, since a warning is also a pass: two plain passes, one warning and one
            // failure give passed 3, warnings 1, failed 1.
            ++summary.warnings;
            ++summary.passed;
            break;
        case OutcomePassed:
            ++summary.passed;
            break;
        case OutcomeFailed:
            ++summary.failed;
            break;
        case OutcomeNotApplicable:
            ++summary.notApplicable;
            break;
        }
    }
    return summary;
}

void DescribeOutput(const CheckResult& result, char* text, size_t size) {
    // Line breaks and control bytes written out, so that the plug-in's words
    // stay on one line and cannot move the terminal's cursor or colours.
    // The bytes are the ANSI code page's: a double-byte character is kept
    // whole or left out with what follows, never split.
    char escaped[1600];
    size_t used = 0;
    DWORD i = 0;
    const DWORD kept = result.outputBytes < sizeof result.output - 1 ? result.outputBytes
                                                                     : sizeof result.output - 1;
    for (; i < kept && result.output[i] != '\0' && used + 5 < sizeof escaped; ++i) {
        const BYTE c = static_cast<BYTE>(result.output[i]);
        if (IsDBCSLeadByte(c)) {
            if (i + 1 >= kept || result.output[i + 1] == '\0')
                break;
            escaped[used++] = static_cast<char>(c);
            escaped[used++] = result.output[++i];
        } else if (c == '\n' || c == '\r' || c == '\t' || c == '\\' || c == '"')
            used += snprintf(escaped + used, 3, "\\%c",
                             c == '\n'   ? 'n'
                             : c == '\r' ? 'r'
                             : c == '\t' ? 't'
                                         : c);
        else if (c < 0x20 || c == 0x7F)
            used += snprintf(escaped + used, 5, "\\x%02X", c);
        else
            escaped[used++] = static_cast<char>(c);
    }
    escaped[used] = '\0';
    const BOOL cut = i < result.outputBytes;
    snprintf(text, size, "%lu byte(s): \"%s\"%s", static_cast<unsigned long>(result.outputBytes),
             AnsiToUtf8(escaped), cut ? "..." : "");
}

// A check's lines as one write that starts on a fresh line (with the line
// breaks of the console's text mode, as every other line): under Wine a
// check's process shares the console's error output with the checker, and
// Wine writes its own messages there in pieces ("wine client error:1f: ",
// then the rest), which would otherwise be glued to the front of the next
// result line.
static void PrintWhole(const char* lines) {
    fflush(stdout);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), lines, static_cast<DWORD>(strlen(lines)), &written,
              NULL);
}

void PrintResultLine(const CheckResult& result) {
    static char text[MaxFindings * 600];
    static char lines[MaxFindings * 600 + 2048];
    DescribeResult(result, text, sizeof text);
    snprintf(lines, sizeof lines, "\r\n%-14s %-23s %s (%.1f s)\r\n", OutcomeWord(OutcomeOf(result)),
             result.check->name, text, result.seconds);
    if (result.outputBytes > 0) {
        DescribeOutput(result, text, sizeof text);
        const size_t used = strlen(lines);
        snprintf(lines + used, sizeof lines - used, "%-14s %-23s the plug-in printed %s\r\n", "",
                 "", text);
    }
    PrintWhole(lines);
}

static void FormatSummary(const ReportSummary& summary, char* text, size_t size) {
    snprintf(text, size, "%d passed (%d with a warning), %d failed, %d not applicable",
             summary.passed, summary.warnings, summary.failed, summary.notApplicable);
}

void PrintSummary(const ReportSummary& summary) {
    char text[128];
    FormatSummary(summary, text, sizeof text);
    char line[160];
    snprintf(line, sizeof line, "\r\nsummary: %s\r\n", text);
    PrintWhole(line);
}

// A table cell: a vertical bar would end it.
static void WriteCell(FILE* file, const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        // Line breaks, which would end the row, need no care here: AddFinding has written those of
        // a finding as \x0A, and DescribeOutput those of the output as \n.
        if (*c == '|')
            fputc('\\', file);
        fputc(*c, file);
    }
}

const char* LevelName(const ReportRun& run) {
    return run.habits ? "the interface's rules and habits (--habits)" : "the interface's rules";
}

BOOL WriteMarkdownReport(const WCHAR* path, const char* plugin, const ReportRun& run,
                         const ReportFacts& facts, const CheckResult* results, int count) {
    FILE* file = _wfopen(path, L"wb");
    if (file == NULL)
        return FALSE;
    fprintf(file, "# Plug-in check: %s\n\n", AnsiToUtf8(PathFileName(plugin)));
    fprintf(file, "`padhost --check %s`\n\n", AnsiToUtf8(plugin));
    for (int i = 0; ReportFactLine(facts, plugin, i) != NULL; ++i)
        fprintf(file, "- %s\n", ReportFactLine(facts, plugin, i));
    fprintf(file, "- run: call limit %lu ms, random-life seed %lu, %s\n\n", run.callTimeoutMs,
            run.seed, run.strict ? "--strict (a warning counts as a failure)" : "without --strict");
    fprintf(file, "Level: %s.\n\n", LevelName(run));
    fprintf(file, "| Check | Result | What it holds the plug-in to | Findings | Time |\n");
    fprintf(file, "|---|---|---|---|---|\n");
    static char text[MaxFindings * 600];
    for (int i = 0; i < count; ++i) {
        Describe(results[i], results, i, text, sizeof text);
        fprintf(file, "| `%s` | %s | ", results[i].check->name, OutcomeWord(OutcomeOf(results[i])));
        WriteCell(file, results[i].check->holds);
        fprintf(file, " | ");
        WriteCell(file, text);
        fprintf(file, " | %.1f s |\n", results[i].seconds);
    }
    char summary[128];
    FormatSummary(Summarize(results, count), summary, sizeof summary);
    fprintf(file, "\n**Summary:** %s.\n", summary);
    BOOL printed = FALSE;
    for (int i = 0; i < count; ++i) {
        if (results[i].outputBytes == 0)
            continue;
        if (!printed)
            fprintf(file, "\n## What the plug-in printed\n\n");
        printed = TRUE;
        DescribeOutput(results[i], text, sizeof text);
        fprintf(file, "- `%s`: the plug-in printed ", results[i].check->name);
        WriteCell(file, text);
        fprintf(file, "\n");
    }
    return fclose(file) == 0;
}
