// The command line of padhost --check.
#pragma once

#include <windows.h>

struct CheckCommand {
    const char* plugin;
    const char* report;
    int pluginArgument; // the indexes of both on the command line, for their UTF-16 form
    int reportArgument;
    const char* only;
    DWORD callTimeoutMs;
};

// Answers NULL, or what is wrong with the command line (argv[1] is --check).
const char* ParseCheckCommand(int argc, char** argv, CheckCommand* command);
// Whether --only (NULL: every check) names the check.
BOOL Selected(const char* only, const char* name);
