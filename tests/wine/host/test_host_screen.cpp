// The host's screen, read back pixel by pixel: a pad's pattern stays at the
// same screen pixels through every frame change, the ring of frame pixels
// is as thick as the picked style makes it, the edge rule shifts the pattern
// by half the frame, and the host's PNG holds exactly what the screen shows.
#include "fw_test.h"
#include "host_text.h"
#include "host_ui.h"
#include "plugin_session.h"
#include "png_reader.h"
#include "png_samples.h"
#include "placement_examples.h"
#include "screen_checks.h"
#include "tour.h"

static char scratch[MAX_PATH];

// The host modules of padhost.exe, in this process, with the built plug-in.
static void StartHost() {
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

static ScreenImage Screen() {
    SettleScreen();
    ScreenImage image;
    CHECK(CaptureScreen(&image));
    return image;
}

static const char* const FrameNames[5] = {"", "standard", "dialog", "thin", "none"};

static void Step(const char* format, long a, long b = 0, long c = 0, long d = 0, long e = 0) {
    char step[128];
    snprintf(step, sizeof step, format, a, b, c, d, e);
    CHECK(RunTourStep(step));
}

struct PadRow {
    const char* label;
    RECT outer;
};

static const PadRow PadRows[] = {
    {"away from the edges", {300, 200, 520, 360}},
    {"touching left and top", {0, 0, 220, 160}},
    {"touching bottom and right", {804, 608, 1024, 768}},
};

// Standard to each other style and back; with a 7-pixel sizing frame no
// change exceeds 15 pixels, so the client area stays also at the edges.
static const int Picks[] = {2, 3, 4, 1, 4, 2, 1};

TEST(PatternStaysAndFrameRingFollowsEveryPick) {
    StartHost();
    CHECK(SetSizingFrameThickness(7));
    const LONG pad = 21;
    for (size_t row = 0; row < sizeof PadRows / sizeof PadRows[0]; ++row) {
        const RECT& r = PadRows[row].outer;
        SetCase("row %d (%s), opened", int(row), PadRows[row].label);
        Step("open %ld %ld %ld %ld %ld", pad, r.left, r.top, r.right, r.bottom);
        CHECK(RunTourStep("start"));
        const RECT client = WindowClientOnScreen(PadWindow(pad));
        ScreenImage image = Screen();
        CHECK_PATTERN(image, pad, client);
        CHECK_LABEL(image, pad, client, "standard");
        CHECK_FRAME_RING(image, client, 7);
        FreeScreenImage(&image);
        for (int style : Picks) {
            SetCase("row %d (%s), pick %s", int(row), PadRows[row].label, FrameNames[style]);
            Step("pick %ld %ld", pad, style);
            CHECK_TEXT(FrameNames[style], FrameName(PadWindow(pad)));
            CHECK_RECT(client, WindowClientOnScreen(PadWindow(pad)));
            image = Screen();
            CHECK_PATTERN(image, pad, client);
            CHECK_LABEL(image, pad, client, FrameNames[style]);
            CHECK_FRAME_RING(image, client, FrameThickness(FrameBitsOfStyle[style]));
            FreeScreenImage(&image);
        }
        CHECK(RunTourStep("stop"));
        Step("close %ld", pad);
    }
    RestoreSizingFrame();
}

struct EdgeRow {
    const char* label;
    RECT outer;
    int shift; // how far the client area moves, on both axes, when the frame goes
};

static const EdgeRow EdgeRows[] = {
    {"top-left corner", {0, 0, 220, 160}, -9},
    {"bottom-right corner", {804, 608, 1024, 768}, 9},
};

// With a 9-pixel sizing frame, taking the frame away changes the size by 18:
// the edge rule keeps the outer edges on the screen edges, so the pattern
// moves by the frame's thickness, and comes back with the frame.
TEST(EdgeRuleMovesPatternWithTheOuterEdge) {
    StartHost();
    CHECK(SetSizingFrameThickness(9));
    const LONG pad = 22;
    for (size_t row = 0; row < sizeof EdgeRows / sizeof EdgeRows[0]; ++row) {
        const EdgeRow& edge = EdgeRows[row];
        SetCase("row %d (%s)", int(row), edge.label);
        Step("open %ld %ld %ld %ld %ld", pad, edge.outer.left, edge.outer.top, edge.outer.right,
             edge.outer.bottom);
        CHECK(RunTourStep("start"));
        const RECT client = WindowClientOnScreen(PadWindow(pad));
        Step("pick %ld 4", pad);
        RECT moved = client;
        OffsetRect(&moved, edge.shift, edge.shift);
        CHECK_RECT(moved, WindowOuter(PadWindow(pad))); // frameless: outer is client
        CHECK_RECT(moved, WindowClientOnScreen(PadWindow(pad)));
        ScreenImage image = Screen();
        CHECK_PATTERN(image, pad, moved);
        CHECK_LABEL(image, pad, moved, "none");
        CHECK_FRAME_RING(image, moved, 0);
        FreeScreenImage(&image);
        SetCase("row %d (%s), frame back", int(row), edge.label);
        Step("pick %ld 1", pad);
        CHECK_RECT(edge.outer, WindowOuter(PadWindow(pad)));
        image = Screen();
        CHECK_PATTERN(image, pad, client);
        CHECK_LABEL(image, pad, client, "standard");
        CHECK_FRAME_RING(image, client, 9);
        FreeScreenImage(&image);
        CHECK(RunTourStep("stop"));
        Step("close %ld", pad);
    }
    RestoreSizingFrame();
}

struct ChecksumRow {
    const char* text;
    DWORD crc;
    DWORD adler;
};

// Published check values of the two checksums, as the tests' PNG reader
// computes them.
static const ChecksumRow ChecksumRows[] = {
    {"", 0x00000000, 0x00000001},
    {"123456789", 0xCBF43926, 0x091E01DE},
    {"Wikipedia", 0xADAAC02E, 0x11E60398},
    {"IEND", 0xAE426082, 0x02D70121},
};

TEST(ChecksumsMatchPublishedValues) {
    for (size_t row = 0; row < sizeof ChecksumRows / sizeof ChecksumRows[0]; ++row) {
        const ChecksumRow& c = ChecksumRows[row];
        SetCase("row %d (\"%s\")", int(row), c.text);
        const BYTE* bytes = reinterpret_cast<const BYTE*>(c.text);
        CHECK_EQ(c.crc, ReaderCrc32(bytes, strlen(c.text)));
        CHECK_EQ(c.adler, ReaderAdler32(bytes, strlen(c.text)));
    }
}

struct SampleRow {
    const char* label;
    const BYTE* bytes;
    size_t size;
    int stored;
    int fixed;
};

static const SampleRow SampleRows[] = {
    {"a stored block", StoredSample, sizeof StoredSample, 1, 0},
    {"a fixed-Huffman block", FixedSample, sizeof FixedSample, 0, 1},
};

// The reader decodes files made elsewhere to the pixels they hold, through
// each block kind and all five row filters, and refuses a damaged one.
TEST(ReaderDecodesSamplesMadeElsewhere) {
    StartHost();
    for (const SampleRow& row : SampleRows) {
        SetCase("%s", row.label);
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s\\sample.png", scratch);
        FILE* file = fopen(path, "wb");
        CHECK(file != NULL && fwrite(row.bytes, 1, row.size, file) == row.size);
        if (file != NULL)
            fclose(file);
        ScreenImage image;
        PngFacts facts;
        char error[256] = "";
        CHECK(ReadPng(path, &image, &facts, error, sizeof error));
        CHECK_TEXT("", error);
        CHECK_EQ(3, image.width);
        CHECK_EQ(5, image.height);
        CHECK_EQ(row.stored, facts.storedBlocks);
        CHECK_EQ(row.fixed, facts.fixedBlocks);
        CHECK_EQ(4, facts.filteredRows);
        if (image.rgb != NULL)
            CHECK_BYTES(SamplePixels, image.rgb, sizeof SamplePixels);
        FreeScreenImage(&image);
        // One byte of the picture data changed: the chunk's CRC no longer holds.
        BYTE damaged[128];
        memcpy(damaged, row.bytes, row.size);
        damaged[row.size - 20] ^= 0x10;
        file = fopen(path, "wb");
        CHECK(file != NULL && fwrite(damaged, 1, row.size, file) == row.size);
        if (file != NULL)
            fclose(file);
        CHECK(!ReadPng(path, &image, &facts, error, sizeof error));
        CHECK(strstr(error, "bad chunk CRC") != NULL);
        FreeScreenImage(&image);
    }
}

// Samples the screen one pixel at a time, on a grid over `area`; answers how
// many samples differ from the image, whose top-left is the area's.
static int DifferFromScreen(const ScreenImage& image, const RECT& area) {
    HDC screen = GetDC(NULL);
    int differ = 0;
    for (int y = area.top; y < area.bottom; y += 37) {
        for (int x = area.left; x < area.right; x += 29)
            differ += GetPixel(screen, x, y) != ImagePixel(image, x - area.left, y - area.top);
    }
    ReleaseDC(NULL, screen);
    return differ;
}

struct ShotRow {
    const char* label;
    const char* step;
    const char* file;
    RECT area; // empty: the whole screen
};

static const ShotRow ShotRows[] = {
    {"the whole screen", "shot roundtrip", "roundtrip", {}},
    {"a rectangle", "shot part 100 50 700 460", "part", {100, 50, 700, 460}},
};

// The shot step's file, read back by the tests' own reader, holds the pad's
// pattern and label and the same pixels as the screen read one at a time; it
// is compressed as a real encoder does (Huffman-coded blocks, row filters),
// so it is a small fraction of the raw pixels.
TEST(ShotFileHoldsTheScreen) {
    StartHost();
    RestoreSizingFrame();
    Step("open %ld %ld %ld %ld %ld", 23, 140, 90, 430, 300);
    const RECT client = WindowClientOnScreen(PadWindow(23));
    for (const ShotRow& row : ShotRows) {
        SetCase("%s", row.label);
        CHECK(RunTourStep(row.step));
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s\\%s.png", scratch, row.file);
        ScreenImage image;
        PngFacts facts;
        char error[256] = "";
        CHECK(ReadPng(path, &image, &facts, error, sizeof error));
        CHECK_TEXT("", error);
        RECT area = row.area;
        if (IsRectEmpty(&area))
            area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        CHECK_EQ(area.right - area.left, image.width);
        CHECK_EQ(area.bottom - area.top, image.height);
        RECT inImage = client;
        OffsetRect(&inImage, -area.left, -area.top);
        CHECK_PATTERN(image, 23, inImage);
        CHECK_LABEL(image, 23, inImage, "standard");
        CHECK_FRAME_RING(image, inImage, FrameThickness(WS_THICKFRAME));
        CHECK_EQ(0, DifferFromScreen(image, area));
        CHECK(facts.fixedBlocks + facts.dynamicBlocks > 0);
        CHECK(facts.filteredRows > 0);
        const size_t raw = size_t(image.width) * image.height * 3;
        printf("  %s: %u bytes for %u bytes of pixels\n", row.file, unsigned(facts.fileBytes),
               unsigned(raw));
        CHECK(facts.fileBytes * 20 < raw);
        FreeScreenImage(&image);
    }
    Step("close %ld", 23);
}

struct MenuSighting {
    int visibleMenus;
    RECT menuRect;
    WCHAR checked[4][64]; // the checked items' texts
    int checkedCount;
    int coveredPixels; // pixels of the menu's rectangle not showing the pad's pattern
    LONG padId;
    RECT padClient;
};

static BOOL CALLBACK CountMenuWindow(HWND window, LPARAM context) {
    char className[16];
    MenuSighting* seen = reinterpret_cast<MenuSighting*>(context);
    if (IsWindowVisible(window) && GetClassNameA(window, className, sizeof className) &&
        lstrcmpA(className, "#32768") == 0) { // the system's popup menu class
        ++seen->visibleMenus;
        GetWindowRect(window, &seen->menuRect);
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(menu) && seen->checkedCount < 4; ++i) {
            if (GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED)
                GetMenuStringW(menu, i, seen->checked[seen->checkedCount++], 64, MF_BYPOSITION);
        }
    }
    return TRUE;
}

