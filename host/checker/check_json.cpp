// The machine-readable report: the check results as one JSON object in UTF-8.
// The findings are UTF-8 already (each byte that was not is written as \xNN
// when the finding is taken) and the plug-in's path is converted from ANSI,
// so every text is written as it is, escaped for JSON only.
#include <stdio.h>

#include "../res/version.h"
#include "check_report.h"
#include "host_text.h"

// A JSON string with quotes, backslashes and every control character escaped.
static void WriteString(FILE* file, const char* text) {
    fputc('"', file);
    for (const char* c = text; *c != '\0'; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\\')
            fprintf(file, "\\%c", byte);
        else if (byte < 0x20)
            fprintf(file, "\\u%04x", byte);
        else
            fputc(byte, file);
    }
    fputc('"', file);
}

static const char* KindWord(FindingKind kind) {
    switch (kind) {
    case FindingFail:
        return "fail";
    case FindingWarn:
        return "warning";
    case FindingNotApplicable:
        return "not applicable";
    default:
        return "info";
    }
}

static void WriteCheck(FILE* file, const CheckResult& result) {
    static char text[MaxFindings * 600];
    DescribeResult(result, text, sizeof text);
    fprintf(file, "    {\"name\": ");
    WriteString(file, result.check->name);
    fprintf(file, ", \"result\": \"%s\", \"holds\": ", OutcomeWord(OutcomeOf(result)));
    WriteString(file, result.check->holds);
    fprintf(file, ", \"text\": ");
    WriteString(file, text);
    fprintf(file, ", \"seconds\": %.3f, \"findings\": [", result.seconds);
    for (int f = 0; f < result.count; ++f) {
        fprintf(file, "%s{\"kind\": \"%s\", \"text\": ", f > 0 ? ", " : "",
                KindWord(result.findings[f].kind));
        WriteString(file, result.findings[f].text);
        fputc('}', file);
    }
    fprintf(file, "], \"findingsLeftOut\": %d}", result.dropped);
}

BOOL WriteJsonReport(const WCHAR* path, const char* plugin, const ReportRun& run,
                     const ReportFacts& facts, const CheckResult* results, int count) {
    FILE* file = _wfopen(path, L"wb");
    if (file == NULL)
        return FALSE;
    fprintf(file, "{\n  \"checker\": \"padhost --check\",\n  \"checkerVersion\": \"%s\",\n",
            FRAMEWRIGHT_VERSION_TEXT);
    fprintf(file, "  \"plugin\": ");
    WriteString(file, AnsiToUtf8(plugin));
    fprintf(file, ",\n  \"pluginVersion\": ");
    if (facts.hasVersion)
        WriteString(file, facts.version);
    else
        fprintf(file, "null");
    if (facts.fileRead)
        fprintf(file, ",\n  \"pluginSize\": %lu,\n  \"pluginSha256\": \"%s\"", facts.fileSize,
                facts.sha256);
    fprintf(file, ",\n  \"system\": ");
    WriteString(file, facts.system);
    fprintf(file, ",\n  \"wine\": ");
    if (facts.wine[0] != '\0')
        WriteString(file, facts.wine);
    else
        fprintf(file, "null");
    fprintf(file, ",\n  \"seed\": %lu,\n  \"strict\": %s,\n  \"level\": \"%s\",\n", run.seed,
            run.strict ? "true" : "false", run.habits ? "habits" : "rules");
    fprintf(file, "  \"callTimeoutMs\": %lu,\n", run.callTimeoutMs);
    const ReportSummary summary = Summarize(results, count);
    fprintf(file,
            "  \"summary\": {\"passed\": %d, \"warnings\": %d, \"failed\": %d, "
            "\"notApplicable\": %d},\n  \"checks\": [\n",
            summary.passed, summary.warnings, summary.failed, summary.notApplicable);
    for (int i = 0; i < count; ++i) {
        WriteCheck(file, results[i]);
        fprintf(file, "%s\n", i + 1 < count ? "," : "");
    }
    fprintf(file, "  ]\n}\n");
    return fclose(file) == 0;
}
