// Styles that survive a restart of the host: this program picks styles and
// ends the plug-in, then starts a second copy of itself, which opens the same
// pads, begins the plug-in and must see every pad in its saved frame; its End
// must leave the settings file exactly as the first End wrote it.
#include "style_support.h"

#include <stdlib.h>

struct RestartPad {
    LONG id;
    int pick; // 0: no pick
};

static const RestartPad restartPads[] = {
    {11, StyleDialog}, {12, StyleThinLine}, {13, StyleNone}, {14, 0}, {15, StyleStandard}};
static const char savedFrames[] = "11:2 12:3 13:4 14:1 15:1";

static const char* childIni; // set in the second copy

static void OpenRestartPads() {
    int slot = 0;
    for (const RestartPad& pad : restartPads)
        OpenSlotPad(pad.id, slot++, StyleStandard);
}

// Runs this program again with `arguments`, collecting what it prints.
static DWORD RunChild(const char* arguments, char* output, size_t size) {
    char command[2 * MAX_PATH];
    char self[MAX_PATH];
    GetModuleFileNameA(NULL, self, MAX_PATH);
    snprintf(command, sizeof command, "\"%s\" %s", self, arguments);
    return RunProgram(command, NULL, output, size);
}

TEST(SavedFramesSurviveARestart) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, NULL);
    OpenRestartPads();
    CHECK_EQ(1, session.plugin.beginPlugin());
    for (const RestartPad& pad : restartPads) {
        if (pad.pick != 0)
            CHECK_EQ(pad.pick == StyleStandard ? 0 : 1,
                     session.plugin.menuClick(pad.pick, PadWindow(pad.id)));
    }
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("11:1 12:1 13:1 14:1 15:1", FramesText(shown, sizeof shown));
    static char written[4096];
    ReadWholeFile(session.ini, written, sizeof written);
    CHECK_TEXT("5", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    CloseAllPads();

    char arguments[MAX_PATH + 32];
    snprintf(arguments, sizeof arguments, "--second-copy \"%s\"", session.ini);
    static char output[8192];
    const DWORD exitCode = RunChild(arguments, output, sizeof output);
    printf("second copy said:\n%s", output);
    CHECK_EQ(0, exitCode);
    CHECK(strstr(output, "1 passed, 0 failed") != NULL);
    static char rewritten[4096];
    ReadWholeFile(session.ini, rewritten, sizeof rewritten);
    CHECK_TEXT(written, rewritten);
    EndSession(&session);
}

// The second copy's half, run only by the first copy through RunChild.
TEST(SecondCopyFindsTheSavedFrames) {
    char shown[TextSize];
    if (childIni == NULL) {
        CHECK(!"runs only as the second copy, with --second-copy PATH");
        return;
    }
    static char before[4096];
    ReadWholeFile(childIni, before, sizeof before);
    OpenRestartPads();
    RECT clients[5];
    for (int i = 0; i < 5; ++i)
        clients[i] = WindowClientOnScreen(PadWindow(restartPads[i].id));
    Plugin plugin;
    LoadWatchedFramewright(&plugin);
    CHECK_EQ(1, plugin.setInitFile(childIni));
    CHECK_EQ(1, plugin.beginPlugin());
    CHECK_TEXT(savedFrames, FramesText(shown, sizeof shown));
    for (int i = 0; i < 5; ++i)
        CHECK_RECT(clients[i], WindowClientOnScreen(PadWindow(restartPads[i].id)));
    CHECK_EQ(1, plugin.endPlugin());
    CHECK_TEXT("11:1 12:1 13:1 14:1 15:1", FramesText(shown, sizeof shown));
    static char after[4096];
    ReadWholeFile(childIni, after, sizeof after);
    CHECK_TEXT(before, after);
    CloseAllPads();
    UnloadPlugin(&plugin);
}

// This program has its own main: the first copy runs the restart test, the
// second copy (started by it) its own half.
int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "--second-copy") == 0) {
        childIni = argv[2];
        char name[] = "SecondCopyFindsTheSavedFrames";
        char* selected[] = {argv[0], name};
        return RunTests(2, selected);
    }
    char name[] = "SavedFramesSurviveARestart";
    char* selected[] = {argv[0], name};
    return RunTests(argc > 1 ? argc : 2, argc > 1 ? argv : selected);
}