static BOOL SeeMenuAndClose(void* context) {
    MenuSighting* seen = static_cast<MenuSighting*>(context);
    EnumWindows(CountMenuWindow, reinterpret_cast<LPARAM>(context));
    ScreenImage image;
    if (seen->visibleMenus == 1 && CaptureScreen(&image)) {
        const RECT& m = seen->menuRect;
        for (int y = m.top; y < m.bottom; ++y) {
            for (int x = m.left; x < m.right; ++x) {
                const COLORREF pattern = PadPatternColour(seen->padId, x - seen->padClient.left,
                                                          y - seen->padClient.top);
                seen->coveredPixels += ImagePixel(image, x, y) != pattern ? 1 : 0;
            }
        }
        FreeScreenImage(&image);
    }
    EndMenu();
    return TRUE;
}

// Lets the host handle input until the menu was seen, or about a second.
static void PumpUntilMenuSeen(const MenuSighting& seen) {
    for (int i = 0; i < 40 && seen.visibleMenus == 0; ++i) {
        PumpMessages();
        Sleep(25);
    }
    DisarmModalAction();
}

// A right button released in the client area opens the context menu where it
// was; closing it without a pick leaves the pad as it was. (The message is
// posted here; RealRightClickOpensTheMenuAtThePointer is the mouse's path.)
TEST(RightButtonUpInTheClientAreaOpensThePadMenu) {
    StartHost();
    RestoreSizingFrame();
    Step("open %ld %ld %ld %ld %ld", 24, 200, 150, 450, 350);
    CHECK(RunTourStep("start"));
    HWND window = PadWindow(24);
    const RECT outer = WindowOuter(window);
    MenuSighting seen = {};
    ArmModalAction(300, SeeMenuAndClose, &seen);
    PostMessageA(window, WM_RBUTTONUP, 0, MAKELPARAM(30, 40));
    PumpUntilMenuSeen(seen);
    CHECK_EQ(1, seen.visibleMenus);
    const RECT client = WindowClientOnScreen(window);
    CHECK_EQ(client.left + 30, seen.menuRect.left);
    CHECK_EQ(client.top + 40, seen.menuRect.top);
    CHECK_RECT(outer, WindowOuter(window));
    CHECK_TEXT("standard", FrameName(window));
    CHECK(RunTourStep("stop"));
    Step("close %ld", 24);
}

