// The tour steps:
//   open ID L T R B    a pad with that ID (0: the next free one) and outer rectangle
//   close ID           close a pad
//   pick ID ITEM [P]   pick menu item ITEM of plug-in P (1 by default) on a pad
//   menu ID [NAME]     open a pad's context menu, print it, take shot NAME, close it
//   options [NAME]     the plug-in's options box: print it, take shot NAME, press OK
//   about [NAME]       the host's box about the plug-in, likewise
//   start, stop, restart   begin the plug-ins; end and unload them; both
//   shot NAME          a PNG of the whole screen
//   list               every pad with its rectangles and frame
//   frame N            make the sizing frame N pixels thick (for the whole Wine
//                      server or desktop session; undone when the host ends)
//   wait MS, quit
// The plug-ins begin before the first step other than "open" and "frame", so
// the pads of the opening steps are there when saved frames are applied.
#include "tour.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host_text.h"
#include "host_ui.h"
#include "pad_host.h"
#include "plugin_session.h"
#include "screenshot.h"

static char shotFolder[MAX_PATH];
static BOOL autoStartDone;
static BOOL sizingFrameChanged;

constexpr int MaxStepWords = 8;
constexpr int MaxStepBytes = 512;
constexpr UINT ModalHoldDelay = 400; // lets the menu or box paint before the shot
constexpr int MenuOffset = 24;       // where in the pad the menu opens
constexpr int MaxBorderSetting = 50;

void SetShotFolder(const char* folder) {
    lstrcpynA(shotFolder, folder, MAX_PATH);
}

void SettleScreen() {
    // Wine copies a window's painting to the X server a little later.
    for (int round = 0; round < 4; ++round) {
        PumpMessages();
        Sleep(25);
    }
    PumpMessages();
}

BOOL TakeShot(const char* name) {
    char path[MAX_PATH];
    if (shotFolder[0] != '\0')
        snprintf(path, sizeof path, "%s\\%s.png", shotFolder, name);
    else
        snprintf(path, sizeof path, "%s.png", name);
    ScreenImage image;
    BOOL ok = CaptureScreen(&image) && WritePng(path, image);
    FreeScreenImage(&image);
    HostPrint("  shot %s%s", path, ok ? "" : ": FAILED");
    return ok;
}

static void ListPads() {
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
    }
}

struct ModalShot {
    char name[MAX_PATH];
    BOOL isBox;
    BOOL done;
};

