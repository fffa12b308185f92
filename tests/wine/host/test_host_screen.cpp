// The host's screen, read back pixel by pixel: a pad's pattern stays at the
// same screen pixels through every frame change, the ring of frame pixels
// is as thick as the picked style makes it, the edge rule shifts the pattern
// by half the frame, and the host's PNG holds exactly what the screen shows
// (read back by the tests' own reader, itself checked on samples).
#include "fw_test.h"
#include "host_session.h"
#include "png_reader.h"
#include "png_samples.h"
#include "placement_examples.h"
#include "screen_checks.h"
#include "tour.h"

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
