// Saving and restoring pad styles: what Begin reads and applies, what End
// writes, deletes and gives back, and in which order both ask the host and
// touch the settings file. Each row of the table is one host session.
#include "style_support.h"

struct PadSetup {
    LONG id; // 0 ends the list
    int hostFrame;
};

struct Pick {
    LONG pad; // 0 ends the list
    LONG index;
    LONG answer;
};

struct SessionRow {
    const char* label;
    const char* ini;         // NULL: no settings file
    PadSetup pads[4];        // open at Begin, in the host's order
    const char* beginLog;    // host queries and settings calls of Begin
    const char* beginFrames; // after Begin
    Pick picks[3];
    LONG closed[3]; // closed before End
    const char* endLog;
    const char* dataCnt; // after End; NULL: missing
    const char* padSection;
    const char* endFrames;
    const char* fileText; // the whole file after End; NULL: not compared
};

#define INI_ENTRIES(count, body) "[GeneralSetting]\r\nDataCnt=" count "\r\n[PadStyle]\r\n" body

static const SessionRow sessionRows[] = {
    {"no settings file: the open pads, standard, in the host's order",
     NULL,
     {{3, StyleStandard}, {5, StyleDialog}},
     "count read(DataCnt) read(Pad00000) next(0) next(3)",
     "3:1 5:2",
     {},
     {},
     "read(DataCnt) write(DataCnt=0) wnd(3) write(Pad00000=3) write(Style00000=1) wnd(5) "
     "write(Pad00001=5) write(Style00001=1) write(DataCnt=2)",
     "2",
     "Pad00000=3 Style00000=1 Pad00001=5 Style00001=1",
     "3:1 5:2",
     "[GeneralSetting]\r\nDataCnt=2\r\n[PadStyle]\r\nPad00000=3\r\nStyle00000=1\r\n"
     "Pad00001=5\r\nStyle00001=1\r\n"},
    {"DataCnt 0: old keys are ignored, then overwritten",
     INI_ENTRIES("0", "Pad00000=9\r\nStyle00000=3\r\nPad00001=4\r\nStyle00001=2\r\n"),
     {{4, StyleStandard}, {6, StyleStandard}},
     "count read(DataCnt) next(0) next(4)",
     "4:1 6:1",
     {{6, StyleNone, 1}},
     {},
     "read(DataCnt) write(DataCnt=0) wnd(4) write(Pad00000=4) write(Style00000=1) wnd(6) "
     "write(Pad00001=6) write(Style00001=4) write(DataCnt=2) wnd(6)",
     "2",
     "Pad00000=4 Style00000=1 Pad00001=6 Style00001=4",
     "4:1 6:1",
     NULL},
    {"empty registry, DataCnt missing: only DataCnt=0 is added",
     "[Other]\r\nKey=abc\r\n",
     {},
     "count read(DataCnt) read(Pad00000)",
     "",
     {},
     {},
     "read(DataCnt) write(DataCnt=0)",
     "0",
     "",
     "",
     "[Other]\r\nKey=abc\r\n[GeneralSetting]\r\nDataCnt=0\r\n"},
    {"DataCnt missing: the entries are read; pad 9 not open, its keys deleted",
     "[PadStyle]\r\nPad00000=7\r\nStyle00000=2\r\nPad00001=9\r\nStyle00001=3\r\n"
     "Pad00002=12\r\nStyle00002=4\r\n",
     {{7, StyleStandard}, {12, StyleStandard}},
     "count read(DataCnt) read(Pad00000) read(Style00000) wnd(7) read(Pad00001) "
     "read(Style00001) wnd(9) read(Pad00002) read(Style00002) wnd(12) read(Pad00003)",
     "7:2 12:4",
     {},
     {},
     "read(DataCnt) write(DataCnt=0) wnd(7) write(Pad00000=7) write(Style00000=2) wnd(9) wnd(12) "
     "write(Pad00001=12) write(Style00001=4) write(DataCnt=2) delete(Pad00002) "
     "delete(Style00002) wnd(7) wnd(9) wnd(12)",
     "2",
     "Pad00000=7 Style00000=2 Pad00001=12 Style00001=4",
     "7:1 12:1",
     NULL},
    {"DataCnt two: the entries are read; pad 9 not open, its keys deleted",
     INI_ENTRIES("two", "Pad00000=7\r\nStyle00000=2\r\nPad00001=9\r\nStyle00001=3\r\n"
                        "Pad00002=12\r\nStyle00002=4\r\n"),
     {{7, StyleStandard}, {12, StyleStandard}},
     "count read(DataCnt) read(Pad00000) read(Style00000) wnd(7) read(Pad00001) "
     "read(Style00001) wnd(9) read(Pad00002) read(Style00002) wnd(12) read(Pad00003)",
     "7:2 12:4",
     {},
     {},
     "read(DataCnt) write(DataCnt=0) wnd(7) write(Pad00000=7) write(Style00000=2) wnd(9) wnd(12) "
     "write(Pad00001=12) write(Style00001=4) write(DataCnt=2) delete(Pad00002) "
     "delete(Style00002) wnd(7) wnd(9) wnd(12)",
     "2",
     "Pad00000=7 Style00000=2 Pad00001=12 Style00001=4",
     "7:1 12:1",
     NULL},
    {"empty registry, DataCnt 0: the file stays as it was",
     "[GeneralSetting]\r\nDataCnt=0\r\n[Other]\r\nKey=abc\r\n",
     {},
     "count read(DataCnt)",
     "",
     {},
     {},
     "read(DataCnt) write(DataCnt=0)",
     "0",
     "",
     "",
     "[GeneralSetting]\r\nDataCnt=0\r\n[Other]\r\nKey=abc\r\n"},
    {"entries 7, 9, 12; pad 9 closed before End",
     INI_ENTRIES("3", "Pad00000=7\r\nStyle00000=2\r\nPad00001=9\r\nStyle00001=3\r\n"
                      "Pad00002=12\r\nStyle00002=4\r\n"),
     {{7, StyleStandard}, {9, StyleStandard}, {12, StyleStandard}},
     "count read(DataCnt) read(Pad00000) read(Style00000) wnd(7) read(Pad00001) "
     "read(Style00001) wnd(9) read(Pad00002) read(Style00002) wnd(12)",
     "7:2 9:3 12:4",
     {},
     {9},
     "read(DataCnt) write(DataCnt=3) wnd(7) write(Pad00000=7) write(Style00000=2) wnd(9) wnd(12) "
     "write(Pad00001=12) write(Style00001=4) write(DataCnt=2) delete(Pad00002) "
     "delete(Style00002) wnd(7) wnd(9) wnd(12)",
     "2",
     "Pad00000=7 Style00000=2 Pad00001=12 Style00001=4",
     "7:1 12:1",
     NULL},
    {"entries 7, 9, 12; pad 9 never open",
     INI_ENTRIES("3", "Pad00000=7\r\nStyle00000=2\r\nPad00001=9\r\nStyle00001=3\r\n"
                      "Pad00002=12\r\nStyle00002=4\r\n"),
     {{7, StyleStandard}, {12, StyleStandard}},
     "count read(DataCnt) read(Pad00000) read(Style00000) wnd(7) read(Pad00001) "
     "read(Style00001) wnd(9) read(Pad00002) read(Style00002) wnd(12)",
     "7:2 12:4",
     {},
     {},
     "read(DataCnt) write(DataCnt=3) wnd(7) write(Pad00000=7) write(Style00000=2) wnd(9) wnd(12) "
     "write(Pad00001=12) write(Style00001=4) write(DataCnt=2) delete(Pad00002) "
     "delete(Style00002) wnd(7) wnd(9) wnd(12)",
     "2",
     "Pad00000=7 Style00000=2 Pad00001=12 Style00001=4",
     "7:1 12:1",
     NULL},
    {"no pad open at End: every entry deleted",
     INI_ENTRIES("2", "Pad00000=7\r\nStyle00000=2\r\nPad00001=8\r\nStyle00001=1\r\n"),
     {{7, StyleStandard}, {8, StyleStandard}},
     "count read(DataCnt) read(Pad00000) read(Style00000) wnd(7) read(Pad00001) "
     "read(Style00001)",
     "7:2 8:1",
     {},
     {7, 8},
     "read(DataCnt) write(DataCnt=2) wnd(7) wnd(8) write(DataCnt=0) delete(Pad00000) "
     "delete(Style00000) delete(Pad00001) delete(Style00001) wnd(7)",
     "0",
     "",
     "",
     NULL},
    {"saved style 1 changes no window; pad 20 without entry gets no record",
     INI_ENTRIES("1", "Pad00000=7\r\nStyle00000=1\r\n"),
     {{7, StyleDialog}, {20, StyleStandard}},
     "count read(DataCnt) read(Pad00000) read(Style00000)",
     "7:2 20:1",
     {},
     {},
     "read(DataCnt) write(DataCnt=1) wnd(7) write(Pad00000=7) write(Style00000=1) "
     "write(DataCnt=1)",
     "1",
     "Pad00000=7 Style00000=1",
     "7:2 20:1",
     NULL},
    {"a pick gives pad 20 a record, written after the file's",
     INI_ENTRIES("1", "Pad00000=7\r\nStyle00000=1\r\n"),
     {{7, StyleStandard}, {20, StyleStandard}},
     "count read(DataCnt) read(Pad00000) read(Style00000)",
     "7:1 20:1",
     {{20, StyleThinLine, 1}},
     {},
     "read(DataCnt) write(DataCnt=1) wnd(7) write(Pad00000=7) write(Style00000=1) wnd(20) "
     "write(Pad00001=20) write(Style00001=3) write(DataCnt=2) wnd(20)",
     "2",
     "Pad00000=7 Style00000=1 Pad00001=20 Style00001=3",
     "7:1 20:1",
     NULL},
    {"styles 7, 0, -3: no window changed, written back, standard at End",
     INI_ENTRIES("3", "Pad00000=7\r\nStyle00000=7\r\nPad00001=8\r\nStyle00001=0\r\n"
                      "Pad00002=9\r\nStyle00002=-3\r\n"),
     {{7, StyleStandard}, {8, StyleThinLine}, {9, StyleStandard}},
     "count read(DataCnt) read(Pad00000) read(Style00000) wnd(7) read(Pad00001) "
     "read(Style00001) wnd(8) read(Pad00002) read(Style00002) wnd(9)",
     "7:1 8:3 9:1",
     {},
     {},
     "read(DataCnt) write(DataCnt=3) wnd(7) write(Pad00000=7) write(Style00000=7) wnd(8) "
     "write(Pad00001=8) write(Style00001=0) wnd(9) write(Pad00002=9) write(Style00002=-3) "
     "write(DataCnt=3) wnd(7) wnd(8) wnd(9)",
     "3",
     "Pad00000=7 Style00000=7 Pad00001=8 Style00001=0 Pad00002=9 Style00002=-3",
     "7:1 8:1 9:1",
     NULL},
    {"DataCnt beyond the pairs: records of pad 0, dropped",
     INI_ENTRIES("3", "Pad00000=7\r\nStyle00000=2\r\n"),
     {{7, StyleStandard}},
     "count read(DataCnt) read(Pad00000) read(Style00000) wnd(7) read(Pad00001) "
     "read(Style00001) read(Pad00002) read(Style00002)",
     "7:2",
     {},
     {},
     "read(DataCnt) write(DataCnt=3) wnd(7) write(Pad00000=7) write(Style00000=2) wnd(0) wnd(0) "
     "write(DataCnt=1) delete(Pad00001) delete(Style00001) delete(Pad00002) delete(Style00002) "
     "wnd(7)",
     "1",
     "Pad00000=7 Style00000=2",
     "7:1",
     NULL},
    {"two entries for pad 7: both applied in order, both written back",
     INI_ENTRIES("2", "Pad00000=7\r\nStyle00000=2\r\nPad00001=7\r\nStyle00001=4\r\n"),
     {{7, StyleStandard}},
     "count read(DataCnt) read(Pad00000) read(Style00000) wnd(7) read(Pad00001) "
     "read(Style00001) wnd(7)",
     "7:4",
     {},
     {},
     "read(DataCnt) write(DataCnt=2) wnd(7) write(Pad00000=7) write(Style00000=2) wnd(7) "
     "write(Pad00001=7) write(Style00001=4) write(DataCnt=2) wnd(7) wnd(7)",
     "2",
     "Pad00000=7 Style00000=2 Pad00001=7 Style00001=4",
     "7:1",
     NULL},
    {"values that are no numbers read as 0; a number's tail is ignored",
     INI_ENTRIES("2", "Pad00000=abc\r\nStyle00000=xyz\r\nPad00001=7\r\nStyle00001=3x\r\n"),
     {{7, StyleStandard}},
     "count read(DataCnt) read(Pad00000) read(Style00000) wnd(0) read(Pad00001) "
     "read(Style00001) wnd(7)",
     "7:3",
     {},
     {},
     "read(DataCnt) write(DataCnt=2) wnd(0) wnd(7) write(Pad00000=7) write(Style00000=3) "
     "write(DataCnt=1) delete(Pad00001) delete(Style00001) wnd(0) wnd(7)",
     "1",
     "Pad00000=7 Style00000=3",
     "7:1",
     NULL},
    {"DataCnt abc is damage: without entries the open pads are registered",
     "[GeneralSetting]\r\nDataCnt=abc\r\n",
     {{3, StyleStandard}},
     "count read(DataCnt) read(Pad00000) next(0)",
     "3:1",
     {},
     {},
     "read(DataCnt) write(DataCnt=0) wnd(3) write(Pad00000=3) write(Style00000=1) "
     "write(DataCnt=1)",
     "1",
     "Pad00000=3 Style00000=1",
     "3:1",
     NULL},
    {"no PadStyle section: records of pad 0, style 1",
     "[GeneralSetting]\r\nDataCnt=2\r\n",
     {{7, StyleStandard}},
     "count read(DataCnt) read(Pad00000) read(Style00000) read(Pad00001) read(Style00001)",
     "7:1",
     {},
     {},
     "read(DataCnt) write(DataCnt=2) wnd(0) wnd(0) write(DataCnt=0) delete(Pad00000) "
     "delete(Style00000) delete(Pad00001) delete(Style00001)",
     "0",
     "",
     "7:1",
     NULL},
};

