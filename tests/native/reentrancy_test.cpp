// A host whose window procedure calls the plug-in again while a pick, Begin
// or End is changing a window: the fake windows send their messages inside
// SetWindowLongA and SetWindowPos, where the real window procedure runs, and
// every rule holds whichever of those messages the host calls back from.
#include "core_fixture.h"
#include "pad_menu.h"
#include "style_persistence.h"

namespace {

class ReentrancyTest : public CoreTest {};

// The call the host makes from its window procedure, on which message of
// which window (any window when null), how often it came and what the last
// answered.
FakeMessage callBackOn;
HWND callBackWindow;
void (*callBack)();
int callBacks;
LONG callBackAnswer;

void CallingBackProcedure(HWND window, FakeMessage message) {
    if (callBack == nullptr || message != callBackOn ||
        (callBackWindow != nullptr && window != callBackWindow))
        return;
    ++callBacks;
    callBack();
}

void CallBackOn(FakeMessage message, void (*call)(), HWND window = nullptr) {
    callBackOn = message;
    callBackWindow = window;
    callBack = call;
    callBacks = 0;
    callBackAnswer = -1;
    fakeWindowProcedure = CallingBackProcedure;
}

void StopCallingBack() {
    callBack = nullptr;
}

void End() {
    callBackAnswer = EndPadStyles();
}

void Begin() {
    callBackAnswer = BeginPadStyles();
}

// Once: the host ends the plug-in and starts it again at once.
void EndThenBegin() {
    StopCallingBack();
    EndPadStyles();
    callBackAnswer = BeginPadStyles();
}

// Once: the host passes on another pick, the thin line on pad 7.
void PickOfPadSeven() {
    StopCallingBack();
    callBackAnswer = PickPadStyle(3, FakePadWindow(7));
}

// Once: the host passes on a pick of no frame on pad 7.
void PickOfNoFrameOnPadSeven() {
    StopCallingBack();
    callBackAnswer = PickPadStyle(4, FakePadWindow(7));
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

void StartFresh(const char* iniText) {
    ReloadCore();
    ResetFakeHost();
    StartWithFile(iniText);
}

// End during a pick on a pad the session never restyled: the pick records
// nothing, answers 0, and the pad keeps the frame and the client area it had
// before the pick.
TEST_F(ReentrancyTest, APickWhoseSessionEndsDuringItGivesTheFrameBack) {
    for (FakeMessage message : FakeMessages) {
        SCOPED_TRACE(FakeMessageName(message));
        StartFresh(nullptr);
        OpenFakePadInSlot(7, 0, 1);
        const RECT client = FakeClientOnScreen(FakePadWindow(7));
        ASSERT_EQ(1, BeginPadStyles());
        CallBackOn(message, End);
        EXPECT_EQ(0, PickPadStyle(4, FakePadWindow(7))) << "the pick was not recorded";
        StopCallingBack();
        EXPECT_GE(callBacks, 1);
        EXPECT_EQ(1, callBackAnswer);
        EXPECT_EQ("7:1", FakeFramesText()) << "the pad has its frame from before the pick";
        EXPECT_TRUE(SameRect(client, FakeClientOnScreen(FakePadWindow(7))))
            << Text(client) << " became " << Text(FakeClientOnScreen(FakePadWindow(7)));
        EXPECT_EQ("Pad00000=7 Style00000=1", MemoryProfileSectionText("PadStyle"));
        EXPECT_EQ(0, FakeHeapLiveBlocks()) << "nothing was appended to the ended registry";
        // The next session reads the one entry and writes it once.
        ASSERT_EQ(1, BeginPadStyles());
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ("1", MemoryProfileValue("GeneralSetting", "DataCnt"));
        EXPECT_EQ("Pad00000=7 Style00000=1", MemoryProfileSectionText("PadStyle"));
    }
}

// A pad the session had restyled: End gives it its standard frame from inside
// the pick (and a Begin after it the saved frame again), and the pick must
// not then put back the frame the pad had before it. The pick may itself be
// the standard frame, which End then finds in place.
TEST_F(ReentrancyTest, APickEndedDuringItKeepsTheFrameTheSessionGave) {
    struct Row {
        const char* label;
        LONG pick;
        void (*call)();
        const char* frames;
    };
    static const Row rows[] = {
        {"End, pick of the standard frame", 1, End, "7:1"},
        {"End, pick of the thin line", 3, End, "7:1"},
        {"End, pick of no frame", 4, End, "7:1"},
        {"End then Begin, pick of no frame", 4, EndThenBegin, "7:2"},
    };
    for (const Row& row : rows) {
        for (FakeMessage message : FakeMessages) {
            SCOPED_TRACE(std::string(row.label) + ", " + FakeMessageName(message));
            StartFresh("[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=7\nStyle00000=2\n");
            OpenFakePadInSlot(7, 0, 1);
            const RECT client = FakeClientOnScreen(FakePadWindow(7));
            ASSERT_EQ(1, BeginPadStyles());
            ASSERT_EQ("7:2", FakeFramesText());
            CallBackOn(message, row.call);
            EXPECT_EQ(0, PickPadStyle(row.pick, FakePadWindow(7))) << "the pick was not recorded";
            StopCallingBack();
            EXPECT_GE(callBacks, 1);
            EXPECT_EQ(row.frames, FakeFramesText()) << "the frame the session gave stays";
            EXPECT_TRUE(SameRect(client, FakeClientOnScreen(FakePadWindow(7))))
                << Text(client) << " became " << Text(FakeClientOnScreen(FakePadWindow(7)));
            ASSERT_EQ(1, EndPadStyles());
            EXPECT_EQ("7:1", FakeFramesText());
            EXPECT_TRUE(SameRect(client, FakeClientOnScreen(FakePadWindow(7))));
            EXPECT_EQ("1", MemoryProfileValue("GeneralSetting", "DataCnt"));
            EXPECT_EQ("Pad00000=7 Style00000=2", MemoryProfileSectionText("PadStyle"));
            EXPECT_EQ(0, FakeHeapLiveBlocks());
        }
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
        CallBackOn(FakePosChanged, End);
        EXPECT_EQ(0, PickPadStyle(4, FakePadWindow(pad)));
        StopCallingBack();
        EXPECT_EQ("7:1 8:1", FakeFramesText());
    }
}

TEST_F(ReentrancyTest, APickWhoseSessionIsRestartedDuringItRecordsNothing) {
    for (FakeMessage message : FakeMessages) {
        SCOPED_TRACE(FakeMessageName(message));
        StartFresh(nullptr);
        OpenFakePadInSlot(7, 0, 1);
        ASSERT_EQ(1, BeginPadStyles());
        CallBackOn(message, EndThenBegin);
        EXPECT_EQ(0, PickPadStyle(2, FakePadWindow(7)));
        StopCallingBack();
        EXPECT_EQ("7:1", FakeFramesText());
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ("Pad00000=7 Style00000=1", MemoryProfileSectionText("PadStyle"));
    }
}

// End called again while End gives the frames back: the inner call answers
// 1 and leaves the work to the outer one, which writes every entry.
TEST_F(ReentrancyTest, AnEndDuringEndLeavesTheWorkToTheFirst) {
    for (FakeMessage message : FakeMessages) {
        SCOPED_TRACE(FakeMessageName(message));
        StartFresh("[GeneralSetting]\nDataCnt=2\n[PadStyle]\nPad00000=7\nStyle00000=2\n"
                   "Pad00001=8\nStyle00001=3\n");
        OpenFakePadInSlot(7, 0, 1);
        OpenFakePadInSlot(8, 1, 1);
        ASSERT_EQ(1, BeginPadStyles());
        CallBackOn(message, End);
        ResetCallLog();
        ASSERT_EQ(1, EndPadStyles());
        StopCallingBack();
        EXPECT_EQ(2, callBacks);
        EXPECT_EQ(1, callBackAnswer);
        EXPECT_EQ("read(DataCnt) write(DataCnt=2) wnd(7) write(Pad00000=7) write(Style00000=2) "
                  "wnd(8) write(Pad00001=8) write(Style00001=3) write(DataCnt=2) wnd(7) wnd(8)",
                  CallLog())
            << "the inner Ends changed nothing, so they were not carried out";
        EXPECT_EQ("7:1 8:1", FakeFramesText());
        EXPECT_EQ("2", MemoryProfileValue("GeneralSetting", "DataCnt"));
        EXPECT_EQ("Pad00000=7 Style00000=2 Pad00001=8 Style00001=3",
                  MemoryProfileSectionText("PadStyle"));
    }
}

// End called while Begin gives the saved frames: it is carried out once
// Begin has read every entry, so no entry is lost.
TEST_F(ReentrancyTest, AnEndDuringBeginIsCarriedOutAfterIt) {
    for (FakeMessage message : FakeMessages) {
        SCOPED_TRACE(FakeMessageName(message));
        StartFresh("[GeneralSetting]\nDataCnt=2\n[PadStyle]\nPad00000=7\nStyle00000=2\n"
                   "Pad00001=8\nStyle00001=3\n");
        OpenFakePadInSlot(7, 0, 1);
        OpenFakePadInSlot(8, 1, 1);
        const RECT client = FakeClientOnScreen(FakePadWindow(7));
        CallBackOn(message, End);
        ASSERT_EQ(1, BeginPadStyles());
        StopCallingBack();
        EXPECT_GE(callBacks, 1);
        EXPECT_EQ("7:1 8:1", FakeFramesText()) << "ended: the standard frames are back";
        EXPECT_TRUE(SameRect(client, FakeClientOnScreen(FakePadWindow(7))));
        EXPECT_EQ(0, PickPadStyle(4, FakePadWindow(7))) << "a pick after the End is refused";
        EXPECT_EQ("2", MemoryProfileValue("GeneralSetting", "DataCnt"));
        EXPECT_EQ("Pad00000=7 Style00000=2 Pad00001=8 Style00001=3",
                  MemoryProfileSectionText("PadStyle"));
    }
}

// Begin called while End gives the frames back: carried out after End, so
// the new session starts from the file End wrote.
TEST_F(ReentrancyTest, ABeginDuringEndIsCarriedOutAfterIt) {
    for (FakeMessage message : FakeMessages) {
        SCOPED_TRACE(FakeMessageName(message));
        StartFresh("[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=7\nStyle00000=2\n");
        OpenFakePadInSlot(7, 0, 1);
        const RECT client = FakeClientOnScreen(FakePadWindow(7));
        ASSERT_EQ(1, BeginPadStyles());
        EXPECT_EQ("7:2", FakeFramesText());
        CallBackOn(message, Begin);
        ASSERT_EQ(1, EndPadStyles());
        StopCallingBack();
        EXPECT_GE(callBacks, 1);
        EXPECT_EQ("7:2", FakeFramesText()) << "the new session gave the saved frame again";
        EXPECT_EQ(1, IsPadStyleChecked(2));
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ("7:1", FakeFramesText());
        EXPECT_TRUE(SameRect(client, FakeClientOnScreen(FakePadWindow(7))));
        EXPECT_EQ("Pad00000=7 Style00000=2", MemoryProfileSectionText("PadStyle"));
    }
}

// One pick at a time: a pick from inside another pick's window change is
// refused and touches nothing, the outer one is recorded.
TEST_F(ReentrancyTest, APickDuringAPickIsRefused) {
    for (FakeMessage message : FakeMessages) {
        SCOPED_TRACE(FakeMessageName(message));
        StartFresh(nullptr);
        OpenFakePadInSlot(7, 0, 1);
        OpenFakePadInSlot(8, 1, 1);
        ASSERT_EQ(1, BeginPadStyles());
        CallBackOn(message, PickOfPadSeven);
        EXPECT_EQ(1, PickPadStyle(2, FakePadWindow(8)));
        StopCallingBack();
        EXPECT_EQ(0, callBackAnswer);
        EXPECT_EQ("7:1 8:2", FakeFramesText());
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ("Pad00000=7 Style00000=1 Pad00001=8 Style00001=2",
                  MemoryProfileSectionText("PadStyle"));
    }
}

// A pick during Begin is an ordinary pick, also on the pad Begin is giving
// its saved frame: the pick's frame comes after Begin's, on the pad as
// Begin left it, so the client area stays and the registry holds the pick.
TEST_F(ReentrancyTest, APickDuringBeginOnThePadItRestylesIsOrdinary) {
    for (FakeMessage message : FakeMessages) {
        SCOPED_TRACE(FakeMessageName(message));
        StartFresh("[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=7\nStyle00000=2\n");
        OpenFakePadInSlot(7, 0, 1);
        const RECT client = FakeClientOnScreen(FakePadWindow(7));
        CallBackOn(message, PickOfNoFrameOnPadSeven, FakePadWindow(7));
        ASSERT_EQ(1, BeginPadStyles());
        StopCallingBack();
        EXPECT_EQ(1, callBackAnswer);
        EXPECT_EQ("7:4", FakeFramesText());
        EXPECT_TRUE(SameRect(client, FakeClientOnScreen(FakePadWindow(7))))
            << Text(client) << " became " << Text(FakeClientOnScreen(FakePadWindow(7)));
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ("Pad00000=7 Style00000=4", MemoryProfileSectionText("PadStyle"));
        EXPECT_EQ("7:1", FakeFramesText());
        EXPECT_TRUE(SameRect(client, FakeClientOnScreen(FakePadWindow(7))));
    }
}

// Once: the host passes on a pick of no frame on pad 8.
void PickOfNoFrameOnPadEight() {
    StopCallingBack();
    callBackAnswer = PickPadStyle(4, FakePadWindow(8));
}

// A pick during Begin on a pad whose entry Begin reads later: the user's
// pick is the later choice, so Begin leaves that pad as the pick made it and
// gives it no second record. Pad 8 is first in the host's order, so the
// check marks describe it.
TEST_F(ReentrancyTest, APickDuringBeginOutranksTheEntriesBeginReadsAfterIt) {
    struct Row {
        const char* label;
        const char* file;
        LONG calledBackBy; // the pad Begin is restyling when the host picks
        const char* frames;
        int records;
        const char* written;
    };
    static const Row rows[] = {
        {"the picked pad's entry comes later",
         "[GeneralSetting]\nDataCnt=2\n[PadStyle]\nPad00000=7\nStyle00000=2\n"
         "Pad00001=8\nStyle00001=3\n",
         7, "8:4 7:2", 2, "Pad00000=7 Style00000=2 Pad00001=8 Style00001=4"},
        {"the picked pad's later entry is standard",
         "[GeneralSetting]\nDataCnt=2\n[PadStyle]\nPad00000=7\nStyle00000=2\n"
         "Pad00001=8\nStyle00001=1\n",
         7, "8:4 7:2", 2, "Pad00000=7 Style00000=2 Pad00001=8 Style00001=4"},
        {"a second entry of the pad being restyled",
         "[GeneralSetting]\nDataCnt=3\n[PadStyle]\nPad00000=8\nStyle00000=2\n"
         "Pad00001=8\nStyle00001=3\nPad00002=7\nStyle00002=2\n",
         8, "8:4 7:2", 2, "Pad00000=8 Style00000=4 Pad00001=7 Style00001=2"},
    };
    for (const Row& row : rows) {
        for (FakeMessage message : FakeMessages) {
            SCOPED_TRACE(std::string(row.label) + ", " + FakeMessageName(message));
            StartFresh(row.file);
            OpenFakePadInSlot(8, 1, 1);
            OpenFakePadInSlot(7, 0, 1);
            const RECT client = FakeClientOnScreen(FakePadWindow(8));
            CallBackOn(message, PickOfNoFrameOnPadEight, FakePadWindow(row.calledBackBy));
            ASSERT_EQ(1, BeginPadStyles());
            StopCallingBack();
            EXPECT_EQ(1, callBacks);
            EXPECT_EQ(1, callBackAnswer) << "the pick was recorded";
            EXPECT_EQ(row.frames, FakeFramesText()) << "the pad wears the picked frame";
            EXPECT_EQ(1, IsPadStyleChecked(4)) << "the check mark is on the picked frame";
            EXPECT_EQ(0, IsPadStyleChecked(3));
            EXPECT_EQ(row.records, FakeHeapLiveBlocks()) << "one record per pad";
            EXPECT_TRUE(SameRect(client, FakeClientOnScreen(FakePadWindow(8))))
                << Text(client) << " became " << Text(FakeClientOnScreen(FakePadWindow(8)));
            ASSERT_EQ(1, EndPadStyles());
            EXPECT_EQ("2", MemoryProfileValue("GeneralSetting", "DataCnt"));
            EXPECT_EQ(row.written, MemoryProfileSectionText("PadStyle")) << "one entry per pad";
            EXPECT_EQ("8:1 7:1", FakeFramesText());
            // The next start gives the pick again.
            ASSERT_EQ(1, BeginPadStyles());
            EXPECT_EQ(row.frames, FakeFramesText());
            ASSERT_EQ(1, EndPadStyles());
        }
    }
}

// The pick's note that Begin must pass over the pad's later entries takes
// memory too: without it the pick is refused, and Begin goes on to give the
// pad its later saved frame. Pad 8 has its record from the first entry, so
// the note is the pick's only allocation.
TEST_F(ReentrancyTest, APickDuringBeginThatCannotBeNotedIsRefused) {
    StartFresh("[GeneralSetting]\nDataCnt=3\n[PadStyle]\nPad00000=8\nStyle00000=2\n"
               "Pad00001=8\nStyle00001=3\nPad00002=7\nStyle00002=2\n");
    OpenFakePadInSlot(8, 1, 1);
    OpenFakePadInSlot(7, 0, 1);
    const RECT client = FakeClientOnScreen(FakePadWindow(8));
    CallBackOn(FakePosChanged, PickOfNoFrameOnPadEight, FakePadWindow(8));
    FailFakeHeapAllocations(1, 1);
    ASSERT_EQ(1, BeginPadStyles());
    StopCallingBack();
    EXPECT_EQ(1, callBacks);
    EXPECT_EQ(0, callBackAnswer) << "the pick was refused";
    EXPECT_EQ("8:3 7:2", FakeFramesText());
    EXPECT_EQ(3, FakeHeapLiveBlocks());
    EXPECT_TRUE(SameRect(client, FakeClientOnScreen(FakePadWindow(8))));
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ("Pad00000=8 Style00000=2 Pad00001=8 Style00001=3 Pad00002=7 Style00002=2",
              MemoryProfileSectionText("PadStyle"));
}

} // namespace
