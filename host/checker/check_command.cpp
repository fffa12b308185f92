// The command line of padhost --check: the plug-in, the reports, the time
// limit per call, the checks chosen, the random life's seed and --strict,
// each wrong word named.
#include "check_command.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "checks.h"
#include "command_words.h"
#include "host_text.h"

constexpr DWORD DefaultCallTimeoutMs = 5000;

BOOL Selected(const char* only, const char* name) {
    if (only == NULL)
        return TRUE;
    const size_t length = strlen(name);
    for (const char* at = strstr(only, name); at != NULL; at = strstr(at + 1, name)) {
        const BOOL starts = at == only || at[-1] == ',';
        if (starts && (at[length] == ',' || at[length] == '\0'))
            return TRUE;
    }
    return FALSE;
}

// Every name of --only is a check; answers the first that is not, or NULL.
static const char* UnknownCheck(const char* only, char* name, size_t size) {
    for (const char* at = only; *at != '\0';) {
        const char* comma = strchr(at, ',');
        const size_t length = comma != NULL ? static_cast<size_t>(comma - at) : strlen(at);
        snprintf(name, size, "%.*s", static_cast<int>(length), at);
        if (FindCheck(name) == NULL)
            return name;
        at += length + (comma != NULL ? 1 : 0);
    }
    return NULL;
}

// Without --seed the random life takes one from the clock; it is printed either way.
static unsigned long SeedFromClock() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return (now.dwLowDateTime / 10000) % 1000000000ul + 1;
}

// The options' names without their "--", for the slash spelling of one.
static const char* const OptionNames[] = {"report", "json", "seed",
                                          "strict", "only", "call-timeout"};
constexpr int OptionCount = sizeof OptionNames / sizeof OptionNames[0];

// Answers NULL, or what is wrong with the command line.
const char* ParseCheckCommand(int argc, char** argv, CheckCommand* command) {
    *command = CheckCommand();
    command->callTimeoutMs = DefaultCallTimeoutMs;
    command->run.seed = SeedFromClock();
    static char wrong[MAX_PATH + 256];
    const char* slashed = NULL;
    for (int i = 2; i < argc; ++i) {
        const BOOL valued = strcmp(argv[i], "--report") == 0 || strcmp(argv[i], "--only") == 0 ||
                            strcmp(argv[i], "--call-timeout") == 0 ||
                            strcmp(argv[i], "--json") == 0 || strcmp(argv[i], "--seed") == 0;
        if (valued && i + 1 == argc) {
            snprintf(wrong, sizeof wrong, "%s needs a value after it", argv[i]);
            return wrong;
        }
        if (strcmp(argv[i], "--report") == 0) {
            command->report = argv[++i];
            command->reportArgument = i;
        } else if (strcmp(argv[i], "--json") == 0) {
            command->json = argv[++i];
            command->jsonArgument = i;
        } else if (strcmp(argv[i], "--seed") == 0)
            command->run.seed = strtoul(argv[++i], NULL, 10);
        else if (strcmp(argv[i], "--strict") == 0)
            command->run.strict = TRUE;
        else if (strcmp(argv[i], "--habits") == 0)
            command->run.habits = TRUE;
        else if (strcmp(argv[i], "--only") == 0)
            command->only = argv[++i];
        else if (strcmp(argv[i], "--call-timeout") == 0)
            command->callTimeoutMs = strtoul(argv[++i], NULL, 10);
        else if (argv[i][0] == '-')
            snprintf(wrong, sizeof wrong, "unknown option %s", AnsiToUtf8(argv[i]));
        else if ((slashed = SlashedOption(argv[i], OptionNames, OptionCount)) != NULL)
            lstrcpynA(wrong, slashed, sizeof wrong);
        else if (command->plugin != NULL)
            snprintf(wrong, sizeof wrong, "only one plug-in file can be checked at a time");
        else {
            command->plugin = argv[i];
            command->pluginArgument = i;
        }
        if (wrong[0] != '\0')
            return wrong;
    }
    char name[64];
    if (command->plugin == NULL)
        return "no plug-in file given";
    if (command->callTimeoutMs == 0)
        return "--call-timeout needs a number of milliseconds above 0";
    if (command->only != NULL && UnknownCheck(command->only, name, sizeof name) != NULL) {
        snprintf(wrong, sizeof wrong, "there is no check called \"%s\"; the checks are: ", name);
        for (int i = 0; i < CheckDefinitionCount(); ++i)
            snprintf(wrong + strlen(wrong), sizeof wrong - strlen(wrong), "%s%s", i > 0 ? ", " : "",
                     CheckDefinitionAt(i).name);
        return wrong;
    }
    return NULL;
}
