// Pads at the screen edges on a system whose window rectangle counts
// invisible resize borders, as on Windows 10 and 11: the real module in a real
// host, the system folder's dwmapi.dll a stand-in that gives the extended
// frame bounds Windows gives (standin_dwmapi.cpp), and a planted dwmapi.dll
// beside the program that the host itself loaded first. Desktop 1024x768,
// sizing frame 8 px, 7 of them invisible.
#include "fw_test.h"
#include "placement_pads.h"
#include "standin_dwmapi.h"

#include <stdlib.h>

static void SystemDwmapiPath(char* path, size_t size) {
    const UINT length = GetSystemDirectoryA(path, static_cast<UINT>(size));
    snprintf(path + length, size - length, "\\dwmapi.dll");
}

// The stand-in is in place only in this test's own Wine state; elsewhere (a
// Windows desktop, a plain prefix) its figures do not hold.
static bool StandInIsTheSystems() {
    char path[MAX_PATH];
    SystemDwmapiPath(path, sizeof path);
    HMODULE module = LoadLibraryA(path);
    const bool standIn = module != NULL && GetProcAddress(module, "FramewrightStandIn") != NULL;
    if (module != NULL)
        FreeLibrary(module);
    return standIn;
}

static int FrameBoundsAsked() {
    char text[16] = "0";
    GetEnvironmentVariableA(STAND_IN_QUESTIONS_VARIABLE, text, sizeof text);
    return atoi(text);
}

static bool SystemDwmapiLoaded() {
    char path[MAX_PATH];
    SystemDwmapiPath(path, sizeof path);
    return GetModuleHandleA(path) != NULL;
}

struct EdgeRow {
    const char* label;
    DWORD style;
    RECT outer;
    LONG pick;
    RECT expectedOuter;
};

// The visible rectangle of a standard pad is its window rectangle less 7 px on
// the left, right and bottom. Visibly the standard frame and no frame differ
// by 2 px in width and 9 in height, under the threshold: the content stays.
static const EdgeRow EdgeRows[] = {
    // Read from the window rectangle it ended at (808,552)-(1024,768): a 7 px
    // gap to both edges, its content 8 px up and left.
    {"frameless in the bottom-right corner given the standard frame",
     WS_POPUP,
     {824, 568, 1024, 768},
     1,
     {816, 560, 1032, 776}},
    // Visibly flush, as snapping leaves it; read from the window rectangle it
    // ended at (833,584)-(1031,775), 7 columns and rows past the edges.
    {"standard visibly in the bottom-right corner given no frame",
     WS_POPUP | WS_THICKFRAME,
     {817, 568, 1031, 775},
     4,
     {825, 576, 1023, 767}},
    {"frameless on the left edge given the standard frame",
     WS_POPUP,
     {0, 300, 200, 400},
     1,
     {-8, 292, 208, 408}},
    {"standard on the top edge given no frame",
     WS_POPUP | WS_THICKFRAME,
     {400, 0, 600, 150},
     4,
     {408, 8, 592, 142}},
    {"standard away from the edges given the dialog frame",
     WS_POPUP | WS_THICKFRAME,
     {300, 200, 500, 350},
     2,
     {305, 205, 495, 345}},
};

static void RunEdgeRows(const Plugin& plugin, HWND* windows) {
    int row = 0;
    for (const EdgeRow& r : EdgeRows) {
        SetCase("%s", r.label);
        HWND window = PadWindow(OpenPadAt(r.outer, r.style));
        windows[row++] = window;
        CHECK_RECT(r.outer, WindowOuter(window));
        const RECT client = WindowClientOnScreen(window);
        const int asked = FrameBoundsAsked();
        CHECK_EQ(1, plugin.menuClick(r.pick, window));
        CHECK_RECT(r.expectedOuter, WindowOuter(window));
        CHECK_RECT(client, WindowClientOnScreen(window));
        CHECK(FrameBoundsAsked() > asked);
        CHECK(!SystemDwmapiLoaded());
    }
}

// End gives every pad its standard frame back under the same rule, so the
// content of each stays where it was, also in the corner.
static void CheckEndKeepsTheContent(const Plugin& plugin, HWND* windows) {
    RECT clients[sizeof EdgeRows / sizeof EdgeRows[0]];
    for (size_t i = 0; i < sizeof EdgeRows / sizeof EdgeRows[0]; ++i)
        clients[i] = WindowClientOnScreen(windows[i]);
    CHECK_EQ(1, plugin.endPlugin());
    for (size_t i = 0; i < sizeof EdgeRows / sizeof EdgeRows[0]; ++i) {
        SetCase("%s, after the end", EdgeRows[i].label);
        CHECK_EQ(WS_THICKFRAME,
                 static_cast<DWORD>(GetWindowLongA(windows[i], GWL_STYLE)) & AllFrameBits);
        CHECK_RECT(clients[i], WindowClientOnScreen(windows[i]));
    }
    SetCase("the standard pad of the corner, after the end");
    CHECK_RECT(EdgeRows[1].outer, WindowOuter(windows[1]));
}

static void RunWithStandIn(const char* host) {
    if (!StandInIsTheSystems()) {
        printf("skipped: the system folder's dwmapi.dll is not the test's stand-in (%s)\n", host);
        return;
    }
    // A host that loaded a dwmapi.dll of its own, by name, from its folder.
    HMODULE planted = LoadLibraryA("dwmapi.dll");
    CHECK(planted != NULL && GetProcAddress(planted, "FramewrightTrap") != NULL);
    CHECK(SetSizingFrameThickness(8));
    const int asked = FrameBoundsAsked();
    Plugin plugin;
    LoadFramewright(&plugin);
    // Loading the module loads nothing more; nor does a Begin without saved
    // frames, which restyles nothing.
    CHECK(!SystemDwmapiLoaded());
    CHECK_EQ(1, plugin.beginPlugin());
    CHECK(!SystemDwmapiLoaded());
    CHECK_EQ(0, FrameBoundsAsked() - asked);
    HWND windows[sizeof EdgeRows / sizeof EdgeRows[0]];
    RunEdgeRows(plugin, windows);
    CheckEndKeepsTheContent(plugin, windows);
    CHECK(!SystemDwmapiLoaded());
    UnloadPlugin(&plugin);
    CloseAllPads();
    RestoreSizingFrame();
    if (planted != NULL)
        FreeLibrary(planted);
}

TEST(PadsMeetTheScreenEdgesWithWhatTheUserSees) {
    RunWithStandIn("host not DPI aware");
}

// A per-monitor aware host takes the frame bounds as they come and gets its
// frames for the window's DPI (AdjustWindowRectExForDpi, GetDpiForWindow),
// which at 96 DPI are the same.
TEST(APerMonitorAwareHostGetsTheSamePlaces) {
    typedef HANDLE(WINAPI * SetContextFn)(HANDLE);
    const SetContextFn setContext = reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "SetThreadDpiAwarenessContext")));
    CHECK(setContext != NULL);
    if (setContext == NULL)
        return;
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE.
    const HANDLE before = setContext(reinterpret_cast<HANDLE>(-3));
    CHECK(before != NULL);
    RunWithStandIn("per-monitor aware host");
    setContext(before);
}
