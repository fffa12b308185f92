// The pad menu: the caption records handed to the host, picks that restyle a
// pad and record its style, and the check marks that describe the host's
// first pad. Registry contents are seen through the check marks and through
// what End writes to the settings file.
#include "menu_captions.h"
#include "style_support.h"

// A caption record and eight guard bytes after it.
constexpr size_t MenuRecordGuard = 128 + 8;

// The count is 1, so Begin loads this entry and does not list the host's pads: another open pad
// starts without a record, which the tests below rely on.
static const char OnePadSevenStandard[] = "[GeneralSetting]\r\nDataCnt=1\r\n"
                                          "[PadStyle]\r\nPad00000=7\r\nStyle00000=1\r\n";

// Each record starts as 136 bytes of 0xA5 and is compared whole, so an uncleared tail and a write
// past the end both fail. For index 1 the expected bytes are 8 of caption, 120 zeros and 8 guard
// bytes still 0xA5. Begin is not called first: captions need no running session.
TEST(CaptionRecordsAreFullyZeroFilled) {
    char shown[TextSize];
    struct Row {
        LONG index;
        LONG answer;
        size_t captionBytes; // before the NUL; 0 for a refused index
    };
    static const Row rows[] = {
        {0, 1, 16}, {1, 1, 8}, {2, 1, 14}, {3, 1, 8}, {4, 1, 8}, {5, 0, 0}, {100, 0, 0}, {-1, 0, 0},
    };
    Plugin plugin;
    LoadFramewright(&plugin);
    ResetCallLog();
    for (const Row& row : rows) {
        SetCase("row index %ld", row.index);
        BYTE record[MenuRecordGuard];
        memset(record, 0xA5, sizeof record);
        BYTE expected[MenuRecordGuard];
        memset(expected, 0xA5, sizeof expected);
        // For a refused index `expected` stays 0xA5 throughout, so the plug-in must answer 0
        // without even clearing the record.
        if (row.answer == 1) {
            const char* caption = CaptionBytes[row.index];
            CHECK_EQ(row.captionBytes, strlen(caption));
            memset(expected, 0, 128);
            memcpy(expected, caption, strlen(caption));
        }
        CHECK_EQ(row.answer, plugin.getMenu(row.index, record));
        // 128 bytes and not one more: the guard bytes after them stay.
        CHECK_BYTES(expected, record, sizeof record);
    }
    for (LONG index = -1; index <= 5; ++index) {
        SetCase("null record, index %ld", index);
        CHECK_EQ(0, plugin.getMenu(index, NULL));
    }
    SetCase("host calls");
    CHECK_TEXT("", HostLogText(shown, sizeof shown));
    UnloadPlugin(&plugin);
}

// Pad 8 is open but has no entry in the file, so a pick that got through would append a record and
// End would write it as Pad00001=8 with DataCnt=2. The checks after End look for just that.
TEST(PickOutsideTheStylesTouchesNothing) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, OnePadSevenStandard);
    OpenSlotPad(7, 0, StyleStandard);
    const LONG pad = OpenSlotPad(8, 1, StyleStandard);
    CHECK_EQ(1, session.plugin.beginPlugin());
    const RECT outer = WindowOuter(PadWindow(pad));
    const LONG style = GetWindowLongA(PadWindow(pad), GWL_STYLE);
    static const LONG indexes[] = {0, 5, -1, 100};
    for (LONG index : indexes) {
        SetCase("row index %ld", index);
        ResetCallLog();
        CHECK_EQ(0, session.plugin.menuClick(index, PadWindow(pad)));
        // An empty log means the index is refused before the plug-in even asks for the window's
        // pad ID.
        CHECK_TEXT("", HostLogText(shown, sizeof shown));
        CHECK_EQ(style, GetWindowLongA(PadWindow(pad), GWL_STYLE));
        CHECK_RECT(outer, WindowOuter(PadWindow(pad)));
    }
    SetCase("after End");
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("Pad00000=7 Style00000=1", PadSectionText(session.ini, shown, sizeof shown));
    CHECK_TEXT("1", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    EndSession(&session);
}

