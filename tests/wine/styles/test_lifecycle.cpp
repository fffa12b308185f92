// The plug-in's life cycle where the host or the machine misbehaves: picks
// outside Begin and End, a second Begin, memory that runs out, an entry
// count that can only be corrupt, and settings files that are junk, read-only
// or in a folder that does not exist.
#include "style_support.h"

#define INI_ENTRIES(count, body) "[GeneralSetting]\r\nDataCnt=" count "\r\n[PadStyle]\r\n" body

TEST(PicksOutsideBeginAndEndTouchNothing) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, INI_ENTRIES("1", "Pad00000=8\r\nStyle00000=1\r\n"));
    OpenSlotPad(7, 0, StyleStandard);
    const RECT outer = WindowOuter(PadWindow(7));
    static char before[1024];
    static char after[1024];
    for (int phase = 0; phase < 2; ++phase) {
        SetCase(phase == 0 ? "before Begin" : "after End");
        ReadWholeFile(session.ini, before, sizeof before);
        ResetCallLog();
        CHECK_EQ(0, session.plugin.menuClick(StyleDialog, PadWindow(7)));
        CHECK_TEXT("", CallLogText(shown, sizeof shown));
        CHECK_TEXT("7:1", FramesText(shown, sizeof shown));
        CHECK_RECT(outer, WindowOuter(PadWindow(7)));
        ReadWholeFile(session.ini, after, sizeof after);
        CHECK_TEXT(before, after);
        if (phase == 0) {
            CHECK_EQ(1, session.plugin.beginPlugin());
            CHECK_EQ(1, session.plugin.endPlugin());
        }
    }
    EndSession(&session);
}

// Between the two Begins the file changes: a second Begin that read it
// would restyle pad 8 and add its record.
TEST(SecondBeginDoesNothing) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, INI_ENTRIES("1", "Pad00000=7\r\nStyle00000=2\r\n"));
    OpenSlotPad(7, 0, StyleStandard);
    OpenSlotPad(8, 1, StyleStandard);
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_TEXT("7:2 8:1", FramesText(shown, sizeof shown));
    WriteWholeFile(session.ini, INI_ENTRIES("1", "Pad00000=8\r\nStyle00000=4\r\n"));
    ResetCallLog();
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_TEXT("", CallLogText(shown, sizeof shown));
    CHECK_TEXT("7:2 8:1", FramesText(shown, sizeof shown));
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("1", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    CHECK_TEXT("Pad00000=7 Style00000=2", PadSectionText(session.ini, shown, sizeof shown));
    CHECK_TEXT("7:1 8:1", FramesText(shown, sizeof shown));
    EndSession(&session);
}

// A count above 10000 is damage, and so is one that is no number: Begin
// reads the entries that are there and stops at the first missing pad key
// (entry 2 here), so entries 9999 and 10000 are never read; End writes the
// two it read and deletes nothing else.
TEST(DamagedCountReadsOnlyTheEntriesPresent) {
    char shown[TextSize];
    static const char* const countLines[] = {
        "DataCnt=-1\r\n",       "DataCnt=4000000000\r\n", "DataCnt=10001\r\n", "",
        "DataCnt=\r\n",         "DataCnt=two\r\n",
        "DataCnt=\x82\x51\r\n", // full-width 2 in code page 932
    };
    for (const char* count : countLines) {
        SetCase("row [%s]", count);
        char ini[512];
        snprintf(ini, sizeof ini,
                 "[GeneralSetting]\r\n%s[PadStyle]\r\nPad00000=7\r\nStyle00000=2\r\n"
                 "Pad00001=8\r\nStyle00001=3\r\nPad09999=9\r\nStyle09999=4\r\nPad10000=10\r\n"
                 "Style10000=3\r\n",
                 count);
        StyleSession session;
        StartSession(&session, ini);
        for (LONG pad = 7; pad <= 11; ++pad)
            OpenSlotPad(pad, pad - 7, StyleStandard);
        ResetCallLog();
        DWORD start = GetTickCount();
        CHECK_EQ(1, session.plugin.beginPlugin());
        const DWORD beginTime = GetTickCount() - start;
        CHECK_TEXT("count wnd(7) wnd(8)", HostLogText(shown, sizeof shown));
        CHECK_TEXT("7:2 8:3 9:1 10:1 11:1", FramesText(shown, sizeof shown));
        start = GetTickCount();
        CHECK_EQ(1, session.plugin.endPlugin());
        const DWORD endTime = GetTickCount() - start;
        printf("[%.*s]: Begin %lu ms, End %lu ms\n", static_cast<int>(strcspn(count, "\r")), count,
               beginTime, endTime);
        static const char* const keys[][2] = {
            {"Pad00000", "7"},  {"Style00000", "2"},  {"Pad00001", "8"}, {"Style00001", "3"},
            {"Pad00002", NULL}, {"Style00002", NULL}, {"Pad09999", "9"}, {"Style09999", "4"},
            {"Pad10000", "10"}, {"Style10000", "3"}};
        for (const auto& key : keys) {
            const char* value = IniValue(session.ini, "PadStyle", key[0], shown, sizeof shown);
            if (key[1] == NULL)
                CHECK(value == NULL);
            else
                CHECK_TEXT(key[1], value);
        }
        CHECK_TEXT("2", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
        CHECK_TEXT("7:1 8:1 9:1 10:1 11:1", FramesText(shown, sizeof shown));
        EndSession(&session);
    }
}

// A damaged count with no entry behind it: the open pads are registered as
// with no entries, and End writes the clean count.
TEST(DamagedCountWithoutEntriesStartsFromTheOpenPads) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, "[GeneralSetting]\r\nDataCnt=-1\r\n");
    OpenSlotPad(7, 0, StyleStandard);
    OpenSlotPad(8, 1, StyleStandard);
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_TEXT("count read(DataCnt) read(Pad00000) next(0) next(7)",
               CallLogText(shown, sizeof shown));
    CHECK_EQ(1, session.plugin.menuCheck(StyleStandard));
    CHECK_EQ(1, session.plugin.menuClick(StyleDialog, PadWindow(8)));
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("2", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    CHECK_TEXT("Pad00000=7 Style00000=1 Pad00001=8 Style00001=2",
               PadSectionText(session.ini, shown, sizeof shown));
    EndSession(&session);
}