// Every pad lies away from the screen edges, so whatever its frame its
// client area must stay where the host put it, and a pad that shows its
// host's frame again must have its old outer rectangle.
struct PadPlace {
    LONG id;
    int hostFrame;
    RECT outer;
    RECT client;
};

static void CheckPlaces(const PadPlace* places, int count) {
    for (int i = 0; i < count; ++i) {
        HWND window = PadWindow(places[i].id);
        if (window == NULL)
            continue;
        CHECK_RECT(places[i].client, WindowClientOnScreen(window));
        if (FrameOf(window) == places[i].hostFrame)
            CHECK_RECT(places[i].outer, WindowOuter(window));
    }
}

static void RunSessionRow(const SessionRow& row) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, row.ini);
    PadPlace places[4] = {};
    int count = 0;
    for (const PadSetup& pad : row.pads) {
        if (pad.id == 0)
            break;
        CHECK_EQ(pad.id, OpenSlotPad(pad.id, count, pad.hostFrame));
        places[count] = {pad.id, pad.hostFrame, WindowOuter(PadWindow(pad.id)),
                         WindowClientOnScreen(PadWindow(pad.id))};
        ++count;
    }
    ResetCallLog();
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_TEXT(row.beginLog, CallLogText(shown, sizeof shown));
    CHECK_TEXT(row.beginFrames, FramesText(shown, sizeof shown));
    CheckPlaces(places, count);
    for (const Pick& pick : row.picks) {
        if (pick.pad != 0)
            CHECK_EQ(pick.answer, session.plugin.menuClick(pick.index, PadWindow(pick.pad)));
    }
    for (LONG pad : row.closed) {
        if (pad != 0)
            ClosePad(pad);
    }
    ResetCallLog();
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT(row.endLog, CallLogText(shown, sizeof shown));
    const char* dataCnt = IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown);
    if (row.dataCnt == NULL)
        CHECK(dataCnt == NULL);
    else
        CHECK_TEXT(row.dataCnt, dataCnt);
    CHECK_TEXT(row.padSection, PadSectionText(session.ini, shown, sizeof shown));
    CHECK_TEXT(row.endFrames, FramesText(shown, sizeof shown));
    CheckPlaces(places, count);
    if (row.fileText != NULL) {
        static char text[4096];
        ReadWholeFile(session.ini, text, sizeof text);
        CHECK_TEXT(row.fileText, text);
    }
    EndSession(&session);
}

