// The command line of padhost --check: the plug-in, the reports, the time
// limit per call, the checks chosen, the random life's seed and --strict,
// each wrong word named.
#include "check_command.h"

#include <stdio.h>
#include <string.h>

#include "checks.h"
#include "command_words.h"
#include "host_text.h"

// Turns the words after --check into a CheckCommand, or stops at the first thing wrong and answers
// a message about it. ParseCheckCommand sets the defaults first, so that the words override them,
// then walks the words, and only then judges the whole: a plug-in given, a time limit above 0,
// known names in --only. UnknownCheck does the last through FindCheck, because Selected answers
// only yes or no and cannot report a misspelt name. The command keeps pointers into argv, which
// must outlive it.
constexpr DWORD DefaultCallTimeoutMs = 5000;

BOOL Selected(const char* only, const char* name) {
    if (only == NULL)
        return TRUE;
    const size_t length = strlen(name);
    // A hit counts only as a whole word of the list. With only = "timers,timing" and name =
    // "timing" the hit is at offset 7, at[-1] is a comma and at[6] is the end: TRUE. A hit inside
    // a longer word fails, and the search goes on one byte later.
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

constexpr unsigned long LongestCallTimeoutMs = 3600000;

// A whole decimal number from `low` to `high`, digits only: no sign, no
// unit, nothing after it (strtoul would read "5s" as 5 and "-1" as 4294967295).
static BOOL WholeNumber(const char* word, unsigned long low, unsigned long high,
                        unsigned long* value) {
    unsigned long long number = 0;
    if (*word == '\0')
        return FALSE;
    for (const char* c = word; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9')
            return FALSE;
        number = number * 10 + static_cast<unsigned long long>(*c - '0');
        if (number > high)
            return FALSE;
    }
    if (number < low)
        return FALSE;
    *value = static_cast<unsigned long>(number);
    return TRUE;
}

// Reads an option's number, or says in `wrong` which option and what it takes.
static BOOL OptionNumber(const char* option, const char* word, const char* what, unsigned long low,
                         unsigned long high, unsigned long* value, char* wrong, size_t size) {
    if (WholeNumber(word, low, high, value))
        return TRUE;
    snprintf(wrong, size, "%s %s: %s must be a whole number from %lu to %lu", option,
             AnsiToUtf8(word), what, low, high);
    return FALSE;
}

// Without --seed the random life takes one from the clock; it is printed either way.
static unsigned long SeedFromClock() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // FILETIME counts steps of 100 ns, so dividing by 10000 gives milliseconds. The low half is at
    // most 4294967295, which makes 429496; the 1 added keeps the seed from being 0.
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
    static char wrong[2 * 3 * MAX_PATH + 256];
    wrong[0] = '\0';
    const char* slashed = NULL;
    unsigned long number = 0;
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
        } else if (strcmp(argv[i], "--seed") == 0) {
            if (OptionNumber("--seed", argv[++i], "the seed", 0, 0xFFFFFFFFul, &number, wrong,
                             sizeof wrong))
                command->run.seed = number;
        } else if (strcmp(argv[i], "--strict") == 0)
            command->run.strict = TRUE;
        else if (strcmp(argv[i], "--habits") == 0)
            command->run.habits = TRUE;
        else if (strcmp(argv[i], "--only") == 0)
            command->only = argv[++i];
        else if (strcmp(argv[i], "--call-timeout") == 0) {
            if (OptionNumber("--call-timeout", argv[++i], "the milliseconds", 1,
                             LongestCallTimeoutMs, &number, wrong, sizeof wrong))
                command->callTimeoutMs = number;
        } else if (argv[i][0] == '-')
            snprintf(wrong, sizeof wrong, "unknown option %s", AnsiToUtf8(argv[i]));
        else if ((slashed = SlashedOption(argv[i], OptionNames, OptionCount)) != NULL)
            lstrcpynA(wrong, slashed, sizeof wrong);
        else if (command->plugin != NULL)
            snprintf(wrong, sizeof wrong,
                     "only one plug-in file can be checked at a time (here %s and %s)",
                     AnsiToUtf8(command->plugin), AnsiToUtf8(argv[i]));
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
    if (command->only != NULL && command->only[0] == '\0')
        return "--only needs the name of at least one check";
    if (command->only != NULL && UnknownCheck(command->only, name, sizeof name) != NULL) {
        snprintf(wrong, sizeof wrong, "there is no check called \"%s\"; the checks are: ", name);
        for (int i = 0; i < CheckDefinitionCount(); ++i)
            snprintf(wrong + strlen(wrong), sizeof wrong - strlen(wrong), "%s%s", i > 0 ? ", " : "",
                     CheckDefinitionAt(i).name);
        return wrong;
    }
    return NULL;
}
