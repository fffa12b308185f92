// The pad menu: caption records, picks that restyle a pad and record its
// style, and the check marks that describe the host's first pad. The registry
// is seen through the check marks and through what End writes.
#include "core_fixture.h"
#include "menu_captions.h"
#include "pad_queries.h"
#include "pad_menu.h"
#include "style_persistence.h"

#include <string.h>

namespace {

class MenuTest : public CoreTest {};

constexpr char OnePadSevenStandard[] = "[GeneralSetting]\nDataCnt=1\n"
                                       "[PadStyle]\nPad00000=7\nStyle00000=1\n";

TEST_F(MenuTest, CaptionRecordsAreFullyZeroFilled) {
    struct Row {
        LONG index;
        LONG answer;
    };
    static const Row rows[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {100, 0}, {-1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE("index " + std::to_string(row.index));
        BYTE record[MenuCaptionSize + 8];
        memset(record, 0xA5, sizeof record);
        BYTE expected[sizeof record];
        memset(expected, 0xA5, sizeof expected);
        if (row.answer == 1) {
            memset(expected, 0, MenuCaptionSize);
            memcpy(expected, CaptionBytes[row.index], strlen(CaptionBytes[row.index]));
        }
        EXPECT_EQ(row.answer, CopyMenuCaption(row.index, record));
        EXPECT_EQ(0, memcmp(expected, record, sizeof record));
        EXPECT_EQ(0, CopyMenuCaption(row.index, nullptr));
    }
    EXPECT_EQ("", CallLog());
}

TEST_F(MenuTest, PickOutsideTheStylesTouchesNothing) {
    StartWithFile(OnePadSevenStandard);
    OpenFakePadInSlot(7, 0, 1);
    OpenFakePadInSlot(8, 1, 1);
    ASSERT_EQ(1, BeginPadStyles());
    for (LONG index : {0, 5, -1, 100}) {
        SCOPED_TRACE(index);
        ResetCallLog();
        fakeWindowChanges = 0;
        EXPECT_EQ(0, PickPadStyle(index, FakePadWindow(8)));
        EXPECT_EQ("", CallLog());
        EXPECT_EQ(0, fakeWindowChanges);
    }
    EXPECT_EQ(1, EndPadStyles());
    EXPECT_EQ("Pad00000=7 Style00000=1", MemoryProfileSectionText("PadStyle"));
}

TEST_F(MenuTest, PickOfTheFrameInEffectLeavesTheRegistry) {
    // Pad 8 has a record of 2, pad 9 none; each pick names the frame its
    // window already has.
    StartWithFile("[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=8\nStyle00000=2\n");
    OpenFakePadInSlot(8, 0, 4);
    OpenFakePadInSlot(9, 1, 3);
    ASSERT_EQ(1, BeginPadStyles());
    EXPECT_EQ("8:2 9:3", FakeFramesText());
    ResetCallLog();
    EXPECT_EQ(0, PickPadStyle(2, FakePadWindow(8)));
    EXPECT_EQ(0, PickPadStyle(3, FakePadWindow(9)));
    EXPECT_EQ("", CallLog()) << "the host is not asked";
    EXPECT_EQ(1, EndPadStyles());
    EXPECT_EQ("Pad00000=8 Style00000=2", MemoryProfileSectionText("PadStyle"));
}

TEST_F(MenuTest, FirstPickAppendsOneRecordAndASecondChangesIt) {
    StartWithFile(OnePadSevenStandard);
    OpenFakePadInSlot(7, 0, 1);
    OpenFakePadInSlot(8, 1, 1);
    ASSERT_EQ(1, BeginPadStyles());
    ResetCallLog();
    EXPECT_EQ(1, PickPadStyle(3, FakePadWindow(8)));
    EXPECT_EQ("id(8) wnd(8)", CallLog()) << "the host names the window as its pad";
    EXPECT_EQ(1, PickPadStyle(2, FakePadWindow(8)));
    EXPECT_EQ("7:1 8:2", FakeFramesText());
    EXPECT_EQ(1, EndPadStyles());
    EXPECT_EQ("Pad00000=7 Style00000=1 Pad00001=8 Style00001=2",
              MemoryProfileSectionText("PadStyle"));
    EXPECT_EQ("2", MemoryProfileValue("GeneralSetting", "DataCnt"));
    EXPECT_EQ("7:1 8:1", FakeFramesText()) << "End gives the standard frame back";
}

TEST_F(MenuTest, PicksBeforeBeginAreRefused) {
    StartWithFile(nullptr);
    OpenFakePadInSlot(7, 0, 1);
    EXPECT_EQ(0, PickPadStyle(2, FakePadWindow(7)));
    EXPECT_EQ("7:1", FakeFramesText());
}

struct MarkCase {
    const char* label;
    const char* iniText; // null: no file
    int pads[3];         // IDs in the host's order, 0 ends
    const char* marks;   // answers for indexes 0 to 5
};

TEST_F(MenuTest, CheckMarksDescribeTheHostsFirstPad) {
    static const MarkCase cases[] = {
        {"empty registry", "[GeneralSetting]\nDataCnt=0\n", {0}, "000000"},
        {"first pad standard", nullptr, {7, 8}, "010000"},
        {"first pad dialog, second thin line",
         "[GeneralSetting]\nDataCnt=2\n[PadStyle]\nPad00000=8\nStyle00000=3\n"
         "Pad00001=7\nStyle00001=2\n",
         {7, 8},
         "001000"},
        {"no record for the first pad",
         "[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=8\nStyle00000=3\n",
         {7, 8},
         "010000"},
        {"two records for the first pad: the first counts",
         "[GeneralSetting]\nDataCnt=2\n[PadStyle]\nPad00000=7\nStyle00000=4\n"
         "Pad00001=7\nStyle00001=2\n",
         {7},
         "000010"},
        {"a style outside the four matches no frame item",
         "[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=7\nStyle00000=9\n",
         {7},
         "000000"},
    };
    for (const MarkCase& row : cases) {
        SCOPED_TRACE(row.label);
        ResetFakeHost();
        StartWithFile(row.iniText);
        for (int slot = 0; slot < 3 && row.pads[slot] != 0; ++slot)
            OpenFakePadInSlot(row.pads[slot], slot, 1);
        ASSERT_EQ(1, BeginPadStyles());
        std::string marks;
        for (LONG index = 0; index <= 5; ++index)
            marks += static_cast<char>('0' + IsPadStyleChecked(index));
        EXPECT_EQ(row.marks, marks);
        EndPadStyles();
    }
}

TEST_F(MenuTest, CheckOfTheGroupCaptionAsksNoHost) {
    StartWithFile(nullptr);
    OpenFakePadInSlot(7, 0, 1);
    ASSERT_EQ(1, BeginPadStyles());
    ResetCallLog();
    EXPECT_EQ(0, IsPadStyleChecked(0));
    EXPECT_EQ("", CallLog());
    EXPECT_EQ(1, IsPadStyleChecked(1));
    EXPECT_EQ("next(0)", CallLog());
}

TEST_F(MenuTest, APickAskedOfAHostWithoutPadIdsIsRefused) {
    StartWithFile(nullptr);
    OpenFakePadInSlot(7, 0, 1);
    ASSERT_EQ(1, BeginPadStyles());
    padQueries.padId = nullptr;
    EXPECT_EQ(0, PickPadStyle(2, FakePadWindow(7)));
    EXPECT_EQ("7:1", FakeFramesText());
}

// Only the group caption's index skips the host; any other index is
// compared with the first pad's record, so a stored style 5 checks item 5.
TEST_F(MenuTest, CheckMarksOutsideTheFrameItemsAskTheHost) {
    struct Row {
        const char* label;
        const char* iniText;
        LONG index;
        LONG answer;
    };
    static const Row rows[] = {
        {"stored style 5 checks item 5",
         "[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=7\nStyle00000=5\n", 5, 1},
        {"stored style -1 checks item -1",
         "[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=7\nStyle00000=-1\n", -1, 1},
        {"stored style 5 does not check item 6",
         "[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=7\nStyle00000=5\n", 6, 0},
        {"no record for the first pad, item 5",
         "[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=8\nStyle00000=5\n", 5, 0},
        {"empty registry, item 5", "[GeneralSetting]\nDataCnt=0\n[PadStyle]\nPad00000=7\n", 5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ResetFakeHost();
        StartWithFile(row.iniText);
        if (std::string(row.label).find("empty") == std::string::npos)
            OpenFakePadInSlot(7, 0, 1);
        ASSERT_EQ(1, BeginPadStyles());
        ResetCallLog();
        EXPECT_EQ(row.answer, IsPadStyleChecked(row.index));
        EXPECT_EQ("next(0)", CallLog());
        EndPadStyles();
    }
}

// A pick whose record cannot be made gives the pad back the frame it had
// before the pick, whatever that was, and answers 0.
TEST_F(MenuTest, APickWithoutARecordGivesTheFrameBack) {
    for (int hostFrame = 1; hostFrame <= 4; ++hostFrame) {
        for (int pick = 1; pick <= 4; ++pick) {
            if (pick == hostFrame)
                continue;
            SCOPED_TRACE("host frame " + std::to_string(hostFrame) + ", pick " +
                         std::to_string(pick));
            ResetFakeHost();
            StartWithFile("[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=8\n");
            OpenFakePadInSlot(7, 0, hostFrame);
            ASSERT_EQ(1, BeginPadStyles());
            const RECT client = FakeClientOnScreen(FakePadWindow(7));
            FailFakeHeapAllocations(0, 1);
            EXPECT_EQ(0, PickPadStyle(pick, FakePadWindow(7)));
            EXPECT_EQ("7:" + std::to_string(hostFrame), FakeFramesText());
            const RECT after = FakeClientOnScreen(FakePadWindow(7));
            EXPECT_TRUE(client.left == after.left && client.top == after.top &&
                        client.right == after.right && client.bottom == after.bottom);
            EndPadStyles();
            EXPECT_EQ("0", MemoryProfileValue("GeneralSetting", "DataCnt"))
                << "no record was made for pad 7";
            EXPECT_EQ("7:" + std::to_string(hostFrame), FakeFramesText());
        }
    }
}

} // namespace

namespace {

// A pick changes only a window the host names as a pad: the window the host
// gives for the pad ID it gives for that window is that window. End could
// never give any other window its frame back. A window that is gone, or no
// window, is answered before the host is asked.
TEST_F(MenuTest, APickOnAWindowThatIsNoPadTouchesNothing) {
    enum Window { UnknownWindow, ClosedPadWindow, NoWindow };
    struct Row {
        const char* label;
        Window window;
        const char* log;
    };
    static const Row rows[] = {
        {"a window the host does not know", UnknownWindow, "id(0) wnd(0)"},
        {"a pad's window the host has closed", ClosedPadWindow, ""},
        {"no window", NoWindow, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ResetFakeHost();
        StartWithFile(nullptr);
        OpenFakePadInSlot(7, 0, 1);
        OpenFakePadInSlot(9, 2, 1);
        HWND window = nullptr;
        if (row.window == UnknownWindow)
            window = MakeFakeWindow(FakePopup | FakeSizingFrame, 0, {300, 300, 500, 450});
        else if (row.window == ClosedPadWindow)
            window = FakePadWindow(9);
        ASSERT_EQ(1, BeginPadStyles());
        CloseFakePad(9);
        const RECT outer = FakeOuter(window);
        for (LONG index = 2; index <= 4; ++index) {
            SCOPED_TRACE(index);
            ResetCallLog();
            fakeWindowChanges = 0;
            EXPECT_EQ(0, PickPadStyle(index, window));
            EXPECT_EQ(row.log, CallLog());
            EXPECT_EQ(0, fakeWindowChanges);
        }
        EXPECT_TRUE(outer.left == FakeOuter(window).left && outer.top == FakeOuter(window).top);
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ("Pad00000=7 Style00000=1", MemoryProfileSectionText("PadStyle"))
            << "nothing was recorded";
    }
}

} // namespace
