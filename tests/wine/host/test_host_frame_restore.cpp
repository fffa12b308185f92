// The sizing frame padhost.exe changes for --frame and the frame step: on
// Windows it belongs to the user's whole session, so the host changes it only
// with --allow-session-frame and puts it back however it ends; under Wine it
// belongs to the Wine server and --frame alone changes it, as the tests use.
#include "child_pipe.h"
#include "fw_test.h"
#include "host_run.h"
#include "running_on_wine.h"

static char output[65536];

// The sizing frame as a program started now sees it: a running program keeps
// the setting it read (in Wine both SPI_GETBORDER and AdjustWindowRectEx),
// so this one would miss the host's change. A new host lists a pad's rectangles.
static int BorderSetting() {
    static char listed[8192];
    RunHost("Partial.vqx --steps \"open 1 100 100 300 250; list\"", listed, sizeof listed);
    const char* client = strstr(listed, "client (");
    return client != NULL ? atoi(client + strlen("client (")) - 100 : -1;
}

// This program's own reading of the border is the one it started with; set
// again it undoes whatever a failed host left behind for later programs.
static void PutBorderBack() {
    UINT border = 1;
    SystemParametersInfoA(SPI_GETBORDER, 0, &border, 0);
    SystemParametersInfoA(SPI_SETBORDER, border, NULL, 0);
}

// The host's arguments with a settings file in a new scratch folder.
static const char* WithScratchIni(const char* arguments) {
    static char line[2 * MAX_PATH + 256];
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    snprintf(line, sizeof line, "--ini \"%s\\padhost.ini\" %s", folder, arguments);
    return line;
}

TEST(FrameOnWindowsNeedsTheExplicitForm) {
    const int before = BorderSetting();
    const DWORD plain = RunHost(WithScratchIni("Framewright.vqx --frame 9 --steps \"list\""),
                                output, sizeof output);
    printf("%s", output);
    if (RunningOnWine()) {
        CHECK_EQ(0, plain);
        CHECK_OUTPUT(output, "  sizing frame 9 px");
    } else {
        CHECK_EQ(2, plain);
        CHECK_OUTPUT_HAS(output, "add --allow-session-frame to do it");
        CHECK_EQ(before, BorderSetting());
        // The frame step of a tour is held to the same.
        CHECK_EQ(1, RunHost(WithScratchIni("Framewright.vqx --steps \"frame 9\""), output,
                            sizeof output));
        CHECK_OUTPUT_HAS(output, "add --allow-session-frame to do it");
    }
    CHECK_EQ(before, BorderSetting());
    CHECK_EQ(0, RunHost(WithScratchIni(
                            "Framewright.vqx --frame 9 --allow-session-frame --steps \"list\""),
                        output, sizeof output));
    printf("%s", output);
    CHECK_OUTPUT(output, "  sizing frame 9 px");
    if (!RunningOnWine())
        CHECK_OUTPUT_HAS(output, "now has a sizing frame of 9 px, until the host ends");
    CHECK_EQ(before, BorderSetting());
    PutBorderBack();
}

// A plug-in that crashes in a pick ends the host through its unhandled
// exception filter, which gives the setting back first.
TEST(CrashPutsTheFrameBack) {
    const int before = BorderSetting();
    const DWORD code = RunHost(WithScratchIni("SampleCrash.vqx --frame 9 --allow-session-frame "
                                              "--steps \"open 1 100 100 300 300; pick 1 1\""),
                               output, sizeof output);
    printf("%s", output);
    CHECK_OUTPUT(output, "  sizing frame 9 px");
    CHECK(code > 4); // no exit of the host's own: the process crashed
    CHECK_EQ(before, BorderSetting());
    PutBorderBack();
}

struct WindowSearch {
    DWORD processId;
    HWND found;
};

static BOOL CALLBACK FindSessionEndWindow(HWND window, LPARAM context) {
    WindowSearch* search = reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (owner == search->processId && lstrcmpA(name, "PadhostSessionEnd") == 0)
        search->found = window;
    return search->found == NULL;
}

static HWND SessionEndWindowOf(DWORD processId) {
    WindowSearch search = {processId, NULL};
    EnumWindows(FindSessionEndWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Windows ends a program soon after WM_ENDSESSION, without a normal exit:
// the host puts the setting back while it handles the message.
TEST(SessionEndPutsTheFrameBack) {
    const int before = BorderSetting();
    char folder[MAX_PATH];
    ProgramFolder(folder);
    char command[3 * MAX_PATH + 300];
    snprintf(command, sizeof command, "\"%s\\padhost.exe\" %s", folder,
             WithScratchIni("Framewright.vqx --frame 9 --allow-session-frame"));
    GetDesktopWindow(); // see RunHost: the desktop process must not inherit the pipe
    HANDLE process = NULL;
    HANDLE pipe = NULL;
    if (!CHECK(StartPipedChild(command, folder, 1 << 16, &process, &pipe)))
        return;
    const DWORD processId = GetProcessId(process);
    HWND listener = NULL;
    // The window comes once the setting is in place; before, a new program
    // could read one of the settings the host steps through to find 9 px.
    if (WAIT_FOR("the host's session-end window", [&] {
            listener = SessionEndWindowOf(processId);
            return listener != NULL;
        })) {
        CHECK_EQ(9, BorderSetting());
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(listener, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK,
                            StateWaitLimitMs, &answer);
        CHECK(SendMessageTimeoutA(listener, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK,
                                  StateWaitLimitMs, &answer) != 0);
        CHECK_EQ(before, BorderSetting());
    }
    TerminateProcess(process, 0); // as the system does once the session ends
    WaitForSingleObject(process, StateWaitLimitMs);
    DWORD got = 0;
    if (ReadFile(pipe, output, sizeof output - 1, &got, NULL)) {
        output[got] = '\0';
        printf("%s", output);
    }
    PutBorderBack();
    CloseHandle(process);
    CloseHandle(pipe);
}
