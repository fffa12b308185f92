// The native tests' fixture.
#include "core_fixture.h"

#include "settings_file.h"
#include "style_persistence.h"

void ReloadCore() {
    // Without a path the End writes nothing; it frees the records and leaves
    // the core stopped, as a fresh load finds it.
    StoreSettingsPath(nullptr);
    EndPadStyles();
}

void CoreTest::SetUp() {
    ResetFakeHost();
    ResetFakeHeap();
    ResetMemoryProfile();
    ReloadCore();
    ResetCallLog();
}

void CoreTest::TearDown() {
    ReloadCore();
    EXPECT_EQ(0, FakeHeapLiveBlocks()) << "records left on the heap";
    ResetFakeHost();
}

void StartWithFile(const char* iniText) {
    ResetMemoryProfile();
    if (iniText != nullptr)
        SetMemoryProfileText(iniText);
    StoreSettingsPath(TestIniPath);
    ResetCallLog();
}

std::string CallLog() {
    return CombinedCallLog();
}

void ResetCallLog() {
    ResetFakeHostLog();
    ResetMemoryProfileLog();
    ResetCombinedCallLog();
}

std::string RectText(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

::testing::AssertionResult SameRectangle(const RECT& expected, const RECT& actual) {
    if (expected.left == actual.left && expected.top == actual.top &&
        expected.right == actual.right && expected.bottom == actual.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << RectText(expected) << ", got " << RectText(actual);
}
