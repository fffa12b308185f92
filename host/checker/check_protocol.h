// The lines a check's own process says to the checker. It speaks to the
// parent through a pipe of its own (its handle given on the command line; the
// plug-in's standard output is another), one line at a time: "call NAME"
// before each plug-in call and "back" after it, so a hang names its call;
// "step" before a piece of the host's own work that waits on the system;
// "fail", "warn", "na" and "info" lines; "crash ..." from the
// unhandled-exception filter; "end" when the check ran to its end.
#pragma once

#include <windows.h>

// Where the lines go (the inherited write end of the parent's channel).
void UseReportChannel(HANDLE channel);
void Say(const char* kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
#define Fail(...) Say("fail", __VA_ARGS__)
#define Warn(...) Say("warn", __VA_ARGS__)
#define NotApplicable(...) Say("na", __VA_ARGS__)
#define Info(...) Say("info", __VA_ARGS__)
int FailCount(); // "fail" lines said so far
// A habit the interface allows within a plug-in's life (a thread, a timer or
// a window of its own between its calls): a failure when the run holds
// plug-ins to habits (--habits), else an info line.
void HoldHabits(BOOL hold);
BOOL HoldsHabits();
#define Habit(...) Say(HoldsHabits() ? "fail" : "info", __VA_ARGS__)