TEST(BinaryJunkReadsAsNoEntries) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, NULL);
    // Bytes of every value, NULs included, but never '[': no section header.
    static BYTE junk[4096];
    DWORD seed = 12345;
    for (BYTE& byte : junk) {
        seed = seed * 1103515245 + 12345;
        byte = static_cast<BYTE>(seed >> 16);
        if (byte == '[')
            byte = 0xFF;
    }
    FILE* file = fopen(session.ini, "wb");
    fwrite(junk, 1, sizeof junk, file);
    fclose(file);
    OpenSlotPad(7, 0, StyleStandard);
    OpenSlotPad(8, 1, StyleDialog);
    ResetCallLog();
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_TEXT("count read(DataCnt) read(Pad00000) next(0) next(7)",
               CallLogText(shown, sizeof shown));
    CHECK_TEXT("7:1 8:2", FramesText(shown, sizeof shown));
    CHECK_EQ(1, session.plugin.menuClick(StyleNone, PadWindow(7)));
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("2", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    CHECK_TEXT("4", IniValue(session.ini, "PadStyle", "Style00000", shown, sizeof shown));
    CHECK_TEXT("8", IniValue(session.ini, "PadStyle", "Pad00001", shown, sizeof shown));
    CHECK_TEXT("7:1 8:2", FramesText(shown, sizeof shown));
    EndSession(&session);
}

// A settings file that cannot be written: End goes on, gives the frame back
// and the file keeps every byte. The read-only attribute binds only where the
// system enforces it (Wine run as root may open such a file for writing
// anyway, and that is no matter of the plug-in); a handle that denies write
// sharing binds everywhere.
TEST(UnwritableSettingsFileStaysUnchanged) {
    char shown[TextSize];
    static const char text[] =
        INI_ENTRIES("2", "Pad00000=7\r\nStyle00000=2\r\nPad00001=9\r\nStyle00001=3\r\n");
    for (int row = 0; row < 2; ++row) {
        const bool readOnly = row == 0;
        SetCase(readOnly ? "row read-only attribute" : "row held open without write sharing");
        StyleSession session;
        StartSession(&session, text);
        HANDLE holder = INVALID_HANDLE_VALUE;
        bool enforced = true;
        if (readOnly) {
            CHECK(SetFileAttributesA(session.ini, FILE_ATTRIBUTE_READONLY));
            HANDLE probe =
                CreateFileA(session.ini, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                            OPEN_EXISTING, 0, NULL);
            enforced = probe == INVALID_HANDLE_VALUE;
            if (!enforced) {
                CloseHandle(probe);
                printf("note: this system lets a read-only file be opened for writing; its "
                       "bytes are not compared\n");
            }
        } else {
            holder = CreateFileA(session.ini, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0,
                                 NULL);
            CHECK(holder != INVALID_HANDLE_VALUE);
        }
        OpenSlotPad(7, 0, StyleStandard);
        CHECK_EQ(1, session.plugin.beginPlugin());
        CHECK_TEXT("7:2", FramesText(shown, sizeof shown));
        CHECK_EQ(1, session.plugin.menuClick(StyleThinLine, PadWindow(7)));
        CHECK_EQ(1, session.plugin.endPlugin());
        CHECK_TEXT("7:1", FramesText(shown, sizeof shown));
        static char after[1024];
        ReadWholeFile(session.ini, after, sizeof after);
        if (enforced)
            CHECK_TEXT(text, after);
        if (holder != INVALID_HANDLE_VALUE)
            CloseHandle(holder);
        SetFileAttributesA(session.ini, FILE_ATTRIBUTE_NORMAL);
        EndSession(&session);
    }
}

TEST(SettingsFileInAMissingFolderIsNeverCreated) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, NULL);
    char folder[MAX_PATH];
    char path[MAX_PATH];
    snprintf(folder, sizeof folder, "%s\\missing", session.folder);
    snprintf(path, sizeof path, "%s\\pads.ini", folder);
    CHECK_EQ(1, session.plugin.setInitFile(path));
    OpenSlotPad(7, 0, StyleStandard);
    ResetCallLog();
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_TEXT("count read(DataCnt) read(Pad00000) next(0)", CallLogText(shown, sizeof shown));
    CHECK_EQ(1, session.plugin.menuClick(StyleNone, PadWindow(7)));
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("7:1", FramesText(shown, sizeof shown));
    CHECK(!FileExists(folder));
    CHECK(!FileExists(path));
    EndSession(&session);
}
