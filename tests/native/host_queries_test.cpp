// A host that lacks one of the pad queries: the core calls nothing it does
// not have and answers soundly for it.
#include "core_fixture.h"
#include "pad_menu.h"
#include "pad_queries.h"
#include "style_persistence.h"

namespace {

class HostQueriesTest : public CoreTest {};

struct MissingQueryCase {
    const char* label;
    void (*remove)();
    const char* framesAfterBegin; // pads 7 and 8
    LONG pickOnEight;             // the thin line on pad 8
    LONG markOfTheDialog;         // pad 7's saved style is the dialog frame
    LONG markOfTheStandard;       // so the standard frame is not checked
    const char* section;          // after End
    const char* framesAfterEnd;
};

TEST_F(HostQueriesTest, EachMissingQueryIsAnsweredSoundly) {
    static const MissingQueryCase cases[] = {
        {"every query present", [] {}, "7:2 8:1", 1, 1, 0,
         "Pad00000=7 Style00000=2 Pad00001=8 Style00001=3", "7:1 8:1"},
        {"no pad count: not needed with entries", [] { padQueries.padCount = nullptr; }, "7:2 8:1",
         1, 1, 0, "Pad00000=7 Style00000=2 Pad00001=8 Style00001=3", "7:1 8:1"},
        {"no pad IDs: picks are refused", [] { padQueries.padId = nullptr; }, "7:2 8:1", 0, 1, 0,
         "Pad00000=7 Style00000=2", "7:1 8:1"},
        {"no first pad: no item is checked", [] { padQueries.nextPadId = nullptr; }, "7:2 8:1", 1,
         0, 0, "Pad00000=7 Style00000=2 Pad00001=8 Style00001=3", "7:1 8:1"},
        // End could not give a frame back, so no pick is made; every saved
        // entry is kept, as closed pads cannot be told from open ones.
        {"no pad windows: no frame changes, every entry kept",
         [] { padQueries.padWindow = nullptr; }, "7:1 8:1", 0, 1, 0,
         "Pad00000=7 Style00000=2 Pad00001=12 Style00001=4", "7:1 8:1"},
    };
    for (const MissingQueryCase& row : cases) {
        SCOPED_TRACE(row.label);
        ResetFakeHost();
        StartWithFile("[GeneralSetting]\nDataCnt=2\n[PadStyle]\nPad00000=7\nStyle00000=2\n"
                      "Pad00001=12\nStyle00001=4\n");
        OpenFakePadInSlot(7, 0, 1);
        OpenFakePadInSlot(8, 1, 1);
        row.remove();
        ASSERT_EQ(1, BeginPadStyles());
        EXPECT_EQ(row.framesAfterBegin, FakeFramesText());
        EXPECT_EQ(row.pickOnEight, PickPadStyle(3, FakePadWindow(8)));
        EXPECT_EQ(row.markOfTheDialog, IsPadStyleChecked(2));
        EXPECT_EQ(row.markOfTheStandard, IsPadStyleChecked(1));
        ASSERT_EQ(1, EndPadStyles());
        EXPECT_EQ(row.section, MemoryProfileSectionText("PadStyle"));
        EXPECT_EQ(row.framesAfterEnd, FakeFramesText());
    }
}

// Without the pad count a file without entries registers no pad: Begin
// cannot know how many to walk, so End writes a count of 0 and no entry.
TEST_F(HostQueriesTest, WithoutThePadCountAFileWithoutEntriesRegistersNoPad) {
    StartWithFile("[GeneralSetting]\nDataCnt=0\n");
    OpenFakePadInSlot(7, 0, 1);
    OpenFakePadInSlot(8, 1, 1);
    padQueries.padCount = nullptr;
    ASSERT_EQ(1, BeginPadStyles());
    EXPECT_EQ("read(DataCnt)", CallLog());
    ASSERT_EQ(1, EndPadStyles());
    EXPECT_EQ("0", MemoryProfileValue("GeneralSetting", "DataCnt"));
    EXPECT_EQ("", MemoryProfileSectionText("PadStyle"));
}

} // namespace