// Real input, as the mouse gives it: through the system's input queue, so
// hit-testing, capture and the default handling of the buttons all take part.
static void SendMouse(DWORD flags, POINT at) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute positions are in 65536ths of the screen, rounded up so that
    // the system's rounding down lands on the pixel.
    const LONG width = GetSystemMetrics(SM_CXSCREEN);
    const LONG height = GetSystemMetrics(SM_CYSCREEN);
    input.mi.dx = (at.x * 65536 + width - 1) / width;
    input.mi.dy = (at.y * 65536 + height - 1) / height;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    CHECK_EQ(1, SendInput(1, &input, sizeof input));
}

static void MovePointer(POINT to) {
    SendMouse(0, to);
    PumpMessages();
    POINT now;
    GetCursorPos(&now);
    CHECK_EQ(to.x, now.x);
    CHECK_EQ(to.y, now.y);
}

struct ClickRow {
    const char* label;
    int pick; // the frame picked before the click
    POINT at; // where in the client area
    const WCHAR* checked;
};

static const ClickRow ClickRows[] = {
    {"standard, near the top-left corner", 1, {12, 40}, L"標準(&S)"},
    {"dialog, in the middle", 2, {120, 90}, L"ダイアログ(&D)"},
    {"none, near the bottom-right corner", 4, {230, 180}, L"無し(&Z)"},
};

