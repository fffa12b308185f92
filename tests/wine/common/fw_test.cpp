// Shared helpers of the Windows tests.
#include "fw_test.h"

#include <stdlib.h>

#include "child_pipe.h"
#include "folder_tree.h"
#include "test_guard.h"

// Looks beside the test program, not in the current folder. Exit code 2 keeps a failed load apart
// from the 0 and 1 of RunTests.
void LoadFramewright(Plugin* plugin) {
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, MAX_PATH);
    char* slash = strrchr(path, '\\');
    lstrcpyA(slash != NULL ? slash + 1 : path, "Framewright.vqx");
    if (!LoadPlugin(path, plugin)) {
        printf("cannot load %s (error %lu)\n", path, GetLastError());
        exit(2);
    }
}

RECT WindowOuter(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

// A client rectangle starts at (0, 0), so moving it by the screen position of that point is
// enough: a 300 by 200 client area at (8, 31) gives (8, 31, 308, 231).
RECT WindowClientOnScreen(HWND window) {
    RECT r = {};
    GetClientRect(window, &r);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

// The label with both rectangles goes to Check_ as its expression, so a failure prints all eight
// coordinates.
bool CheckRect_(const char* file, int line, const char* expression, const RECT& expected,
                const RECT& actual) {
    char label[512];
    snprintf(label, sizeof label, "%s: expected (%ld, %ld, %ld, %ld), got (%ld, %ld, %ld, %ld)",
             expression, expected.left, expected.top, expected.right, expected.bottom, actual.left,
             actual.top, actual.right, actual.bottom);
    return Check_(file, line, EqualRect(&expected, &actual) != 0, label);
}

int SizingFrameThickness() {
    return FrameThickness(WS_THICKFRAME);
}

BOOL SetSizingFrameThickness(int thickness) {
    if (FindSizingFrame(thickness) != 0)
        return TRUE;
    RestoreSizingFrame();
    // Under Wine every thickness the tests use is there; a Windows desktop
    // offers its own steps (they depend on its scaling), and then the test
    // cannot measure what it was written for.
    SkipTest("no border setting gives a sizing frame of %d px on this system", thickness);
    return FALSE;
}

// RunTests makes the same call after each test, so a test that returns early need not reach this
// one.
void RestoreSizingFrame() {
    RestoreSharedSettings();
}

// Every scratch folder this program made goes when it exits, also after
// failed checks or an exit() on a fatal one.
constexpr int MaxScratchFolders = 256;
// Holds copies of the paths, since the caller's buffer may be gone by the time the exit handler
// runs.
static char scratchFolders[MaxScratchFolders][MAX_PATH];
static int scratchCount;

static void RemoveScratchFolders() {
    while (scratchCount > 0)
        RemoveFolderTree(scratchFolders[--scratchCount]);
}

// The process id keeps programs running side by side apart, and `serial` keeps counting across
// calls. A name left over from an earlier process with the same id just moves on to the next
// number.
void MakeScratchFolder(char* path, size_t size) {
    static int serial;
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    for (;;) {
        snprintf(path, size, "%sfw-%lu-%d", base, GetCurrentProcessId(), ++serial);
        if (CreateDirectoryA(path, NULL))
            break;
        // Another number would not cure any other error, so the loop must end here.
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            printf("cannot create %s\n", path);
            exit(2);
        }
    }
    // The count is 0 only before the first folder is noted, so the handler is registered once.
    if (scratchCount == 0)
        atexit(RemoveScratchFolders);
    if (scratchCount < MaxScratchFolders)
        lstrcpynA(scratchFolders[scratchCount++], path, MAX_PATH);
}

// A file that cannot be opened reads as empty text. At most `size - 1` bytes are kept, and binary
// mode leaves line ends as they are.
void ReadWholeFile(const char* path, char* text, size_t size) {
    text[0] = '\0';
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return;
    const size_t length = fread(text, 1, size - 1, file);
    text[length] = '\0';
    fclose(file);
}

void WriteWholeFile(const char* path, const char* text) {
    FILE* file = fopen(path, "wb");
    if (file == NULL)
        return;
    fputs(text, file);
    fclose(file);
}

UINT SendMouseAt(DWORD flags, POINT at) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute positions are in 65536ths of the screen, rounded up so that
    // the system's rounding down lands on the pixel.
    const LONG width = GetSystemMetrics(SM_CXSCREEN);
    const LONG height = GetSystemMetrics(SM_CYSCREEN);
    // At width 1920, x = 100 gives 3414, which maps back to 100.02 and so to pixel 100. Plain
    // division would give 3413, which maps back to 99.99 and lands on pixel 99.
    input.mi.dx = (at.x * 65536 + width - 1) / width;
    input.mi.dy = (at.y * 65536 + height - 1) / height;
    // The move flag makes the position count, so a button flag passed with it acts at that spot.
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return SendInput(1, &input, sizeof input);
}

