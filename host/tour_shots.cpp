// The tour's pictures: where they go, and one picture of the screen as it
// shows now.
#include <stdio.h>

#include "host_text.h"
#include "pad_host.h"
#include "screenshot.h"
#include "tour.h"
#include "tour_actions.h"

static char shotFolder[MAX_PATH];

void SetShotFolder(const char* folder) {
    lstrcpynA(shotFolder, folder, MAX_PATH);
}

BOOL HasShotFolder() {
    return shotFolder[0] != '\0';
}

void SettleScreen() {
    // Wine copies a window's painting to the X server a little later.
    for (int round = 0; round < 4; ++round) {
        PumpMessages();
        Sleep(25);
    }
    PumpMessages();
}

BOOL TakeShot(const char* name, const RECT* crop) {
    if (!HasShotFolder())
        return FALSE;
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\%s.png", shotFolder, name);
    ScreenImage image;
    char error[256] = "";
    BOOL ok = CaptureScreen(&image) && WritePng(path, image, crop, error, sizeof error);
    FreeScreenImage(&image);
    HostPrint("  shot %s%s%s", AnsiToUtf8(path), ok ? "" : ": FAILED: ", error);
    return ok;
}
