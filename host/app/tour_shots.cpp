// The tour's pictures: where they go, and one picture of the screen as it
// shows now.
#include "tour_shots.h"

#include <stdio.h>

#include "host_text.h"
#include "pad_host.h"
#include "screenshot.h"

static char shotFolder[MAX_PATH];

constexpr UINT SettleLimitMs = 20000;

void SetShotFolder(const char* folder) {
    lstrcpynA(shotFolder, folder, MAX_PATH);
}

BOOL HasShotFolder() {
    return shotFolder[0] != '\0';
}

BOOL ScreenSameAsLast(ScreenImage* last) {
    ScreenImage now;
    if (!CaptureScreen(&now))
        return TRUE; // no picture to wait for
    const BOOL same = SameImage(*last, now);
    FreeScreenImage(last);
    *last = now;
    return same;
}

void SettleScreen() {
    // Wine copies a window's painting to the X server a little later: the
    // screen has settled once two pictures in a row are the same. The limit
    // only ends the wait for a screen that never stops changing.
    ScreenImage last = {};
    const DWORD start = GetTickCount();
    BOOL settled = FALSE;
    while (!settled && GetTickCount() - start < SettleLimitMs) {
        PumpMessages();
        settled = ScreenSameAsLast(&last);
    }
    FreeScreenImage(&last);
    if (!settled)
        HostPrint("  the screen was still changing after %u s", SettleLimitMs / 1000);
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
