// The in-process host of the host tests.
#include "host_session.h"

#include "fw_test.h"
#include "host_ui.h"
#include "plugin_session.h"
#include "tour.h"
#include "tour_shots.h"

char scratch[MAX_PATH];

void StartHost() {
    if (scratch[0] != '\0')
        return;
    MakeScratchFolder(scratch, sizeof scratch);
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, MAX_PATH);
    lstrcpyA(strrchr(path, '\\') + 1, "Framewright.vqx");
    CHECK_EQ(1, AddPluginFile(path));
    snprintf(path, sizeof path, "%s\\padhost.ini", scratch);
    SetSettingsFile(path);
    SetShotFolder(scratch);
    ShowBackdrop();
}

ScreenImage Screen() {
    SettleScreen();
    ScreenImage image;
    CHECK(CaptureScreen(&image));
    return image;
}

void Step(const char* format, long a, long b, long c, long d, long e) {
    char step[128];
    snprintf(step, sizeof step, format, a, b, c, d, e);
    CHECK(RunTourStep(step));
}