// Pad 8 is first in the host's order and holds two records, 2 then 4, so its
// window shows 4; pad 7's record holds 9, which no frame matches; pad 9 has
// no record. Each pick names the frame the window already has.
TEST(PickOfTheFrameInEffectLeavesTheRegistry) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, "[GeneralSetting]\r\nDataCnt=3\r\n[PadStyle]\r\n"
                           "Pad00000=7\r\nStyle00000=9\r\nPad00001=8\r\nStyle00001=2\r\n"
                           "Pad00002=8\r\nStyle00002=4\r\n");
    OpenSlotPad(8, 0, StyleStandard);
    OpenSlotPad(7, 1, StyleStandard);
    OpenSlotPad(9, 2, StyleStandard);
    CHECK_EQ(1, session.plugin.beginPlugin());
    // Begin applied pad 8's records in file order, 2 and then 4, and left pad 7's window alone
    // because style 9 names no frame.
    CHECK_TEXT("8:4 7:1 9:1", FramesText(shown, sizeof shown));
    struct Row {
        LONG pad;
        LONG index;
    };
    // The pick is compared with the window, not with the record. Pad 7 shows 1 while its record
    // says 9, and pad 8 shows 4 while its first record says 2, yet both picks answer 0. For pad 9
    // the same rule means that no record is created.
    static const Row rows[] = {{7, StyleStandard}, {8, StyleNone}, {9, StyleStandard}};
    for (const Row& row : rows) {
        SetCase("row pad %ld index %ld", row.pad, row.index);
        const RECT outer = WindowOuter(PadWindow(row.pad));
        ResetCallLog();
        CHECK_EQ(0, session.plugin.menuClick(row.index, PadWindow(row.pad)));
        CHECK_TEXT("", HostLogText(shown, sizeof shown));
        CHECK_RECT(outer, WindowOuter(PadWindow(row.pad)));
    }
    SetCase("check marks answer from pad 8's first record");
    // The marks come from the record and not from the window: the first record of pad 8 says 2, so
    // item 2 is marked although the window shows 4.
    CHECK_EQ(0, session.plugin.menuCheck(StyleStandard));
    CHECK_EQ(1, session.plugin.menuCheck(StyleDialog));
    CHECK_EQ(0, session.plugin.menuCheck(StyleNone));
    SetCase("after End");
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("Pad00000=7 Style00000=9 Pad00001=8 Style00001=2 Pad00002=8 Style00002=4",
               PadSectionText(session.ini, shown, sizeof shown));
    CHECK_TEXT("3", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    EndSession(&session);
}

// Puts the answers for items 1 to 4 into one string, so "0100" means that item 2 alone is marked.
// The buffer is static and the next call overwrites it, so compare the text before calling again.
static const char* MarksText(const Plugin& plugin) {
    static char marks[5];
    for (LONG index = 1; index <= 4; ++index)
        marks[index - 1] = plugin.menuCheck(index) ? '1' : '0';
    marks[4] = '\0';
    return marks;
}

// Pad 8 comes first in the host's order, so the marks follow its record.
TEST(FirstPickAppendsOneRecordAndTheNextChangesIt) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, OnePadSevenStandard);
    OpenSlotPad(8, 0, StyleStandard);
    OpenSlotPad(7, 1, StyleStandard);
    CHECK_EQ(1, session.plugin.beginPlugin());
    SetCase("before any pick");
    CHECK_TEXT("1000", MarksText(session.plugin));
    SetCase("first pick");
    ResetCallLog();
    CHECK_EQ(1, session.plugin.menuClick(StyleThinLine, PadWindow(8)));
    CHECK_TEXT("id(8) wnd(8)", HostLogText(shown, sizeof shown));
    CHECK_TEXT("0010", MarksText(session.plugin));
    SetCase("second pick");
    ResetCallLog();
    // This pick must find the record the first one appended. A second record would show at End as
    // a third entry and DataCnt=3.
    CHECK_EQ(1, session.plugin.menuClick(StyleDialog, PadWindow(8)));
    CHECK_TEXT("id(8) wnd(8)", HostLogText(shown, sizeof shown));
    CHECK_TEXT("0100", MarksText(session.plugin));
    CHECK_TEXT("8:2 7:1", FramesText(shown, sizeof shown));
    SetCase("End writes the appended record once, after pad 7's");
    ResetCallLog();
    CHECK_EQ(1, session.plugin.endPlugin());
    // wnd(7) and the first wnd(8) belong to saving; the last wnd(8) fetches the window whose frame
    // is given back. Pad 7's record holds style 1, so its window is not asked for again.
    CHECK_TEXT("wnd(7) wnd(8) wnd(8)", HostLogText(shown, sizeof shown));
    CHECK_TEXT("Pad00000=7 Style00000=1 Pad00001=8 Style00001=2",
               PadSectionText(session.ini, shown, sizeof shown));
    CHECK_TEXT("2", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    CHECK_TEXT("8:1 7:1", FramesText(shown, sizeof shown));
    EndSession(&session);
}

