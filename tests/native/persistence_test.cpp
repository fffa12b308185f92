// Begin and End: the registry filled from the settings file or from the
// host's open pads, written back without gaps or stale keys, and the
// standard frames given back.
#include "core_fixture.h"
#include "frame_style.h"
#include "pad_menu.h"
#include "settings_file.h"
#include "style_persistence.h"
#include "system_calls.h"

#include <memory>

namespace {

// Adds nothing to CoreTest but a suite name. Call logs are compared as whole strings, so the order
// and number of host and file calls count as behaviour here: an extra read or a swapped write
// fails a test even when the final file is right.
class PersistenceTest : public CoreTest {};

TEST_F(PersistenceTest, WithoutEntriesBeginRegistersTheOpenPadsAsStandard) {
    for (const char* file : {static_cast<const char*>(nullptr), "[GeneralSetting]\nDataCnt=0\n"}) {
        SCOPED_TRACE(file != nullptr ? "DataCnt=0" : "no file");
        ResetFakeHost();
        OpenFakePadInSlot(7, 0, 1);
        OpenFakePadInSlot(9, 1, 3);
        StartWithFile(file);
        fakeWindowChanges = 0;
        ASSERT_EQ(1, BeginPadStyles());
        // Without a count, Begin looks for a first entry.
        EXPECT_EQ(file != nullptr ? "count read(DataCnt) next(0) next(7)"
                                  : "count read(DataCnt) read(Pad00000) next(0) next(7)",
                  CallLog());
        EXPECT_EQ(0, fakeWindowChanges);
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ("2", MemoryProfileValue("GeneralSetting", "DataCnt"));
        EXPECT_EQ("Pad00000=7 Style00000=1 Pad00001=9 Style00001=1",
                  MemoryProfileSectionText("PadStyle"));
        EXPECT_EQ("7:1 9:3", FakeFramesText()) << "a style-1 record changes no frame";
    }
}

TEST_F(PersistenceTest, BeginReadsEachEntryThenGivesItsFrame) {
    OpenFakePadInSlot(7, 0, 1);
    OpenFakePadInSlot(12, 1, 1);
    StartWithFile("[GeneralSetting]\nDataCnt=3\n[PadStyle]\nPad00000=7\nStyle00000=2\n"
                  "Pad00001=9\nStyle00001=3\nPad00002=12\nStyle00002=1\n");
    ASSERT_EQ(1, BeginPadStyles());
    // Each entry is dealt with completely before the next is read. Pad 9 is looked up but not
    // open, which does not stop the loop. Pad 12 is never looked up, as style 1 asks for no frame
    // change.
    EXPECT_EQ("count read(DataCnt) read(Pad00000) read(Style00000) wnd(7) read(Pad00001) "
              "read(Style00001) wnd(9) read(Pad00002) read(Style00002)",
              CallLog());
    EXPECT_EQ("7:2 12:1", FakeFramesText());
}

TEST_F(PersistenceTest, EndDropsClosedPadsAndDeletesTheKeysBeyond) {
    OpenFakePadInSlot(7, 0, 1);
    OpenFakePadInSlot(9, 1, 1);
    OpenFakePadInSlot(12, 2, 1);
    StartWithFile("[GeneralSetting]\nDataCnt=3\n[PadStyle]\nPad00000=7\nStyle00000=2\n"
                  "Pad00001=9\nStyle00001=3\nPad00002=12\nStyle00002=4\n");
    ASSERT_EQ(1, BeginPadStyles());
    CloseFakePad(9);
    // Drops the calls of Begin, so the log below holds End alone.
    ResetCallLog();
    ASSERT_EQ(1, EndPadStyles());
    // End makes two passes. The first writes the entries: pad 9 has no window and is skipped, so
    // pad 12 moves from entry 2 to entry 1. The count then falls from 3 to 2 and the keys of entry
    // 2 are deleted. The second pass looks up every record again, pad 9 included, to give the
    // standard frames back.
    EXPECT_EQ("read(DataCnt) write(DataCnt=3) wnd(7) write(Pad00000=7) write(Style00000=2) "
              "wnd(9) wnd(12) write(Pad00001=12) write(Style00001=4) write(DataCnt=2) "
              "delete(Pad00002) delete(Style00002) wnd(7) wnd(9) wnd(12)",
              CallLog());
    EXPECT_EQ("Pad00000=7 Style00000=2 Pad00001=12 Style00001=4",
              MemoryProfileSectionText("PadStyle"));
    EXPECT_EQ("7:1 12:1", FakeFramesText());
}

// No pads are opened here, so Begin finds neither entries nor pads to register.
TEST_F(PersistenceTest, AnEmptyRegistryWritesOnlyTheCount) {
    struct Row {
        const char* label;
        const char* file;
        const char* count;
    };
    static const Row rows[] = {
        {"no file", nullptr, "0"},
        {"a count of 0 and stale keys", "[GeneralSetting]\nDataCnt=0\n[PadStyle]\nPad00000=7\n",
         "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        StartWithFile(row.file);
        ASSERT_EQ(1, BeginPadStyles());
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ(row.count, MemoryProfileValue("GeneralSetting", "DataCnt"));
        // End deletes keys from the new count up to the old one. Here both are 0, so the stale
        // Pad00000 lies outside that range and stays.
        EXPECT_EQ(row.file != nullptr ? "Pad00000=7" : "", MemoryProfileSectionText("PadStyle"));
    }
}

// The records of closed pads live until End, which keeps none of them: the count goes from 2 to 0
// and entries 0 and 1 are both deleted.
TEST_F(PersistenceTest, WhenNoPadIsOpenEveryEntryIsDeleted) {
    StartWithFile("[GeneralSetting]\nDataCnt=2\n[PadStyle]\nPad00000=7\nStyle00000=2\n"
                  "Pad00001=9\nStyle00001=3\n");
    ASSERT_EQ(1, BeginPadStyles());
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ("0", MemoryProfileValue("GeneralSetting", "DataCnt"));
    EXPECT_EQ("", MemoryProfileSectionText("PadStyle"));
}

// A count of 3 is within the accepted range, so Begin trusts it and reads entries 1 and 2 although
// their keys are absent. They become records for pad 0, which has no window, and End drops them
// like closed pads.
TEST_F(PersistenceTest, ACountAboveTheEntriesGivesRecordsForPadZero) {
    OpenFakePadInSlot(7, 0, 1);
    StartWithFile("[GeneralSetting]\nDataCnt=3\n[PadStyle]\nPad00000=7\nStyle00000=3\n");
    ASSERT_EQ(1, BeginPadStyles());
    ResetCallLog();
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ("1", MemoryProfileValue("GeneralSetting", "DataCnt"));
    EXPECT_EQ("Pad00000=7 Style00000=3", MemoryProfileSectionText("PadStyle"));
}

TEST_F(PersistenceTest, AStyleOutsideTheFourIsKeptAndChangesNoFrame) {
    OpenFakePadInSlot(7, 0, 2);
    StartWithFile("[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=7\nStyle00000=9\n");
    ASSERT_EQ(1, BeginPadStyles());
    // Frame 2 is the one the host opened the pad with. Style 9 matches none of the styles 1 to 4,
    // so Begin leaves that frame in place.
    EXPECT_EQ("7:2", FakeFramesText());
    ASSERT_EQ(1, EndPadStyles());
    // The number is written back as it was read, neither clamped nor replaced by 1.
    EXPECT_EQ("Pad00000=7 Style00000=9", MemoryProfileSectionText("PadStyle"));
    EXPECT_EQ("7:1", FakeFramesText()) << "End gives the standard frame";
}

TEST_F(PersistenceTest, ABeginWithoutAnEndReadsNothingAgain) {
    OpenFakePadInSlot(7, 0, 1);
    StartWithFile("[GeneralSetting]\nDataCnt=1\n[PadStyle]\nPad00000=7\nStyle00000=2\n");
    ASSERT_EQ(1, BeginPadStyles());
    ResetCallLog();
    ASSERT_EQ(1, BeginPadStyles());
    // The second Begin answers 1 without touching the host or the file.
    EXPECT_EQ("", CallLog());
    ASSERT_EQ(1, EndPadStyles());
    // Had the entry been registered twice, the count would be 2.
    EXPECT_EQ("1", MemoryProfileValue("GeneralSetting", "DataCnt"));
}

TEST_F(PersistenceTest, ADamagedCountReadsOnlyTheEntriesThatAreThere) {
    OpenFakePadInSlot(7, 0, 1);
    OpenFakePadInSlot(8, 1, 1);
    // One value below zero, one just above the limit of 10000, and the largest unsigned 32-bit
    // number. The pads are opened once outside the loop, since each End puts them back to frame 1.
    for (const char* count : {"-1", "10001", "4294967295"}) {
        SCOPED_TRACE(count);
        // Pad00001 has no Style key on purpose: it is read as style 1, and End then writes that
        // style out.
        StartWithFile((std::string("[GeneralSetting]\nDataCnt=") + count +
                       "\n[PadStyle]\nPad00000=7\nStyle00000=2\nPad00001=8\n")
                          .c_str());
        ASSERT_EQ(1, BeginPadStyles());
        EXPECT_EQ("7:2 8:1", FakeFramesText());
        // That makes 6 reads. At the gap only Pad00002 is read; its Style key is not asked for,
        // because the missing pad key already ends the loop.
        EXPECT_EQ(MemoryProfileReads(), 1 + 2 * 2 + 1) << "the count, two entries, the first gap";
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ("2", MemoryProfileValue("GeneralSetting", "DataCnt"));
        EXPECT_EQ("Pad00000=7 Style00000=2 Pad00001=8 Style00001=1",
                  MemoryProfileSectionText("PadStyle"));
    }
}

// A shorter path after a longer one replaces it whole, none of the longer
// one's tail left behind.
TEST_F(PersistenceTest, AShorterSecondPathIsTheOneEndWritesTo) {
    ASSERT_TRUE(StoreSettingsPath("C:\\pads\\a much longer folder name\\first.ini"));
    ASSERT_TRUE(StoreSettingsPath("C:\\p.ini"));
    ASSERT_EQ(1, BeginPadStyles());
    // Begin has to use the second path as well, or it would read one file and End write another.
    EXPECT_EQ("C:\\p.ini", MemoryProfileLastPath());
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ("C:\\p.ini", MemoryProfileLastPath());
}

TEST_F(PersistenceTest, WithoutAPathNothingIsReadOrWritten) {
    OpenFakePadInSlot(7, 0, 1);
    // StartWithFile is not called in this test, so no settings path is stored.
    ResetMemoryProfile();
    ASSERT_EQ(1, BeginPadStyles());
    // Picks work without a file: the registry holds them for the session, and End still undoes the
    // frame.
    ASSERT_EQ(1, PickPadStyle(3, FakePadWindow(7)));
    ASSERT_EQ(1, EndPadStyles());
    // Neither counter can be negative, so a sum of 0 means both are 0.
    EXPECT_EQ(0, MemoryProfileReads() + MemoryProfileWrites());
    EXPECT_FALSE(MemoryProfileExists());
    EXPECT_EQ("7:1", FakeFramesText());
}

// An empty path names no file, as no path does; it is read no further than
// its terminator (the buffer here is that one byte, so ASan sees any more).
TEST_F(PersistenceTest, AnEmptyPathNamesNoFile) {
    OpenFakePadInSlot(7, 0, 1);
    ResetMemoryProfile();
    std::unique_ptr<char[]> empty(new char[1]{'\0'});
    // Storing an empty path succeeds; it is HasSettingsFile that reports there is no file to use.
    EXPECT_TRUE(StoreSettingsPath(empty.get()));
    EXPECT_FALSE(HasSettingsFile());
    ASSERT_EQ(1, BeginPadStyles());
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ(0, MemoryProfileReads() + MemoryProfileWrites());
    EXPECT_FALSE(MemoryProfileExists());
}

} // namespace

namespace {

// A damaged count with no first entry: the open pads are registered as with
// no entries at all, and End writes a clean count.
TEST_F(PersistenceTest, ADamagedCountWithoutEntriesRegistersTheOpenPads) {
    for (const char* count : {"-1", "10001"}) {
        SCOPED_TRACE(count);
        ResetFakeHost();
        OpenFakePadInSlot(7, 0, 1);
        OpenFakePadInSlot(8, 1, 1);
        StartWithFile((std::string("[GeneralSetting]\nDataCnt=") + count + "\n").c_str());
        ASSERT_EQ(1, BeginPadStyles());
        // The damaged count makes Begin probe for entry 0. That key is missing, so it turns to the
        // open pads, just as it does for a count of 0.
        EXPECT_EQ("count read(DataCnt) read(Pad00000) next(0) next(7)", CallLog());
        EXPECT_EQ(1, IsPadStyleChecked(1)) << "the first pad is registered as standard";
        ASSERT_EQ(1, PickPadStyle(2, FakePadWindow(8)));
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ("2", MemoryProfileValue("GeneralSetting", "DataCnt"));
        EXPECT_EQ("Pad00000=7 Style00000=1 Pad00001=8 Style00001=2",
                  MemoryProfileSectionText("PadStyle"));
    }
}

// A count that is no number (missing, empty, words, full-width digits) is
// damage as well, while entries are there: they are read up to the first
// gap, and End deletes the keys beyond the entries it writes. Pad 9 is not
// open, so its entry goes and the one after it moves down.
TEST_F(PersistenceTest, ACountThatIsNoNumberIsDamage) {
    struct Row {
        const char* label;
        const char* countLine;
    };
    static const Row rows[] = {
        {"missing", ""},
        {"empty", "DataCnt=\n"},
        {"blanks", "DataCnt=   \n"},
        {"a word", "DataCnt=two\n"},
        {"full-width digits", "DataCnt=\x82\x51\n"},
        {"a sign without digits", "DataCnt=-\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ResetFakeHost();
        OpenFakePadInSlot(7, 0, 1);
        OpenFakePadInSlot(8, 1, 1);
        StartWithFile((std::string("[GeneralSetting]\n") + row.countLine +
                       "[PadStyle]\nPad00000=7\nStyle00000=2\nPad00001=9\nStyle00001=4\n"
                       "Pad00002=8\nStyle00002=3\n")
                          .c_str());
        ASSERT_EQ(1, BeginPadStyles());
        EXPECT_EQ("count read(DataCnt) read(Pad00000) read(Style00000) wnd(7) read(Pad00001) "
                  "read(Style00001) wnd(9) read(Pad00002) read(Style00002) wnd(8) read(Pad00003)",
                  CallLog());
        EXPECT_EQ("7:2 8:3", FakeFramesText()) << "the saved frames are given";
        EXPECT_EQ(1, IsPadStyleChecked(2));
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ("2", MemoryProfileValue("GeneralSetting", "DataCnt"));
        EXPECT_EQ("Pad00000=7 Style00000=2 Pad00001=8 Style00001=3",
                  MemoryProfileSectionText("PadStyle"))
            << "entry 2 is deleted";
        EXPECT_EQ("7:1 8:1", FakeFramesText());
    }
}

// Without entries such a count is a file with no entries: the open pads are
// registered, and End writes a clean count. A count that starts with digits
// is read as far as they go, as ever.
TEST_F(PersistenceTest, ACountThatIsNoNumberWithoutEntriesRegistersTheOpenPads) {
    struct Row {
        const char* label;
        const char* file;
        const char* beginLog;
    };
    static const Row rows[] = {
        {"no file", nullptr, "count read(DataCnt) read(Pad00000) next(0) next(7)"},
        {"no count", "[GeneralSetting]\nOther=4\n",
         "count read(DataCnt) read(Pad00000) next(0) next(7)"},
        {"a word", "[GeneralSetting]\nDataCnt=two\n",
         "count read(DataCnt) read(Pad00000) next(0) next(7)"},
        {"digits then a word", "[GeneralSetting]\nDataCnt=0two\n",
         "count read(DataCnt) next(0) next(7)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ResetFakeHost();
        OpenFakePadInSlot(7, 0, 1);
        OpenFakePadInSlot(8, 1, 1);
        StartWithFile(row.file);
        ASSERT_EQ(1, BeginPadStyles());
        EXPECT_EQ(row.beginLog, CallLog());
        EXPECT_EQ(1, IsPadStyleChecked(1)) << "the first pad is registered as standard";
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ("2", MemoryProfileValue("GeneralSetting", "DataCnt"));
        EXPECT_EQ("Pad00000=7 Style00000=1 Pad00001=8 Style00001=1",
                  MemoryProfileSectionText("PadStyle"));
    }
}

// With no entries and no open pads the registry stays empty, yet End still replaces the -1.
TEST_F(PersistenceTest, ADamagedCountWithNothingToRegisterIsWrittenClean) {
    StartWithFile("[GeneralSetting]\nDataCnt=-1\n");
    ASSERT_EQ(1, BeginPadStyles());
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ("0", MemoryProfileValue("GeneralSetting", "DataCnt"));
}

} // namespace

namespace {

// Keys and values as "%05d" and "%d" make them, at the ends of the range.
// Begin could not hold every entry of the file: End leaves the file as it
// was rather than write it back without the entries it lost, and still gives
// back the frames it gave.
// The records lie in file order, each linked to the one before and after.
TEST_F(PersistenceTest, RecordsAreLinkedBothWaysInFileOrder) {
    // None of these pads is open and no Style key is given, so the records must exist without
    // windows and take style 1.
    StartWithFile("[GeneralSetting]\nDataCnt=3\n[PadStyle]\nPad00000=7\nPad00001=9\n"
                  "Pad00002=12\n");
    ASSERT_EQ(1, BeginPadStyles());
    std::string ids;
    // Starts as null because the first record must have no predecessor.
    const PadStyleRecord* before = nullptr;
    for (const PadStyleRecord* r = padStyleList; r != nullptr; r = r->next) {
        EXPECT_EQ(before, r->previous) << "pad " << r->padId;
        ids += std::to_string(r->padId) + ":" + std::to_string(r->style) + " ";
        before = r;
    }
    EXPECT_EQ("7:1 9:1 12:1 ", ids);
    ASSERT_EQ(1, EndPadStyles());
    // End releases the records and clears the list head, so no pointer to freed records remains.
    EXPECT_EQ(nullptr, padStyleList);
}

TEST_F(PersistenceTest, ARegistryShortOfMemoryLeavesTheFileAlone) {
    const char* file = "[GeneralSetting]\nDataCnt=3\n[PadStyle]\nPad00000=7\nStyle00000=2\n"
                       "Pad00001=8\nStyle00001=3\nPad00002=9\nStyle00002=4\n";
    OpenFakePadInSlot(7, 0, 1);
    OpenFakePadInSlot(8, 1, 1);
    OpenFakePadInSlot(9, 2, 1);
    StartWithFile(file);
    // Lets one allocation succeed and fails those after it, so only the record for pad 7 is made.
    FailFakeHeapAllocations(1, 1000);
    // Begin answers 1 even though two of the three entries did not fit.
    ASSERT_EQ(1, BeginPadStyles());
    EXPECT_EQ("7:2 8:1 9:1", FakeFramesText()) << "only the first entry was registered";
    EXPECT_EQ(1, FakeHeapLiveBlocks());
    // Memory is available again before End. The file must stay untouched because of what Begin
    // lost, not because End itself runs short.
    ResetFakeHeap();
    ASSERT_EQ(1, EndPadStyles());
    // Writing the registry back would have left a count of 1 and deleted the entries of pads 8 and
    // 9.
    EXPECT_EQ("3", MemoryProfileValue("GeneralSetting", "DataCnt"));
    EXPECT_EQ("Pad00000=7 Style00000=2 Pad00001=8 Style00001=3 Pad00002=9 Style00002=4",
              MemoryProfileSectionText("PadStyle"));
    EXPECT_EQ("7:1 8:1 9:1", FakeFramesText());
    EXPECT_EQ(0, FakeHeapLiveBlocks());
    // The next session has the memory and reads every entry again.
    ASSERT_EQ(1, BeginPadStyles());
    EXPECT_EQ("7:2 8:3 9:4", FakeFramesText());
    ASSERT_EQ(1, EndPadStyles());
}

// 10000 entries is a count the file may hold; only a larger one is damage.
TEST_F(PersistenceTest, ACountOfTenThousandIsTakenAsItIs) {
    struct Row {
        const char* count;
        int records;
    };
    // With 10000 the count is followed to its end: one real record and 9999 for pad 0. With 10001
    // reading stops at the first gap, after one record.
    static const Row rows[] = {{"10000", 10000}, {"10001", 1}};
    OpenFakePadInSlot(7, 0, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        StartWithFile((std::string("[GeneralSetting]\nDataCnt=") + row.count +
                       "\n[PadStyle]\nPad00000=7\nStyle00000=2\n")
                          .c_str());
        ASSERT_EQ(1, BeginPadStyles());
        // Each record is one heap block, so the live blocks give the length of the registry.
        EXPECT_EQ(row.records, FakeHeapLiveBlocks());
        EXPECT_EQ("7:2", FakeFramesText());
        ASSERT_EQ(1, EndPadStyles());
        // Both rows end alike, as the records for pad 0 have no window and are dropped.
        EXPECT_EQ("1", MemoryProfileValue("GeneralSetting", "DataCnt"));
        EXPECT_EQ("Pad00000=7 Style00000=2", MemoryProfileSectionText("PadStyle"));
    }
}

TEST_F(PersistenceTest, NumbersAreWrittenAsSignedDecimals) {
    StartWithFile(nullptr);
    OpenFakePadInSlot(-5, 0, 1);
    OpenFakePadInSlot(2147483647, 1, 1);
    // Written as a subtraction because 2147483648 does not fit a 32-bit LONG, so the lowest value
    // cannot be a plain negated literal.
    OpenFakePadInSlot(-2147483647 - 1, 2, 1);
    OpenFakePadInSlot(100000, 3, 1);
    ASSERT_EQ(1, BeginPadStyles());
    ASSERT_EQ(1, EndPadStyles());
    // The entries follow the slots, not the size of the ids, and negative ids are registered like
    // others.
    EXPECT_EQ("Pad00000=-5 Style00000=1 Pad00001=2147483647 Style00001=1 Pad00002=-2147483648 "
              "Style00002=1 Pad00003=100000 Style00003=1",
              MemoryProfileSectionText("PadStyle"));
    EXPECT_EQ("4", MemoryProfileValue("GeneralSetting", "DataCnt"));
}

TEST_F(PersistenceTest, EntryKeysHaveFiveDigitsOrMore) {
    StartWithFile(nullptr);
    for (LONG id = 1; id <= 12; ++id)
        OpenFakePadInSlot(id, static_cast<int>(id), 1);
    ASSERT_EQ(1, BeginPadStyles());
    ASSERT_EQ(1, EndPadStyles());
    // Entry numbers start at 0 and count pads, not slots: pad 9 sits in slot 9 but is entry 8.
    // Twelve pads carry the number from 00009 to 00011, where the zero padding must shrink by a
    // digit.
    EXPECT_EQ("9", MemoryProfileValue("PadStyle", "Pad00008"));
    EXPECT_EQ("10", MemoryProfileValue("PadStyle", "Pad00009"));
    EXPECT_EQ("12", MemoryProfileValue("PadStyle", "Pad00011"));
    EXPECT_EQ("1", MemoryProfileValue("PadStyle", "Style00011"));
    EXPECT_EQ("12", MemoryProfileValue("GeneralSetting", "DataCnt"));
}

} // namespace

namespace {

// Begin and End restyle pads in the background: the active window stays
// the one the user works in, whatever state the restyled pads are in. A
// pick restyles the pad whose menu the user opened, and may activate it.
TEST_F(PersistenceTest, BeginAndEndLeaveTheActiveWindow) {
    StartWithFile("[GeneralSetting]\nDataCnt=3\n[PadStyle]\nPad00000=7\nStyle00000=2\n"
                  "Pad00001=8\nStyle00001=3\nPad00002=9\nStyle00002=4\n");
    OpenFakePadInSlot(7, 0, 1);
    OpenFakePadInSlot(8, 1, 1);
    OpenFakePadInSlot(9, 2, 1);
    // Pad 8 shown maximised, pad 9 shown minimised.
    const DWORD states[] = {WS_VISIBLE | WS_MAXIMIZE, WS_VISIBLE | WS_MINIMIZE};
    for (int i = 0; i < 2; ++i) {
        HWND window = FakePadWindow(8 + i);
        // The state bits are added to the style the window already has, so its frame bits are
        // kept.
        windowCalls.setWindowLong(window, GWL_STYLE,
                                  static_cast<LONG>(FakeStyle(window) | states[i]));
    }
    // Pad 7 is restyled too, so both the active pad and the two in the background are covered.
    SetFakeActiveWindow(FakePadWindow(7));
    ASSERT_EQ(1, BeginPadStyles());
    EXPECT_EQ("7:2 8:3 9:4", FakeFramesText());
    EXPECT_EQ(FakePadWindow(7), FakeActiveWindow()) << "after Begin";
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ("7:1 8:1 9:1", FakeFramesText());
    EXPECT_EQ(FakePadWindow(7), FakeActiveWindow()) << "after End";
    // A pick needs a running session, and the End above closed the last one.
    ASSERT_EQ(1, BeginPadStyles());
    ASSERT_EQ(1, PickPadStyle(4, FakePadWindow(8)));
    // This also shows that the fake host does move the activation, so the two checks above could
    // have failed.
    EXPECT_EQ(FakePadWindow(8), FakeActiveWindow()) << "the picked pad";
}

} // namespace
