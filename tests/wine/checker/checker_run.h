// One run of the checker as its users start it (padhost.exe --check) over a
// plug-in, with all it said kept for the tests to read: the console output,
// the Markdown report and the JSON report, parsed.
#pragma once

#include <windows.h>

#include "json_reader.h"

struct CheckerRun {
    DWORD exitCode;
    char output[1 << 17];
    char report[1 << 17];
    char jsonText[1 << 17];
    JsonDocument json;
    bool parsed; // the JSON report is one valid JSON value
};

// The run the last RunChecker made.
extern CheckerRun checkerRun;

// The folder of this program, where the host and the samples are.
const char* ProgramFolder();

// Runs the checker over `plugin` (a name beside this program, or a full
// path) with `options`; both reports go to a scratch folder that is removed
// afterwards, the Markdown one named `reportName`. The random life takes
// seed 1 unless the options name another. A sample that writes win.ini has
// it put back as it was, so the prefix keeps nothing of the run. The host is
// the padhost.exe of `hostFolder`, this program's folder unless given.
DWORD RunChecker(const char* plugin, const char* options, DWORD timeLimitMs = 120000,
                 const char* reportName = "report.md", const char* hostFolder = NULL);

// The text of the JSON report's value at `path`, or "(missing)".
const char* JsonText(const char* path);
// The index of the check called `name` in the JSON report, or -1.
int JsonCheckIndex(const char* name);
// The console line of the check called `name` ("RESULT NAME TEXT (T s)"), or "".
void FindCheckLine(const char* name, char* line, size_t size);