static BOOL ModalShotAction(void* context) {
    ModalShot* shot = static_cast<ModalShot*>(context);
    if (shot->isBox) {
        HWND box = FindMessageBox();
        if (box == NULL)
            return FALSE;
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

static BOOL MenuStep(LONG padId, const char* name) {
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
    SettleScreen();
    return shot.done && command == 0;
}

// Shows a box through `show` and photographs it; FALSE when no box was seen.
static BOOL BoxStep(const char* name, BOOL about) {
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
    SettleScreen();
    return shot.done;
}

static int SizingFrame() {
    RECT r = {0, 0, 100, 100};
    AdjustWindowRectEx(&r, WS_POPUP | WS_THICKFRAME, FALSE, 0);
    return -r.left;
}

// The border setting's steps differ between systems, so it is searched.
static BOOL FrameStep(int thickness) {
    sizingFrameChanged = TRUE;
    for (int border = 1; border <= MaxBorderSetting; ++border) {
        SystemParametersInfoA(SPI_SETBORDER, border, NULL, 0);
        if (SizingFrame() >= thickness)
            break;
    }
    HostPrint("  sizing frame %d px", SizingFrame());
    return SizingFrame() == thickness;
}

void RestoreSizingFrameSetting() {
    if (sizingFrameChanged)
        SystemParametersInfoA(SPI_SETBORDER, 1, NULL, 0);
    sizingFrameChanged = FALSE;
}

static BOOL OpenStep(const char* const* word, int words) {
    if (words != 6)
        return FALSE;
    PadOptions options =
        StandardPadOptions(atoi(word[2]), atoi(word[3]), atoi(word[4]), atoi(word[5]));
    options.id = atol(word[1]);
    const LONG padId = HostOpenPad(options);
    HostPrint("  opened pad %ld", padId);
    return padId != 0;
}

static BOOL PickStep(const char* const* word, int words) {
    if (words != 3 && words != 4)
        return FALSE;
    const LONG padId = atol(word[1]);
    const int plugin = words == 4 ? atoi(word[3]) - 1 : 0;
    if (PadWindow(padId) == NULL)
        return FALSE;
    const LONG answer = PluginMenuClick(plugin, atoi(word[2]), PadWindow(padId));
    HostPrint("  answer %ld, frame %s", answer, FrameName(PadWindow(padId)));
    return answer >= 0;
}

static BOOL RunWords(const char* const* word, int words) {
    const char* verb = word[0];
    if (lstrcmpA(verb, "open") == 0)
        return OpenStep(word, words);
    if (lstrcmpA(verb, "frame") == 0 && words == 2)
        return FrameStep(atoi(word[1]));
    if (!autoStartDone) {
        autoStartDone = TRUE;
        StartPlugins();
    }
    if (lstrcmpA(verb, "close") == 0 && words == 2) {
        const BOOL open = PadWindow(atol(word[1])) != NULL;
        ClosePad(atol(word[1]));
        return open;
    }
    if (lstrcmpA(verb, "pick") == 0)
        return PickStep(word, words);
    if (lstrcmpA(verb, "menu") == 0 && (words == 2 || words == 3)) {
        char name[64];
        snprintf(name, sizeof name, "menu-%s", word[1]);
        return MenuStep(atol(word[1]), words == 3 ? word[2] : name);
    }
    if ((lstrcmpA(verb, "options") == 0 || lstrcmpA(verb, "about") == 0) && words <= 2)
        return BoxStep(words == 2 ? word[1] : verb, verb[0] == 'a');
    const BOOL restart = lstrcmpA(verb, "restart") == 0;
    if (restart || lstrcmpA(verb, "stop") == 0)
        StopPlugins();
    if (restart || lstrcmpA(verb, "start") == 0)
        StartPlugins();
    if (restart || lstrcmpA(verb, "stop") == 0 || lstrcmpA(verb, "start") == 0)
        return TRUE;
    if (lstrcmpA(verb, "shot") == 0 && words == 2)
        return TakeShot(word[1]);
    if (lstrcmpA(verb, "list") == 0)
        ListPads();
    else if (lstrcmpA(verb, "wait") == 0 && words == 2)
        Sleep(static_cast<DWORD>(atoi(word[1])));
    else if (lstrcmpA(verb, "quit") == 0)
        RequestHostQuit();
    else
        return FALSE;
    return TRUE;
}

BOOL RunTourStep(const char* step) {
    char line[MaxStepBytes];
    lstrcpynA(line, step, MaxStepBytes);
    char* comment = strchr(line, '#');
    if (comment != NULL)
        *comment = '\0';
    const char* word[MaxStepWords];
    int words = 0;
    for (char* token = strtok(line, " \t\r\n"); token != NULL && words < MaxStepWords;
         token = strtok(NULL, " \t\r\n"))
        word[words++] = token;
    if (words == 0)
        return TRUE;
    char shown[MaxStepBytes] = {};
    for (int i = 0; i < words; ++i) {
        lstrcatA(shown, i == 0 ? "" : " ");
        lstrcatA(shown, word[i]);
    }
    HostPrint("> %s", shown);
    const BOOL ok = RunWords(word, words);
    SettleScreen();
    if (!ok)
        HostPrint("  step failed: %s", shown);
    return ok;
}

int RunTourText(const char* text) {
    int failed = 0;
    while (*text != '\0' && !HostQuitRequested()) {
        size_t length = strcspn(text, ";#\n");
        // A comment runs to the end of its line, ";" included.
        if (text[length] == '#')
            length += strcspn(text + length, "\n");
        char step[MaxStepBytes];
        const size_t kept = length < MaxStepBytes - 1 ? length : MaxStepBytes - 1;
        memcpy(step, text, kept);
        step[kept] = '\0';
        failed += RunTourStep(step) ? 0 : 1;
        text += length;
        if (*text != '\0')
            ++text;
    }
    return failed;
}

int RunTourFile(const char* path) {
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return -1;
    static char text[1 << 16];
    const size_t size = fread(text, 1, sizeof text - 1, file);
    fclose(file);
    text[size] = '\0';
    return RunTourText(text);
}
