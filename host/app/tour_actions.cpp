// The pad list, and the menus and boxes a tour holds open for a picture.
#include "tour_actions.h"

#include "host_text.h"
#include "host_ui.h"
#include "pad_host.h"
#include "plugin_session.h"
#include "tour_shots.h"

constexpr UINT ModalHoldDelay = 50; // the first look for the menu or box, then every 100 ms
constexpr int MenuOffset = 24;      // where in the pad the menu opens

// A maximised or minimised pad also shows where it restores to.
static void ListPadState(HWND window) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if ((!IsIconic(window) && !IsZoomed(window)) || !GetWindowPlacement(window, &placement))
        return;
    const RECT& r = placement.rcNormalPosition;
    HostPrint("    %s, restores to (%ld, %ld, %ld, %ld)",
              IsIconic(window) ? "minimised" : "maximised", r.left, r.top, r.right, r.bottom);
}

void ListPads() {
    for (int i = 0; i < OpenPadCount(); ++i) {
        const LONG padId = PadIdAt(i);
        HWND window = PadWindow(padId);
        RECT outer;
        RECT client;
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        POINT origin = {0, 0};
        ClientToScreen(window, &origin);
        OffsetRect(&client, origin.x, origin.y);
        HostPrint("  pad %ld: outer (%ld, %ld, %ld, %ld) client (%ld, %ld, %ld, %ld) frame %s",
                  padId, outer.left, outer.top, outer.right, outer.bottom, client.left, client.top,
                  client.right, client.bottom, FrameName(window));
        ListPadState(window);
    }
}

struct ModalShot {
    char name[MAX_PATH];
    BOOL isBox;
    BOOL done;
    ScreenImage last; // the screen at the last look
};

static BOOL CALLBACK FindMenuProc(HWND window, LPARAM found) {
    char className[16];
    if (IsWindowVisible(window) && GetClassNameA(window, className, sizeof className) &&
        lstrcmpA(className, "#32768") == 0) { // the system's popup menu class
        *reinterpret_cast<BOOL*>(found) = TRUE;
        return FALSE;
    }
    return TRUE;
}

static BOOL MenuShown() {
    BOOL found = FALSE;
    EnumThreadWindows(GetCurrentThreadId(), FindMenuProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs inside the menu's or box's own loop, every 100 ms until the menu or
// box is up and the screen showed the same picture at two looks in a row.
static BOOL ModalShotAction(void* context) {
    ModalShot* shot = static_cast<ModalShot*>(context);
    HWND box = shot->isBox ? FindMessageBox() : NULL;
    const BOOL up = shot->isBox ? box != NULL : MenuShown();
    if (!up || !ScreenSameAsLast(&shot->last))
        return FALSE;
    FreeScreenImage(&shot->last);
    if (shot->isBox) {
        DescribeMessageBox(box);
        TakeShot(shot->name);
        PressMessageBoxOk(box);
    } else {
        TakeShot(shot->name);
        EndMenu();
    }
    shot->done = TRUE;
    return TRUE;
}

BOOL ShowMenuForShot(LONG padId, const char* name) {
    HWND window = PadWindow(padId);
    if (window == NULL)
        return FALSE;
    ModalShot shot = {};
    lstrcpynA(shot.name, name, MAX_PATH);
    POINT at = {MenuOffset, MenuOffset};
    ClientToScreen(window, &at);
    ArmModalAction(ModalHoldDelay, ModalShotAction, &shot);
    const UINT command = TrackPadMenu(padId, at, TRUE);
    DisarmModalAction();
    FreeScreenImage(&shot.last);
    SettleScreen();
    return shot.done && command == 0;
}

BOOL ShowBoxForShot(const char* name, BOOL about) {
    ModalShot shot = {};
    shot.isBox = TRUE;
    lstrcpynA(shot.name, name, MAX_PATH);
    HWND owner = PadWindow(PadIdAt(0));
    ArmModalAction(ModalHoldDelay, ModalShotAction, &shot);
    if (about) {
        ShowPluginAbout(0, owner);
    } else {
        const LONG answer = PluginOptions(0, owner);
        HostPrint("  options answered %ld", answer);
    }
    DisarmModalAction();
    FreeScreenImage(&shot.last);
    SettleScreen();
    return shot.done;
}
