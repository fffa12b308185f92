// The probe that test_harness runs as a child, one test at a time, each
// showing a fault the harness must report rather than hide or hang on.
#include <stdint.h>

#include "fw_test.h"
#include "options_box.h"

// An address no program maps, written through a volatile so the compiler
// keeps the store.
static void WriteToLowAddress() {
    volatile uintptr_t address = 0x10;
    *reinterpret_cast<volatile int*>(address) = 1;
}

TEST(CrashInProgram) {
    WriteToLowAddress();
}

// The fault inside a DLL: msvcrt's strlen reading a null pointer.
TEST(CrashInDll) {
    typedef size_t(__cdecl * Strlen)(const char*);
    const Strlen length = reinterpret_cast<Strlen>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("msvcrt.dll"), "strlen")));
    volatile const char* text = NULL;
    printf("length %u\n", static_cast<unsigned>(length(const_cast<const char*>(text))));
}

// Without the runner's report, as a crashing program that has none (the
// reference host): only the prefix's crash debugger settings keep it from
// waiting on a crash dialog.
// Deeper than any stack; the frame's buffer keeps the compiler from making
// it a loop.
static volatile int recursionLimit = 1 << 30;
static int Recurse(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    return depth < recursionLimit ? Recurse(depth + 1) + frame[0] : 0;
}

TEST(StackOverflow) {
    printf("%d\n", Recurse(0));
}

TEST(CrashWithoutReport) {
    SetUnhandledExceptionFilter(NULL);
    WriteToLowAddress();
}

TEST(BorderChangedThenFailedCheck) {
    if (!CHECK(SetSizingFrameThickness(7)))
        return;
    Check_(__FILE__, __LINE__, false, "a deliberate failure, leaving the border changed");
}

TEST(BorderChangedThenCrash) {
    CHECK(SetSizingFrameThickness(7));
    WriteToLowAddress();
}

// A check of Wine's own behaviour fails under Wine, saying so.
TEST(WineBehaviourNotThere) {
    CHECK_WINE(GetDesktopWindow() == NULL);
}

// A sizing frame no border setting gives: on Windows the test is skipped
// with the reason; under Wine, where every thickness the tests use is there,
// it fails with the same reason.
TEST(ThicknessThatIsNotThere) {
    CHECK(!SetSizingFrameThickness(5000));
}

// A megabyte on stdout, more than any caller's buffer.
TEST(PrintsAMegabyte) {
    static char block[65536];
    memset(block, 'x', sizeof block);
    for (int i = 0; i < 16; ++i)
        fwrite(block, 1, sizeof block, stdout);
}

constexpr DWORD ShortWatchMs = 300;

// The box comes once the watcher has given up waiting for it and ended.
TEST(BoxAfterTheWatcherGaveUp) {
    OptionsBoxWatch watch;
    StartOptionsBoxWatch(&watch, ShortWatchMs);
    WaitForSingleObject(watch.thread, INFINITE);
    MessageBoxA(NULL, "late box", "late box", MB_OK);
    FinishOptionsBoxWatch(&watch);
}

static INT_PTR CALLBACK IgnoreCommands(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// A dialog box whose OK does nothing.
TEST(BoxThatIgnoresOk) {
    struct {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } dialog = {};
    dialog.header.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
    dialog.header.cx = 100;
    dialog.header.cy = 40;
    OptionsBoxWatch watch;
    StartOptionsBoxWatch(&watch, OptionsBoxTimeLimitMs, ShortWatchMs);
    DialogBoxIndirectParamA(GetModuleHandleA(NULL), &dialog.header, NULL, IgnoreCommands, 0);
    FinishOptionsBoxWatch(&watch);
}

// Three hundred tests, more than the registry once kept.
static bool RegisterNumberedTests() {
    static char names[300][16];
    for (int i = 0; i < 300; ++i) {
        snprintf(names[i], sizeof names[i], "Numbered%03d", i);
        new TestRegistrar(names[i], [] { printf("a numbered test ran\n"); });
    }
    return true;
}
static const bool numberedTests = RegisterNumberedTests();

int main(int argc, char** argv) {
    // The probe runs only the tests it is told to run.
    return argc > 1 && numberedTests ? RunTests(argc, argv) : 2;
}
