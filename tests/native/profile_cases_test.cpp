// The in-memory settings file against the table of private-profile cases
// that the Wine tests run against the real functions, and the core reading
// the entry count from it.
#include "profile_cases.h"

#include "core_fixture.h"
#include "settings_file.h"
#include "system_calls.h"

#include <string.h>

namespace {

void WriteOnEmptyFile(const ProfileWrite (&writes)[2]) {
    ResetMemoryProfile();
    for (const ProfileWrite& write : writes) {
        if (write.section != nullptr)
            profileCalls.writeString(write.section, write.key, write.value, TestIniPath);
    }
}

TEST(MemoryProfile, FollowsTheSharedPrivateProfileCases) {
    for (const ProfileCase& row : ProfileCases) {
        SCOPED_TRACE(row.label);
        WriteOnEmptyFile(row.writes);
        EXPECT_EQ(row.expected,
                  profileCalls.getInt(row.section, row.key, row.fallback, TestIniPath));
    }
}

} // namespace

namespace {

TEST(MemoryProfile, FollowsTheSharedPrivateProfileTextCases) {
    for (const ProfileTextCase& row : ProfileTextCases) {
        SCOPED_TRACE(row.label);
        WriteOnEmptyFile(row.writes);
        char text[64];
        memset(text, 'x', sizeof text);
        EXPECT_EQ(row.expectedLength, profileCalls.getString(row.section, row.key, row.fallback,
                                                             text, row.size, TestIniPath));
        EXPECT_STREQ(row.expected, text);
    }
}

// The core reads a count as the real function reads the number, and knows
// when there is none to read.
TEST(SettingsFile, ReadsTheCountTextsOfTheSharedCases) {
    for (const CountTextCase& row : CountTextCases) {
        SCOPED_TRACE(std::string("DataCnt=") + row.text);
        ResetMemoryProfile();
        StoreSettingsPath(TestIniPath);
        profileCalls.writeString("GeneralSetting", "DataCnt", row.text, TestIniPath);
        DWORD count = 12345;
        EXPECT_EQ(row.readable ? TRUE : FALSE, ReadEntryCount(&count));
        if (row.readable) {
            EXPECT_EQ(row.count, count);
        }
    }
    StoreSettingsPath(nullptr);
}

} // namespace
