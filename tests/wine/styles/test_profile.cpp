// The private-profile cases the core relies on, against the real
// GetPrivateProfileIntA, GetPrivateProfileStringA and
// WritePrivateProfileStringA: the same tables the native tests run against
// the in-memory settings file.
#include "profile_cases.h"
#include "style_support.h"

// A file of its own for row `row` of a table, holding the row's writes.
static void WriteRowFile(const char* folder, const char* table, int row,
                         const ProfileWrite (&writes)[2], char (&path)[MAX_PATH]) {
    snprintf(path, sizeof path, "%s\\%s%02d.ini", folder, table, row);
    for (const ProfileWrite& write : writes) {
        if (write.section != NULL)
            WritePrivateProfileStringA(write.section, write.key, write.value, path);
    }
}

TEST(RealProfileFunctionsFollowTheSharedCases) {
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    int row = 0;
    for (const ProfileCase& entry : ProfileCases) {
        SetCase("row %d (%s)", row, entry.label);
        char path[MAX_PATH];
        WriteRowFile(folder, "case", row++, entry.writes, path);
        CHECK_EQ(entry.expected,
                 GetPrivateProfileIntA(entry.section, entry.key, entry.fallback, path));
    }
}

// Two text helpers in one check: each writes into its own caller's buffer,
// so the check compares two texts, not one buffer with itself.
TEST(TextHelpersWriteIntoTheCallersBuffers) {
    StyleSession session;
    StartSession(&session, NULL);
    OpenSlotPad(7, 0, StyleStandard);
    CHECK_EQ(1, session.plugin.beginPlugin());
    ResetCallLog();
    CHECK_EQ(1, session.plugin.endPlugin());
    char hostLog[TextSize];
    char callLog[TextSize];
    CHECK(strcmp(HostLogText(hostLog, sizeof hostLog), CallLogText(callLog, sizeof callLog)) != 0);
    CHECK_TEXT("wnd(7)", hostLog);
    CHECK_TEXT("read(DataCnt) write(DataCnt=0) wnd(7) write(Pad00000=7) write(Style00000=1) "
               "write(DataCnt=1)",
               callLog);
    EndSession(&session);
}

TEST(RealProfileTextsFollowTheSharedCases) {
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    int row = 0;
    for (const ProfileTextCase& entry : ProfileTextCases) {
        SetCase("row %d (%s)", row, entry.label);
        char path[MAX_PATH];
        WriteRowFile(folder, "text", row++, entry.writes, path);
        char text[64];
        memset(text, 'x', sizeof text);
        CHECK_EQ(entry.expectedLength,
                 GetPrivateProfileStringA(entry.section, entry.key, entry.fallback, text,
                                          entry.size, path));
        CHECK_TEXT(entry.expected, text);
    }
}

// The real function reads every count the core takes as a number as the
// same number, and the others as 0.
TEST(RealProfileNumbersAgreeWithTheCountTexts) {
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    int row = 0;
    for (const CountTextCase& entry : CountTextCases) {
        SetCase("row %d (DataCnt=%s)", row, entry.text);
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s\\count%02d.ini", folder, row++);
        WritePrivateProfileStringA("GeneralSetting", "DataCnt", entry.text, path);
        CHECK_EQ(entry.count, GetPrivateProfileIntA("GeneralSetting", "DataCnt", 0, path));
    }
}
