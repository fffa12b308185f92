// The plug-in checker of the reference host: padhost.exe --check PLUGIN.vqx
// (CHECK_USAGE below has its options) runs every check in a child process
// of its own,
//   padhost.exe --check-one NAME PLUGIN.vqx
// and prints one line per check and a summary; exit code 0 only when no check
// failed. The check of a host without pad queries runs in padhost-bare.exe,
// the same program without exports, found beside padhost.exe.
#pragma once

#include <windows.h>

// The checker's command line, for every usage text: two lines, the second
// indented under the first for a first line that starts 7 characters in
// ("usage: ").
#define CHECK_USAGE                                                                                \
    "padhost --check PLUGIN.vqx [--report FILE.md] [--json FILE.json] [--strict]\n"                \
    "                [--habits] [--seed N] [--call-timeout MS] [--only CHECK,...]"

// Exit codes of padhost --check.
constexpr int CheckExitPassed = 0;
constexpr int CheckExitFailed = 1; // a check failed
constexpr int CheckExitUsage = 2;  // a wrong command line, a report that cannot be written, or
                                   // a checker that cannot set itself up (its scratch folder)

BOOL IsCheckCommand(int argc, char** argv);
int RunCheckCommand(int argc, char** argv);
