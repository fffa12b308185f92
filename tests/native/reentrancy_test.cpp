// A host whose window procedure calls the plug-in again while a pick, Begin
// or End is changing a window: the fake windows run a hook inside
// SetWindowLongA and SetWindowPos, where the real window procedure runs.
#include "core_fixture.h"
#include "pad_menu.h"
#include "style_persistence.h"

namespace {

class ReentrancyTest : public CoreTest {};

int hookCalls;
LONG hookAnswer;

void EndFromWindowPosChanged(HWND) {
    ++hookCalls;
    hookAnswer = EndPadStyles();
}

void BeginFromWindowPosChanged(HWND) {
    ++hookCalls;
    hookAnswer = BeginPadStyles();
}

void EndThenBeginFromWindowPosChanged(HWND) {
    ++hookCalls;
    fakeWindowHooks.afterSetWindowPos = nullptr;
    EndPadStyles();
    BeginPadStyles();
}

void PickOfPadSevenFromWindowPosChanged(HWND) {
    ++hookCalls;
    fakeWindowHooks.afterSetWindowPos = nullptr;
    hookAnswer = PickPadStyle(3, FakePadWindow(7));
}

// The measured case: End called from WM_WINDOWPOSCHANGED of the pick.
TEST_F(ReentrancyTest, APickWhoseSessionEndsDuringItGivesTheFrameBack) {
    StartWithFile(nullptr);
    OpenFakePadInSlot(7, 0, 1);
    ASSERT_EQ(1, BeginPadStyles());
    hookCalls = 0;
    fakeWindowHooks.afterSetWindowPos = EndFromWindowPosChanged;
    EXPECT_EQ(0, PickPadStyle(4, FakePadWindow(7))) << "the pick was not recorded";
    fakeWindowHooks.afterSetWindowPos = nullptr;
    EXPECT_GE(hookCalls, 1);
    EXPECT_EQ(1, hookAnswer);
    EXPECT_EQ("7:1", FakeFramesText()) << "the pad has its frame from before the pick";
    EXPECT_EQ("Pad00000=7 Style00000=1", MemoryProfileSectionText("PadStyle"));
    EXPECT_EQ(0, FakeHeapLiveBlocks()) << "nothing was appended to the ended registry";
    // The next session reads the one entry and writes it once.
    ASSERT_EQ(1, BeginPadStyles());
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ("1", MemoryProfileValue("GeneralSetting", "DataCnt"));
    EXPECT_EQ("Pad00000=7 Style00000=1", MemoryProfileSectionText("PadStyle"));
}

// A pad the session had restyled: End gives it its standard frame from inside
// the pick (and a Begin after it the saved frame again), and the pick must
// not then put back the frame the pad had before it. The pick may itself be
// the standard frame, which End then finds in place.
TEST_F(ReentrancyTest, APickEndedDuringItKeepsTheFrameTheSessionGave) {
    struct Row {
        const char* label;
        LONG pick;
        void (*hook)(HWND);
        const char* frames;
    };
    static const Row rows[] = {
        {"End, pick of the standard frame", 1, EndFromWindowPosChanged, "7:1"},
        {"End, pick of the thin line", 3, EndFromWindowPosChanged, "7:1"},
        {"End, pick of no frame", 4, EndFromWindowPosChanged, "7:1"},
        {"End then Begin, pick of no frame", 4, EndThenBeginFromWindowPosChanged, "7:2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ReloadCore();
        ResetFakeHost();
        StartWithFile("[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=7\nStyle00000=2\n");
        OpenFakePadInSlot(7, 0, 1);
        const RECT client = FakeClientOnScreen(FakePadWindow(7));
        ASSERT_EQ(1, BeginPadStyles());
        ASSERT_EQ("7:2", FakeFramesText());
        hookCalls = 0;
        fakeWindowHooks.afterSetWindowPos = row.hook;
        EXPECT_EQ(0, PickPadStyle(row.pick, FakePadWindow(7))) << "the pick was not recorded";
        fakeWindowHooks.afterSetWindowPos = nullptr;
        EXPECT_GE(hookCalls, 1);
        EXPECT_EQ(row.frames, FakeFramesText()) << "the frame the session gave stays";
        const RECT after = FakeClientOnScreen(FakePadWindow(7));
        EXPECT_EQ(client.left, after.left);
        EXPECT_EQ(client.top, after.top);
        EXPECT_EQ(client.right, after.right);
        EXPECT_EQ(client.bottom, after.bottom);
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ("7:1", FakeFramesText());
        EXPECT_EQ("1", MemoryProfileValue("GeneralSetting", "DataCnt"));
        EXPECT_EQ("Pad00000=7 Style00000=2", MemoryProfileSectionText("PadStyle"));
        EXPECT_EQ(0, FakeHeapLiveBlocks());
    }
}

// Two such picks in one load: the first End gave its picked pad a frame, the
// second End none to its own, which then gets back the frame it had before
// the pick. What the first pick learnt does not carry over to the second.
TEST_F(ReentrancyTest, TwoPicksEndedDuringThemInOneLoadEachFollowTheirOwnEnd) {
    StartWithFile("[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=7\nStyle00000=2\n");
    OpenFakePadInSlot(7, 0, 1);
    OpenFakePadInSlot(8, 1, 1);
    for (LONG pad : {7, 8}) {
        SCOPED_TRACE("pick on pad " + std::to_string(pad));
        ASSERT_EQ(1, BeginPadStyles());
        ASSERT_EQ("7:2 8:1", FakeFramesText());
        fakeWindowHooks.afterSetWindowPos = EndFromWindowPosChanged;
        EXPECT_EQ(0, PickPadStyle(4, FakePadWindow(pad)));
        fakeWindowHooks.afterSetWindowPos = nullptr;
        EXPECT_EQ("7:1 8:1", FakeFramesText());
    }
}

TEST_F(ReentrancyTest, APickWhoseSessionIsRestartedDuringItRecordsNothing) {
    StartWithFile(nullptr);
    OpenFakePadInSlot(7, 0, 1);
    ASSERT_EQ(1, BeginPadStyles());
    fakeWindowHooks.afterSetWindowPos = EndThenBeginFromWindowPosChanged;
    EXPECT_EQ(0, PickPadStyle(2, FakePadWindow(7)));
    EXPECT_EQ("7:1", FakeFramesText());
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ("Pad00000=7 Style00000=1", MemoryProfileSectionText("PadStyle"));
}

// End called again while End gives the frames back: the inner call answers
// 1 and leaves the work to the outer one, which writes every entry.
TEST_F(ReentrancyTest, AnEndDuringEndLeavesTheWorkToTheFirst) {
    StartWithFile("[GeneralSetting]\nDataCnt=2\n[PadStyle]\nPad00000=7\nStyle00000=2\n"
                  "Pad00001=8\nStyle00001=3\n");
    OpenFakePadInSlot(7, 0, 1);
    OpenFakePadInSlot(8, 1, 1);
    ASSERT_EQ(1, BeginPadStyles());
    hookCalls = 0;
    fakeWindowHooks.afterSetWindowPos = EndFromWindowPosChanged;
    ResetCallLog();
    ASSERT_EQ(1, EndPadStyles());
    fakeWindowHooks.afterSetWindowPos = nullptr;
    EXPECT_EQ(2, hookCalls);
    EXPECT_EQ("read(DataCnt) write(DataCnt=2) wnd(7) write(Pad00000=7) write(Style00000=2) "
              "wnd(8) write(Pad00001=8) write(Style00001=3) write(DataCnt=2) wnd(7) wnd(8)",
              CallLog())
        << "the inner Ends changed nothing, so they were not carried out";
    EXPECT_EQ("7:1 8:1", FakeFramesText());
    EXPECT_EQ("2", MemoryProfileValue("GeneralSetting", "DataCnt"));
    EXPECT_EQ("Pad00000=7 Style00000=2 Pad00001=8 Style00001=3",
              MemoryProfileSectionText("PadStyle"));
}

// End called while Begin gives the saved frames: it is carried out once
// Begin has read every entry, so no entry is lost.
TEST_F(ReentrancyTest, AnEndDuringBeginIsCarriedOutAfterIt) {
    StartWithFile("[GeneralSetting]\nDataCnt=2\n[PadStyle]\nPad00000=7\nStyle00000=2\n"
                  "Pad00001=8\nStyle00001=3\n");
    OpenFakePadInSlot(7, 0, 1);
    OpenFakePadInSlot(8, 1, 1);
    hookCalls = 0;
    fakeWindowHooks.afterSetWindowPos = EndFromWindowPosChanged;
    ASSERT_EQ(1, BeginPadStyles());
    fakeWindowHooks.afterSetWindowPos = nullptr;
    EXPECT_GE(hookCalls, 1);
    EXPECT_EQ("7:1 8:1", FakeFramesText()) << "ended: the standard frames are back";
    EXPECT_EQ(0, PickPadStyle(4, FakePadWindow(7))) << "a pick after the End is refused";
    EXPECT_EQ("2", MemoryProfileValue("GeneralSetting", "DataCnt"));
    EXPECT_EQ("Pad00000=7 Style00000=2 Pad00001=8 Style00001=3",
              MemoryProfileSectionText("PadStyle"));
}

// Begin called while End gives the frames back: carried out after End, so
// the new session starts from the file End wrote.
TEST_F(ReentrancyTest, ABeginDuringEndIsCarriedOutAfterIt) {
    StartWithFile("[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=7\nStyle00000=2\n");
    OpenFakePadInSlot(7, 0, 1);
    ASSERT_EQ(1, BeginPadStyles());
    EXPECT_EQ("7:2", FakeFramesText());
    hookCalls = 0;
    fakeWindowHooks.afterSetWindowPos = BeginFromWindowPosChanged;
    ASSERT_EQ(1, EndPadStyles());
    fakeWindowHooks.afterSetWindowPos = nullptr;
    EXPECT_GE(hookCalls, 1);
    EXPECT_EQ("7:2", FakeFramesText()) << "the new session gave the saved frame again";
    EXPECT_EQ(1, IsPadStyleChecked(2));
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ("7:1", FakeFramesText());
    EXPECT_EQ("Pad00000=7 Style00000=2", MemoryProfileSectionText("PadStyle"));
}

// One pick at a time: a pick from inside another pick's window change is
// refused and touches nothing, the outer one is recorded.
TEST_F(ReentrancyTest, APickDuringAPickIsRefused) {
    StartWithFile(nullptr);
    OpenFakePadInSlot(7, 0, 1);
    OpenFakePadInSlot(8, 1, 1);
    ASSERT_EQ(1, BeginPadStyles());
    hookAnswer = -1;
    fakeWindowHooks.afterSetWindowPos = PickOfPadSevenFromWindowPosChanged;
    EXPECT_EQ(1, PickPadStyle(2, FakePadWindow(8)));
    EXPECT_EQ(0, hookAnswer);
    EXPECT_EQ("7:1 8:2", FakeFramesText());
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ("Pad00000=7 Style00000=1 Pad00001=8 Style00001=2",
              MemoryProfileSectionText("PadStyle"));
}

} // namespace
