// Allocation failures, provoked for real: the rest of the address space is
// reserved and the process heap filled until it refuses, then the plug-in is
// called. While memory is short the test calls nothing that allocates (no
// printing, no checks that could print) and keeps its results for later.
#include "style_support.h"

// A registry record on a 32-bit build: pad ID, style and two links.
constexpr SIZE_T RecordSize = 16;

static void* reservations[65536];
static int reservationCount;
static void* blocks[65536];
static int blockCount;

static void ReserveAddressSpace() {
    for (SIZE_T size = SIZE_T(1) << 30; size >= 64 * 1024; size /= 2) {
        while (reservationCount < 65536) {
            void* region = VirtualAlloc(NULL, size, MEM_RESERVE, PAGE_NOACCESS);
            if (region == NULL)
                break;
            reservations[reservationCount++] = region;
        }
    }
}

static void FillHeap(SIZE_T largest, SIZE_T smallest) {
    HANDLE heap = GetProcessHeap();
    for (SIZE_T size = largest; size >= smallest; size /= 2) {
        while (blockCount < 65536) {
            void* block = HeapAlloc(heap, 0, size);
            if (block == NULL)
                break;
            blocks[blockCount++] = block;
        }
    }
}

// Takes memory away until a record-sized allocation fails, with `spare`
// record-sized blocks set aside first and given back last, each between
// blocks kept in use, so that exactly that many records fit. Answers whether
// the heap then behaves so: `spare` allocations and no more.
static bool ExhaustMemory(int spare) {
    reservationCount = 0;
    blockCount = 0;
    HANDLE heap = GetProcessHeap();
    void* spared[8];
    for (int i = 0; i < spare; ++i) {
        spared[i] = HeapAlloc(heap, 0, RecordSize);
        blocks[blockCount++] = HeapAlloc(heap, 0, RecordSize);
    }
    ReserveAddressSpace();
    FillHeap(SIZE_T(1) << 20, 1);
    for (int i = 0; i < spare; ++i)
        HeapFree(heap, 0, spared[i]);
    // Probe the arrangement, then put it back as it was.
    void* probes[8];
    int fitted = 0;
    while (fitted < 8 && (probes[fitted] = HeapAlloc(heap, HEAP_ZERO_MEMORY, RecordSize)) != NULL)
        ++fitted;
    for (int i = fitted - 1; i >= 0; --i)
        HeapFree(heap, 0, probes[i]);
    return fitted == spare;
}

static void ReleaseMemory() {
    HANDLE heap = GetProcessHeap();
    while (blockCount > 0)
        HeapFree(heap, 0, blocks[--blockCount]);
    while (reservationCount > 0)
        VirtualFree(reservations[--reservationCount], 0, MEM_RELEASE);
}

// Begin runs without a settings path, so it makes no call that allocates
// apart from its records: room for two records holds pads 7 and 8, and pad
// 9 is where it stops. End must then leave the settings file alone.
TEST(BeginThatRunsOutOfMemoryLeavesTheFileAlone) {
    char shown[TextSize];
    static const char text[] = "[GeneralSetting]\r\nDataCnt=0\r\n[Other]\r\nKey=1\r\n";
    StyleSession session;
    StartSession(&session, text);
    OpenSlotPad(7, 0, StyleStandard);
    OpenSlotPad(8, 1, StyleStandard);
    OpenSlotPad(9, 2, StyleStandard);
    CHECK_EQ(0, session.plugin.setInitFile(NULL));
    ResetCallLog();
    const bool arranged = ExhaustMemory(2);
    const LONG begun = arranged ? session.plugin.beginPlugin() : -1;
    ReleaseMemory();
    CHECK(arranged);
    CHECK_EQ(1, begun);
    CHECK_TEXT("count next(0) next(7) next(8)", HostLogText(shown, sizeof shown));
    SetCase("picks after memory is back");
    CHECK_EQ(1, session.plugin.menuClick(StyleThinLine, PadWindow(7)));
    CHECK_EQ(1, session.plugin.menuClick(StyleDialog, PadWindow(9)));
    CHECK_EQ(1, session.plugin.setInitFile(session.ini));
    ResetCallLog();
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("wnd(7) wnd(9)", CallLogText(shown, sizeof shown));
    CHECK_TEXT("7:1 8:1 9:1", FramesText(shown, sizeof shown));
    static char after[1024];
    ReadWholeFile(session.ini, after, sizeof after);
    CHECK_TEXT(text, after);
    SetCase("the next session starts from an empty registry");
    ResetCallLog();
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_TEXT("count read(DataCnt) next(0) next(7) next(8)", CallLogText(shown, sizeof shown));
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("3", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    CHECK_TEXT("Pad00000=7 Style00000=1 Pad00001=8 Style00001=1 Pad00002=9 Style00002=1",
               PadSectionText(session.ini, shown, sizeof shown));
    EndSession(&session);
}

// Pad 7 has no record; with no room for one, the pick must not leave the
// new frame behind.
TEST(PickThatCannotBeRecordedGivesTheFrameBack) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, "[GeneralSetting]\r\nDataCnt=1\r\n[PadStyle]\r\nPad00000=8\r\n"
                           "Style00000=1\r\n");
    OpenSlotPad(7, 0, StyleStandard);
    OpenSlotPad(8, 1, StyleStandard);
    const RECT client = WindowClientOnScreen(PadWindow(7));
    const RECT outer = WindowOuter(PadWindow(7));
    CHECK_EQ(1, session.plugin.beginPlugin());
    ResetCallLog();
    const bool arranged = ExhaustMemory(0);
    const LONG picked = arranged ? session.plugin.menuClick(StyleDialog, PadWindow(7)) : -1;
    ReleaseMemory();
    CHECK(arranged);
    CHECK_EQ(0, picked);
    CHECK_TEXT("id(7) wnd(7)", HostLogText(shown, sizeof shown));
    CHECK_TEXT("7:1 8:1", FramesText(shown, sizeof shown));
    CHECK_RECT(client, WindowClientOnScreen(PadWindow(7)));
    CHECK_RECT(outer, WindowOuter(PadWindow(7)));
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("1", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    CHECK_TEXT("Pad00000=8 Style00000=1", PadSectionText(session.ini, shown, sizeof shown));
    EndSession(&session);
}
