// padhost.exe as a person uses it, in its own process without a tour: real
// pointer and key presses (through the system's input) open a pad's menu at
// the pointer, pick a frame, close a pad and quit. How long closing and
// quitting take is printed, not judged.
#include "fw_test.h"
#include "host_run.h"

static char output[65536];

struct HostRun {
    char arguments[1024];
    DWORD exitCode;
};

static DWORD WINAPI RunHostThread(void* context) {
    HostRun* run = static_cast<HostRun*>(context);
    ProgramRun limits;
    limits.timeLimitMs = 60000;
    run->exitCode = RunHost(run->arguments, output, sizeof output, NULL, &limits);
    return 0;
}

struct Found {
    HWND windows[8];
    int count;
    const char* className;
};

static BOOL CALLBACK FindVisible(HWND window, LPARAM context) {
    Found* found = reinterpret_cast<Found*>(context);
    char name[32];
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) &&
        lstrcmpA(name, found->className) == 0 && found->count < 8)
        found->windows[found->count++] = window;
    return TRUE;
}

static Found Visible(const char* className) {
    Found found = {};
    found.className = className;
    EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The visible pad whose outer rectangle starts at (left, top), or NULL.
static HWND PadAt(int left, int top) {
    const Found pads = Visible("FramewrightPad");
    for (int i = 0; i < pads.count; ++i) {
        const RECT r = WindowOuter(pads.windows[i]);
        if (r.left == left && r.top == top)
            return pads.windows[i];
    }
    return NULL;
}

static void PressKey(WORD key) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof input[0]);
}

// The thread that shows `window` tracks a menu: it takes keys from now on.
static bool TracksMenu(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, NULL), &info) &&
           (info.flags & GUI_INMENUMODE) != 0;
}

// A real right-click in the pad's client area; answers whether a menu came
// up with its top-left corner at the pointer, tracking the keys.
static bool RightClickOpensMenu(HWND pad, POINT inClient) {
    POINT at = inClient;
    ClientToScreen(pad, &at);
    SendMouseAt(0, at);
    WAIT_FOR("the pointer over the pad", [&] {
        POINT now;
        return GetCursorPos(&now) && now.x == at.x && now.y == at.y;
    });
    SendMouseAt(MOUSEEVENTF_RIGHTDOWN, at);
    SendMouseAt(MOUSEEVENTF_RIGHTUP, at);
    RECT menu = {};
    const bool seen = WAIT_FOR("one visible menu, tracking", [&] {
        const Found menus = Visible("#32768");
        if (menus.count == 1)
            menu = WindowOuter(menus.windows[0]);
        return menus.count == 1 && TracksMenu(menus.windows[0]);
    });
    CHECK_EQ(at.x, menu.left);
    CHECK_EQ(at.y, menu.top);
    return seen && menu.left == at.x && menu.top == at.y;
}

TEST(PersonPicksClosesAndQuitsWithMouseAndKeys) {
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    static HostRun run = {};
    snprintf(run.arguments, sizeof run.arguments,
             "Framewright.vqx --ini \"%s\\padhost.ini\" --frame 9", folder);
    HANDLE thread = CreateThread(NULL, 0, RunHostThread, &run, 0, NULL);
    WAIT_FOR("the host's four pads", [] { return Visible("FramewrightPad").count == 4; });
    HWND first = PadAt(60, 80);
    HWND second = PadAt(360, 80);
    CHECK(first != NULL && second != NULL);
    const RECT client = WindowClientOnScreen(first);

    SetCase("pick the dialog frame");
    if (RightClickOpensMenu(first, {40, 60}))
        PressKey('D');
    // The new style shows before the move that keeps the client area in
    // place: the state waited for is both.
    WAIT_FOR("the dialog frame on the first pad, its client area where it was", [&] {
        const RECT now = WindowClientOnScreen(first);
        return (GetWindowLongA(first, GWL_STYLE) & WS_DLGFRAME) != 0 && EqualRect(&now, &client);
    });
    CHECK_EQ(0, GetWindowLongA(first, GWL_STYLE) & WS_THICKFRAME);
    CHECK_RECT(client, WindowClientOnScreen(first));

    SetCase("close the pad");
    DWORD pressed = GetTickCount();
    if (RightClickOpensMenu(first, {100, 30})) {
        pressed = GetTickCount();
        PressKey('C');
    }
    WAIT_FOR("the first pad closed", [&] { return !IsWindow(first); });
    printf("  closing a pad: %lu ms from the key press\n", GetTickCount() - pressed);

    SetCase("quit");
    if (RightClickOpensMenu(second, {50, 50})) {
        pressed = GetTickCount();
        PressKey('Q');
        WAIT_FOR("the host's end", [&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; });
        printf("  quitting: %lu ms from the key press to the host's end\n",
               GetTickCount() - pressed);
    }
    WaitForSingleObject(thread, 60000);
    CloseHandle(thread);
    printf("%s", output);
    CHECK_EQ(0, run.exitCode);
    CHECK_OUTPUT(output, "  sizing frame 9 px");
    CHECK_OUTPUT(output, "pick pad 1 item 2: 1");
    CHECK_OUTPUT(output, "closed pad 1");
    char ini[MAX_PATH];
    snprintf(ini, sizeof ini, "%s\\padhost.ini", folder);
    CHECK_EQ(3, GetPrivateProfileIntA("GeneralSetting", "DataCnt", -1, ini)); // pad 1 closed
    RestoreSizingFrame();
}