// Keeps what fits in `output` and counts the rest: the pipe is read to its
// end, so a child that prints a lot never finds it full or closed.
static void TakeOutput(HANDLE pipe, DWORD available, char* output, size_t size, size_t* kept,
                       size_t* printed) {
    char chunk[4096];
    DWORD got = 0;
    // Asks for no more than the peek reported, so ReadFile does not block waiting for a child that
    // is silent.
    while (available > 0 &&
           ReadFile(pipe, chunk, available < sizeof chunk ? available : sizeof chunk, &got, NULL) &&
           got > 0) {
        available -= got < available ? got : available;
        // One byte stays free for the terminator. With size 10, 7 kept and 5 read, 2 bytes are
        // copied, while `printed` still grows by 5.
        const size_t room = size - 1 - *kept;
        const size_t take = got < room ? got : room;
        memcpy(output + *kept, chunk, take);
        *kept += take;
        *printed += got;
    }
}

// Reads until the child has ended and the pipe is empty (or every writer has
// closed it); a child still running at the time limit is ended.
static void CollectOutput(HANDLE process, HANDLE pipe, ProgramRun* run, char* output, size_t size,
                          size_t* kept) {
    const DWORD start = GetTickCount();
    bool ended = false;
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(pipe, NULL, 0, NULL, &available, NULL))
            break; // every writer has closed the pipe
        if (available > 0) {
            TakeOutput(pipe, available, output, size, kept, &run->printed);
            continue;
        }
        // Leaves only when a peek made after the child's end finds nothing; output written between
        // the previous peek and the exit is still collected.
        if (ended)
            break;
        ended = WaitForSingleObject(process, 10) == WAIT_OBJECT_0;
        // Unsigned subtraction stays right when the tick count wraps to zero.
        if (!ended && GetTickCount() - start >= run->timeLimitMs) {
            TerminateProcess(process, ProgramTimedOut);
            // TerminateProcess only starts the ending, so wait for it to finish.
            WaitForSingleObject(process, INFINITE);
            run->timedOut = true;
            ended = true;
        }
    }
    // A child can close its output before it exits; without this wait the caller could read the
    // exit code of a process still running.
    WaitForSingleObject(process, INFINITE);
    run->elapsedMs = GetTickCount() - start;
}

// `run` may be NULL. Its `timeLimitMs` is read as input, while the other three fields used here
// are results and are reset first.
DWORD RunProgram(const char* commandLine, const char* folder, char* output, size_t size,
                 ProgramRun* run) {
    ProgramRun defaults;
    if (run == NULL)
        run = &defaults;
    run->printed = 0;
    run->elapsedMs = 0;
    run->timedOut = false;
    output[0] = '\0';
    HANDLE process = NULL;
    HANDLE readEnd = NULL;
    if (!StartPipedChild(commandLine, folder, 0, &process, &readEnd)) {
        printf("cannot start %s (error %lu)\n", commandLine, GetLastError());
        return ProgramNotStarted;
    }
    size_t kept = 0;
    CollectOutput(process, readEnd, run, output, size, &kept);
    output[kept] = '\0';
    CloseHandle(readEnd);
    if (run->printed > kept)
        printf("output of %s cut at %u of %u bytes\n", commandLine, static_cast<unsigned>(kept),
               static_cast<unsigned>(run->printed));
    if (run->timedOut)
        printf("%s was still running after %lu ms; ended it\n", commandLine, run->timeLimitMs);
    DWORD exitCode = ProgramNotStarted;
    GetExitCodeProcess(process, &exitCode);
    CloseHandle(process);
    return exitCode;
}

// The state is tested before the clock, so one already reached passes even with a limit of 0.
bool WaitForState_(const char* file, int line, const char* what, bool (*reached)(void*),
                   void* context, DWORD limitMs) {
    const DWORD start = GetTickCount();
    while (!reached(context)) {
        if (GetTickCount() - start >= limitMs) {
            char label[256];
            snprintf(label, sizeof label, "gave up after %lu s waiting for %s", limitMs / 1000,
                     what);
            return Check_(file, line, false, label);
        }
        // The awaited state may depend on messages to this thread's own windows, which would not
        // be handled if it only slept.
        PumpMessages();
        // Wakes early for new input, and otherwise after 10 ms to look again at states that change
        // without a message.
        MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}