TEST(CheckMarksFollowTheFirstPad) {
    char shown[TextSize];
    struct Row {
        const char* label;
        const char* ini;    // NULL: no settings file
        LONG padsBefore[3]; // open at Begin, in the host's order
        LONG padsAfter[2];  // opened after Begin
        const char* marks;  // answers for the indexes 1 to 4
        LONG five;          // the answer for index 5
    };
    // The first two rows differ in a point that is easy to miss: with an empty registry no item is
    // marked, while a first pad that has no record, in a registry that holds others, is marked as
    // standard.
    static const Row rows[] = {
        {"empty registry", NULL, {}, {5}, "0000", 0},
        {"records, none for the first pad",
         "[GeneralSetting]\r\nDataCnt=1\r\n[PadStyle]\r\nPad00000=7\r\nStyle00000=3\r\n",
         {8, 7},
         {},
         "1000",
         0},
        {"first pad 7 holds 2, pad 8 holds 3",
         "[GeneralSetting]\r\nDataCnt=2\r\n[PadStyle]\r\nPad00000=7\r\nStyle00000=2\r\n"
         "Pad00001=8\r\nStyle00001=3\r\n",
         {7, 8},
         {},
         "0100",
         0},
        {"two records for pad 7: the first answers",
         "[GeneralSetting]\r\nDataCnt=2\r\n[PadStyle]\r\nPad00000=7\r\nStyle00000=2\r\n"
         "Pad00001=7\r\nStyle00001=4\r\n",
         {7},
         {},
         "0100",
         0},
        {"first pad's style 9 matches no item",
         "[GeneralSetting]\r\nDataCnt=1\r\n[PadStyle]\r\nPad00000=7\r\nStyle00000=9\r\n",
         {7},
         {},
         "0000",
         0},
        {"first pad's style 5 checks item 5",
         "[GeneralSetting]\r\nDataCnt=1\r\n[PadStyle]\r\nPad00000=7\r\nStyle00000=5\r\n",
         {7},
         {},
         "0000",
         1},
        {"first pad's style 0 matches no item",
         "[GeneralSetting]\r\nDataCnt=1\r\n[PadStyle]\r\nPad00000=7\r\nStyle00000=0\r\n",
         {7, 8},
         {},
         "0000",
         0},
    };
    for (const Row& row : rows) {
        SetCase("row %s", row.label);
        StyleSession session;
        StartSession(&session, row.ini);
        // The slot number runs on through both loops, so pads opened after Begin stand behind the
        // earlier ones in the host's order.
        int slot = 0;
        for (LONG pad : row.padsBefore) {
            if (pad != 0)
                OpenSlotPad(pad, slot++, StyleStandard);
        }
        CHECK_EQ(1, session.plugin.beginPlugin());
        for (LONG pad : row.padsAfter) {
            if (pad != 0)
                OpenSlotPad(pad, slot++, StyleStandard);
        }
        ResetCallLog();
        CHECK_TEXT(row.marks, MarksText(session.plugin));
        // One next(0) for each of the four items: the first pad is looked up anew on every check,
        // so the marks follow the host's order at that moment.
        CHECK_TEXT("next(0) next(0) next(0) next(0)", HostLogText(shown, sizeof shown));
        // Only the group caption skips the host; other indexes are compared
        // with the first pad's record like the frame items.
        ResetCallLog();
        CHECK_EQ(row.five, session.plugin.menuCheck(5));
        CHECK_EQ(0, session.plugin.menuCheck(-1));
        CHECK_TEXT("next(0) next(0)", HostLogText(shown, sizeof shown));
        ResetCallLog();
        CHECK_EQ(0, session.plugin.menuCheck(0));
        CHECK_TEXT("", HostLogText(shown, sizeof shown));
        CHECK_EQ(1, session.plugin.endPlugin());
        EndSession(&session);
    }
}

// The two records of pad 7 play different parts: the last one applied decides what the window
// shows (4), while the first one takes the pick and feeds the check marks.
TEST(PickOnADuplicatedPadChangesTheFirstRecord) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, "[GeneralSetting]\r\nDataCnt=2\r\n[PadStyle]\r\n"
                           "Pad00000=7\r\nStyle00000=2\r\nPad00001=7\r\nStyle00001=4\r\n");
    OpenSlotPad(7, 0, StyleStandard);
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_TEXT("7:4", FramesText(shown, sizeof shown));
    CHECK_EQ(1, session.plugin.menuClick(StyleThinLine, PadWindow(7)));
    CHECK_TEXT("0010", MarksText(session.plugin));
    CHECK_EQ(1, session.plugin.endPlugin());
    // The pick of 3 went into entry 0 and entry 1 kept its 4, so duplicates are neither merged nor
    // dropped at End.
    CHECK_TEXT("Pad00000=7 Style00000=3 Pad00001=7 Style00001=4",
               PadSectionText(session.ini, shown, sizeof shown));
    CHECK_TEXT("7:1", FramesText(shown, sizeof shown));
    EndSession(&session);
}
