// What the Windows tests share: loading the built plug-in from the test
// program's folder, window geometry read-outs, the sizing-frame thickness,
// and scratch folders for settings files.
#pragma once

#include <windows.h>

#include "check.h"
#include "pad_host.h"
#include "sizing_frame.h"

// Loads Framewright.vqx from the folder of the running program; stops the
// program with a message when it cannot.
void LoadFramewright(Plugin* plugin);

RECT WindowOuter(HWND window); // GetWindowRect
RECT WindowClientOnScreen(HWND window);

#define CHECK_RECT(expected, actual) CheckRect_(__FILE__, __LINE__, #actual, (expected), (actual))
bool CheckRect_(const char* file, int line, const char* expression, const RECT& expected,
                const RECT& actual);

// Sets the sizing frame so AdjustWindowRectEx adds `thickness` pixels on each
// side for WS_THICKFRAME; answers FALSE when no border setting gives it, and
// then skips the running test (on Windows; under Wine it fails). The
// setting belongs to the Wine server, so tests that change it hold the
// desktop lock and end with RestoreSizingFrame, which puts back the border
// the program found; the test runner does the same after every test and on
// a crash, so a failed test cannot leave it changed.
BOOL SetSizingFrameThickness(int thickness);
void RestoreSizingFrame();
int SizingFrameThickness();

// Runs a command line (in `folder`, or the current one when NULL), collects
// what it prints on stdout and stderr, and answers its exit code, or
// ProgramNotStarted. Output beyond `size` is read and dropped, and said so;
// a program still running at the time limit is ended with ProgramTimedOut.
constexpr DWORD ProgramNotStarted = 0xFFFFFFFF;
constexpr DWORD ProgramTimedOut = 0xFFFFFFFE;
struct ProgramRun {
    DWORD timeLimitMs = 120000;
    size_t printed = 0;  // bytes the program printed, also those dropped
    DWORD elapsedMs = 0; // from its start to its end
    bool timedOut = false;
};
DWORD RunProgram(const char* commandLine, const char* folder, char* output, size_t size,
                 ProgramRun* run = NULL);

// A new empty folder under the temporary folder, e.g. "C:\...\fw-1234-1";
// it is removed with all it holds when the program exits.
void MakeScratchFolder(char* path, size_t size);
// The file's whole content as text (empty when it does not exist).
void ReadWholeFile(const char* path, char* text, size_t size);
void WriteWholeFile(const char* path, const char* text);

// Real mouse input through the system's input queue: a move to the screen
// point `at` with the MOUSEEVENTF_ button `flags`. Answers SendInput's count
// of events it took (1 when it took the move).
UINT SendMouseAt(DWORD flags, POINT at);

// Waits for a state, not for a time: pumps this thread's messages and asks
// `reached` (a callable answering bool) again until it answers true. The limit
// only turns a hang into a failed check, which names what it waited for.
constexpr DWORD StateWaitLimitMs = 30000;
#define WAIT_FOR(what, reached) WaitFor_(__FILE__, __LINE__, (what), (reached))
bool WaitForState_(const char* file, int line, const char* what, bool (*reached)(void*),
                   void* context, DWORD limitMs);
template <typename Reached>
bool WaitFor_(const char* file, int line, const char* what, Reached reached,
              DWORD limitMs = StateWaitLimitMs) {
    return WaitForState_(
        file, line, what, [](void* context) { return (*static_cast<Reached*>(context))(); },
        &reached, limitMs);
}
