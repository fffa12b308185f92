// The lines a check's process says to the parent, one finding a line.
#include <stdarg.h>
#include <stdio.h>

#include "check_child.h"
#include "host_text.h"

static int failCount;
static HANDLE channel;

void UseReportChannel(HANDLE handle) {
    channel = handle;
}

// The channel of its own, which the plug-in's output never reaches; standard
// output for a check run by hand without one.
static void WriteLine(const char* line, int length) {
    DWORD written = 0;
    WriteFile(channel != NULL ? channel : GetStdHandle(STD_OUTPUT_HANDLE), line,
              static_cast<DWORD>(length), &written, NULL);
}

// The longest line said; a longer one is cut where a UTF-8 character begins.
constexpr int LongestLine = 1023;

void Say(const char* kind, const char* format, ...) {
    static char line[4 * LongestLine];
    int used = snprintf(line, sizeof line, "%s ", kind);
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line + used, sizeof line - used, format, arguments);
    va_end(arguments);
    // One finding, one line: the parent splits on line breaks.
    for (char* c = line; *c != '\0'; ++c) {
        if (*c == '\r' || *c == '\n')
            *c = ' ';
    }
    used = Utf8CutLength(line, lstrlenA(line), LongestLine - 1);
    line[used++] = '\n';
    WriteLine(line, used);
    if (lstrcmpA(kind, "fail") == 0)
        ++failCount;
}

static BOOL holdsHabits;

void HoldHabits(BOOL hold) {
    holdsHabits = hold;
}

BOOL HoldsHabits() {
    return holdsHabits;
}

int FailCount() {
    return failCount;
}