// A real right-click on a pad opens its menu with its top-left corner at the
// pointer, the current frame checked, and the menu on the screen over the pad;
// the pad neither moves nor changes its frame.
TEST(RealRightClickOpensTheMenuAtThePointer) {
    StartHost();
    RestoreSizingFrame();
    const LONG pad = 25;
    Step("open %ld %ld %ld %ld %ld", pad, 200, 150, 450, 350);
    CHECK(RunTourStep("start"));
    HWND window = PadWindow(pad);
    for (const ClickRow& row : ClickRows) {
        SetCase("%s", row.label);
        Step("pick %ld %ld", pad, row.pick);
        const RECT outer = WindowOuter(window);
        const RECT client = WindowClientOnScreen(window);
        const POINT at = {client.left + row.at.x, client.top + row.at.y};
        MovePointer(at);
        MenuSighting seen = {};
        seen.padId = pad;
        seen.padClient = client;
        ArmModalAction(300, SeeMenuAndClose, &seen);
        SendMouse(MOUSEEVENTF_RIGHTDOWN, at);
        SendMouse(MOUSEEVENTF_RIGHTUP, at);
        PumpUntilMenuSeen(seen);
        CHECK_EQ(1, seen.visibleMenus);
        CHECK_EQ(at.x, seen.menuRect.left);
        CHECK_EQ(at.y, seen.menuRect.top);
        CHECK_EQ(1, seen.checkedCount);
        char wanted[64];
        char checked[64];
        CHECK_TEXT(WideToUtf8(row.checked, wanted, sizeof wanted),
                   WideToUtf8(seen.checked[0], checked, sizeof checked));
        const RECT& m = seen.menuRect;
        CHECK(seen.coveredPixels > (m.right - m.left) * (m.bottom - m.top) / 2);
        CHECK_RECT(outer, WindowOuter(window));
        CHECK_TEXT(FrameNames[row.pick], FrameName(window));
    }
    CHECK(RunTourStep("stop"));
    Step("close %ld", pad);
}

