// The command line of padhost --check.
#pragma once

#include <windows.h>

#include "check_report.h"

struct CheckCommand {
    const char* plugin;
    const char* report;
    const char* json;
    int pluginArgument; // the indexes of these on the command line, for their UTF-16 form
    int reportArgument;
    int jsonArgument;
    const char* only;
    DWORD callTimeoutMs;
    ReportRun run; // the random life's seed (from the clock without --seed), --strict
};

// Answers NULL, or what is wrong with the command line (argv[1] is --check).
const char* ParseCheckCommand(int argc, char** argv, CheckCommand* command);
// Whether --only (NULL: every check) names the check.
BOOL Selected(const char* only, const char* name);
