// The model walk on the core, with the fake host and the in-memory settings
// file: long enough to reach the rare corners, fast enough for every run.
//   core_test --gtest_filter=ModelWalk.* -- a seed can be given with
//   FW_MODEL_SEED=N in the environment.
#include "model_walk.h"

#include "core_fixture.h"
#include "pad_menu.h"
#include "settings_file.h"
#include "style_persistence.h"

#include <stdlib.h>

namespace {

constexpr int NativeSteps = 100000;
constexpr DWORD DefaultSeed = 20261222;

void SetPath(const char* path) {
    StoreSettingsPath(path);
}

void OpenPad(LONG id, int slot, int hostFrame) {
    OpenFakePadInSlot(id, slot, hostFrame);
}

bool FileExists() {
    return MemoryProfileExists();
}

bool ReadValue(const char* section, const char* key, char* value, int size) {
    const std::string text = MemoryProfileValue(section, key);
    if (text == "(missing)")
        return false;
    snprintf(value, static_cast<size_t>(size), "%s", text.c_str());
    return true;
}

const WalkWorld NativeWorld = {
    BeginPadStyles,     EndPadStyles, PickPadStyle, IsPadStyleChecked, SetPath,
    ReloadCore,         OpenPad,      CloseFakePad, FakePadWindow,     FakeFrameOf,
    FakeClientOnScreen, TestIniPath,  FileExists,   ReadValue,
};

DWORD Seed() {
    const char* text = getenv("FW_MODEL_SEED");
    return text != nullptr ? static_cast<DWORD>(strtoul(text, nullptr, 10)) : DefaultSeed;
}

class ModelWalk : public CoreTest {};

TEST_F(ModelWalk, RandomHostEventsFollowTheModel) {
    SetFakeLogging(false);
    SetMemoryProfileLogging(false);
    const DWORD seed = Seed();
    const WalkResult result = RunModelWalk(NativeWorld, seed, NativeSteps);
    EXPECT_EQ(0, result.failures) << result.failure << " (rerun with FW_MODEL_SEED=" << seed << ")";
    const WalkCoverage& c = result.coverage;
    printf("seed %lu, %d steps: opened %d, closed %d, picks %d (%d restyled), Begins %d, Ends %d, "
           "reloads %d\n",
           static_cast<unsigned long>(seed), NativeSteps, c.opened, c.closed, c.picks, c.restyles,
           c.begins, c.ends, c.reloads);
    // A walk that never reached these would prove little.
    EXPECT_GT(c.restyles, NativeSteps / 20);
    EXPECT_GT(c.reloads, NativeSteps / 100);
}

} // namespace
