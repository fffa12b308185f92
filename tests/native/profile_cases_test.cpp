// The in-memory settings file against the table of private-profile cases
// that the Wine tests run against the real functions.
#include "profile_cases.h"

#include "core_fixture.h"
#include "system_calls.h"

namespace {

TEST(MemoryProfile, FollowsTheSharedPrivateProfileCases) {
    for (const ProfileCase& row : ProfileCases) {
        SCOPED_TRACE(row.label);
        ResetMemoryProfile();
        for (const ProfileWrite& write : row.writes) {
            if (write.section != nullptr)
                profileCalls.writeString(write.section, write.key, write.value, TestIniPath);
        }
        EXPECT_EQ(row.expected,
                  profileCalls.getInt(row.section, row.key, row.fallback, TestIniPath));
    }
}

} // namespace