TEST(SessionsReadWriteAndRestoreStyles) {
    int number = 0;
    for (const SessionRow& row : sessionRows) {
        SetCase("row %d (%s)", number++, row.label);
        RunSessionRow(row);
    }
}

// Nothing was registered, so End only writes DataCnt back as it finds it
// then, even when the file changed since Begin.
TEST(EmptyRegistryWritesBackTheCountItFinds) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, NULL);
    CHECK_EQ(1, session.plugin.beginPlugin());
    static const char later[] = "[GeneralSetting]\r\nDataCnt=5\r\n[PadStyle]\r\nPad00000=7\r\n"
                                "Style00000=2\r\n";
    WriteWholeFile(session.ini, later);
    ResetCallLog();
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("read(DataCnt) write(DataCnt=5)", CallLogText(shown, sizeof shown));
    static char text[1024];
    ReadWholeFile(session.ini, text, sizeof text);
    CHECK_TEXT(later, text);
    EndSession(&session);
}

TEST(EmptiedFileLetsTheNextBeginRegisterTheHostsPads) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, INI_ENTRIES("2", "Pad00000=7\r\nStyle00000=2\r\nPad00001=8\r\n"
                                            "Style00001=1\r\n"));
    OpenSlotPad(7, 0, StyleStandard);
    OpenSlotPad(8, 1, StyleStandard);
    CHECK_EQ(1, session.plugin.beginPlugin());
    ClosePad(7);
    ClosePad(8);
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("0", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    CHECK_TEXT("", PadSectionText(session.ini, shown, sizeof shown));
    OpenSlotPad(21, 0, StyleStandard);
    OpenSlotPad(22, 1, StyleThinLine);
    ResetCallLog();
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_TEXT("count read(DataCnt) next(0) next(21)", CallLogText(shown, sizeof shown));
    CHECK_TEXT("21:1 22:3", FramesText(shown, sizeof shown));
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("2", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    CHECK_TEXT("Pad00000=21 Style00000=1 Pad00001=22 Style00001=1",
               PadSectionText(session.ini, shown, sizeof shown));
    CHECK_TEXT("21:1 22:3", FramesText(shown, sizeof shown));
    EndSession(&session);
}

TEST(EndWritesToTheLatestSettingsPath) {
    char shown[TextSize];
    static const char first[] = INI_ENTRIES("1", "Pad00000=7\r\nStyle00000=2\r\n");
    StyleSession session;
    StartSession(&session, first);
    char second[MAX_PATH];
    snprintf(second, sizeof second, "%s\\second.ini", session.folder);
    OpenSlotPad(7, 0, StyleStandard);
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_TEXT("7:2", FramesText(shown, sizeof shown));
    CHECK_EQ(1, session.plugin.setInitFile(second));
    CHECK_EQ(1, session.plugin.menuClick(StyleThinLine, PadWindow(7)));
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("1", IniValue(second, "GeneralSetting", "DataCnt", shown, sizeof shown));
    CHECK_TEXT("Pad00000=7 Style00000=3", PadSectionText(second, shown, sizeof shown));
    static char text[1024];
    ReadWholeFile(session.ini, text, sizeof text);
    CHECK_TEXT(first, text);
    EndSession(&session);
}

// Thirteen pads give entries 0 to 12; the key names carry five digits.
TEST(KeyNamesCarryFiveDigits) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, NULL);
    for (int i = 0; i < 13; ++i)
        OpenSlotPad(101 + i, i, StyleStandard);
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_EQ(1, session.plugin.menuClick(StyleNone, PadWindow(113)));
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("13", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    CHECK_TEXT("Pad00000=101 Style00000=1 Pad00001=102 Style00001=1 Pad00002=103 Style00002=1 "
               "Pad00003=104 Style00003=1 Pad00004=105 Style00004=1 Pad00005=106 Style00005=1 "
               "Pad00006=107 Style00006=1 Pad00007=108 Style00007=1 Pad00008=109 Style00008=1 "
               "Pad00009=110 Style00009=1 Pad00010=111 Style00010=1 Pad00011=112 Style00011=1 "
               "Pad00012=113 Style00012=4",
               PadSectionText(session.ini, shown, sizeof shown));
    static char text[4096];
    ReadWholeFile(session.ini, text, sizeof text);
    CHECK(strstr(text, "\r\nPad00010=111\r\nStyle00010=1\r\n") != NULL);
    CHECK(strstr(text, "\r\nPad00012=113\r\nStyle00012=4\r\n") != NULL);
    EndSession(&session);
}
