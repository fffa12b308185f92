// The model walk (tests/shared/model_walk.h) on the built module, with real
// pads and the real INI functions; the native tests run it far longer on
// the core with fakes.
//   test_model                fixed seed (what ctest runs)
//   test_model --seed N       seed N;  --seed time  a seed from the clock
#include "model_walk.h"
#include "style_support.h"

#include <stdlib.h>

constexpr int Steps = 400;

static Plugin plugin;
static char iniPath[MAX_PATH];
static DWORD modelSeed;

static LONG Begin() {
    return plugin.beginPlugin();
}

static LONG End() {
    return plugin.endPlugin();
}

static LONG Pick(LONG index, HWND padWindow) {
    return plugin.menuClick(index, padWindow);
}

static LONG Check(LONG index) {
    return plugin.menuCheck(index);
}

static void SetInitFile(const char* path) {
    plugin.setInitFile(path);
}

static void Reload() {
    UnloadPlugin(&plugin);
    LoadFramewright(&plugin);
}

static void OpenPadInSlot(LONG id, int slot, int hostFrame) {
    OpenSlotPad(id, slot, hostFrame);
}

static bool IniExists() {
    return FileExists(iniPath);
}

static bool ReadValue(const char* section, const char* key, char* value, int size) {
    return IniValue(iniPath, section, key, value, static_cast<size_t>(size)) != NULL;
}

static const WalkWorld WineWorld = {
    Begin,         End,       Pick,      Check,   SetInitFile,          Reload,
    OpenPadInSlot, ClosePad,  PadWindow, FrameOf, WindowClientOnScreen, iniPath,
    IniExists,     ReadValue,
};

static DWORD SeedFrom(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (strcmp(argv[i], "--seed") == 0)
            return strcmp(argv[i + 1], "time") == 0 ? GetTickCount() | 1
                                                    : strtoul(argv[i + 1], NULL, 10);
    }
    return 20261222;
}

TEST(RandomHostEventsFollowTheModel) {
    printf("seed %lu, %d steps\n", modelSeed, Steps);
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    snprintf(iniPath, sizeof iniPath, "%s\\model.ini", folder);
    LoadFramewright(&plugin);
    const WalkResult result = RunModelWalk(WineWorld, modelSeed, Steps);
    SetCase("seed %lu", modelSeed);
    CHECK_TEXT("", result.failure);
    CloseAllPads();
    UnloadPlugin(&plugin);
    const WalkCoverage& c = result.coverage;
    printf("opened %d, closed %d, picks %d (%d restyled), Begins %d, Ends %d, reloads %d\n",
           c.opened, c.closed, c.picks, c.restyles, c.begins, c.ends, c.reloads);
}

int main(int argc, char** argv) {
    modelSeed = SeedFrom(argc, argv);
    return RunTests(1, argv);
}
