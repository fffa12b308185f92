// Watches for the options message box from a second thread while the call
// that opened it is waiting: records what the box shows, then presses OK.
// A box that does not come, or does not close, fails a check at the finish.
#pragma once

#include <windows.h>

struct OptionsBoxSeen {
    BOOL found;
    BOOL pendingWhenFound; // the opening call had not returned when the box was seen
    BOOL pendingAfterWait; // nor 200 ms later
    HWND box;
    char className[32];
    char caption[64];
    char text[128];
    HWND owner;
    BOOL ownerEnabled;
    int visibleButtons;
    int buttonId;     // of the last visible button
    int iconControls; // visible static controls showing an icon
    HICON icon;       // shown by the last of them
    DWORD style;
};

struct OptionsBoxWatch {
    DWORD threadId;             // the thread that opens the box
    DWORD timeLimitMs;          // for the box to come
    DWORD closeLimitMs;         // for the box to close after OK
    volatile LONG callReturned; // set by that thread once the call came back
    OptionsBoxSeen seen;
    char problem[128]; // why the watcher gave up, or empty
    HANDLE thread;
};

// Limits that only turn a box that never comes or never closes into a failure.
constexpr DWORD OptionsBoxTimeLimitMs = 30000;

// Starts watching for a dialog-class window of the current thread.
void StartOptionsBoxWatch(OptionsBoxWatch* watch, DWORD timeLimitMs = OptionsBoxTimeLimitMs,
                          DWORD closeLimitMs = OptionsBoxTimeLimitMs);
// Call once the opening call has returned: marks it, waits for the watcher
// and fails a check, at the caller's line, when the watcher had to give up.
#define FinishOptionsBoxWatch(watch) FinishOptionsBoxWatch_(__FILE__, __LINE__, (watch))
bool FinishOptionsBoxWatch_(const char* file, int line, OptionsBoxWatch* watch);
