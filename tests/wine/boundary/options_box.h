// Watches for the options message box from a second thread while the call
// that opened it is waiting: records what the box shows, then presses OK.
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
    volatile LONG callReturned; // set by that thread once the call came back
    OptionsBoxSeen seen;
    HANDLE thread;
};

// Starts watching for a dialog-class window of the current thread.
void StartOptionsBoxWatch(OptionsBoxWatch* watch);
// Call once the opening call has returned: marks it and waits for the watcher.
void FinishOptionsBoxWatch(OptionsBoxWatch* watch);