struct DragRow {
    const char* label;
    POINT grab; // where in the client area the left button goes down
    POINT by;   // how far the pointer moves before it is let go
};

static const DragRow DragRows[] = {
    {"right and down", {40, 60}, {90, 45}},
    {"left and up, grabbed near the label", {10, 10}, {-150, -100}},
    {"over the screen's right edge", {200, 120}, {560, 0}},
};

// A real left-drag on a pad's client area moves the pad with the pointer,
// pattern, label and frame together; the size stays.
TEST(RealLeftDragMovesThePad) {
    StartHost();
    CHECK(SetSizingFrameThickness(7));
    const LONG pad = 26;
    Step("open %ld %ld %ld %ld %ld", pad, 300, 250, 560, 450);
    CHECK(RunTourStep("start"));
    Step("pick %ld %ld", pad, 3);
    HWND window = PadWindow(pad);
    for (const DragRow& row : DragRows) {
        SetCase("%s", row.label);
        const RECT outer = WindowOuter(window);
        const RECT client = WindowClientOnScreen(window);
        POINT at = {client.left + row.grab.x, client.top + row.grab.y};
        MovePointer(at);
        SendMouse(MOUSEEVENTF_LEFTDOWN, at);
        PumpMessages();
        for (int step = 1; step <= 4; ++step) {
            at = {client.left + row.grab.x + row.by.x * step / 4,
                  client.top + row.grab.y + row.by.y * step / 4};
            SendMouse(0, at);
            PumpMessages();
        }
        SendMouse(MOUSEEVENTF_LEFTUP, at);
        PumpMessages();
        RECT movedOuter = outer;
        OffsetRect(&movedOuter, row.by.x, row.by.y);
        RECT movedClient = client;
        OffsetRect(&movedClient, row.by.x, row.by.y);
        CHECK_RECT(movedOuter, WindowOuter(window));
        CHECK_RECT(movedClient, WindowClientOnScreen(window));
        CHECK_TEXT("thin", FrameName(window));
        RECT visible = movedClient;
        visible.right = visible.right < 1024 ? visible.right : 1024;
        ScreenImage image = Screen();
        CHECK_PATTERN(image, pad, visible);
        CHECK_LABEL(image, pad, movedClient, "thin");
        CHECK_FRAME_RING(image, movedClient, FrameThickness(WS_BORDER));
        FreeScreenImage(&image);
    }
    CHECK(RunTourStep("stop"));
    Step("close %ld", pad);
    RestoreSizingFrame();
}
