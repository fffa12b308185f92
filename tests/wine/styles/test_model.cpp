// A seeded random walk of host events checked against a small model of the
// plug-in: pads open and close (IDs come back), picks of every index, check
// marks, End and Begin with the module sometimes reloaded. After every step
// the frames and check marks must agree with the model; after every End the
// settings file must hold the model's keys, one by one.
//   test_model                fixed seed (what ctest runs)
//   test_model --seed N       seed N;  --seed time  a seed from the clock
#include "style_support.h"

#include <stdlib.h>

constexpr int Steps = 400;
constexpr LONG IdPool = 12; // pad IDs 1 to 12, each with a slot of its own
constexpr int MaxOpen = 8;
constexpr int MaxEntries = 64;

struct ModelPad {
    LONG id;
    int frame;
    RECT client;
};

struct ModelRecord {
    LONG id;
    int style;
};

struct ModelEntry {
    bool present;
    LONG id;
    int style;
};

struct Model {
    ModelPad pads[MaxOpen]; // in the host's order
    int padCount;
    ModelRecord records[256];
    int recordCount;
    bool started;
    bool hasPath;
    bool fileHasCount;
    LONG fileCount;
    ModelEntry entries[MaxEntries]; // the key pair of entry k in the file
};

// How often each kind of event did something, printed at the end so a run
// shows what it covered.
struct Coverage {
    int opened, closed, picks, restyles, ends, reloads, begins;
};

static Model model;
static Coverage coverage;
static Plugin plugin;
static char iniPath[MAX_PATH];
static DWORD randomState;
static DWORD modelSeed;

static DWORD Random(DWORD bound) {
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return randomState % bound;
}

static ModelPad* FindPad(LONG id) {
    for (int i = 0; i < model.padCount; ++i) {
        if (model.pads[i].id == id)
            return &model.pads[i];
    }
    return NULL;
}

static ModelRecord* FindRecord(LONG id) {
    for (int i = 0; i < model.recordCount; ++i) {
        if (model.records[i].id == id)
            return &model.records[i];
    }
    return NULL;
}

static void OpenRandomPad() {
    if (model.padCount == MaxOpen)
        return;
    LONG id = 1 + static_cast<LONG>(Random(IdPool));
    while (FindPad(id) != NULL)
        id = id % IdPool + 1;
    const int hostFrame = Random(5) == 0 ? 2 + static_cast<int>(Random(3)) : StyleStandard;
    OpenSlotPad(id, id - 1, hostFrame);
    ++coverage.opened;
    model.pads[model.padCount++] = {id, hostFrame, WindowClientOnScreen(PadWindow(id))};
}

static void CloseRandomPad() {
    if (model.padCount == 0)
        return;
    const int at = static_cast<int>(Random(model.padCount));
    ClosePad(model.pads[at].id);
    ++coverage.closed;
    for (int i = at + 1; i < model.padCount; ++i)
        model.pads[i - 1] = model.pads[i];
    --model.padCount;
}

static void PickRandomly() {
    if (model.padCount == 0)
        return;
    ModelPad& pad = model.pads[Random(model.padCount)];
    const LONG index = static_cast<LONG>(Random(7)) - 1;
    LONG expected = 0;
    ++coverage.picks;
    if (model.started && index >= 1 && index <= 4 && pad.frame != index) {
        expected = 1;
        ++coverage.restyles;
        pad.frame = index;
        if (ModelRecord* record = FindRecord(pad.id))
            record->style = index;
        else
            model.records[model.recordCount++] = {pad.id, index};
    }
    CHECK_EQ(expected, plugin.menuClick(index, PadWindow(pad.id)));
}

static LONG ExpectedMark(LONG index) {
    if (index < 1 || index > 4 || model.recordCount == 0)
        return 0;
    const LONG first = model.padCount > 0 ? model.pads[0].id : 0;
    const ModelRecord* record = FindRecord(first);
    return record != NULL ? record->style == index : index == 1;
}

static void ModelBegin() {
    const LONG count = model.hasPath && model.fileHasCount ? model.fileCount : 0;
    for (LONG k = 0; k < count; ++k) {
        const ModelEntry& key = model.entries[k < MaxEntries ? k : MaxEntries - 1];
        const ModelRecord entry =
            k < MaxEntries && key.present ? ModelRecord{key.id, key.style} : ModelRecord{0, 1};
        model.records[model.recordCount++] = entry;
        ModelPad* pad = FindPad(entry.id);
        if (entry.style != 1 && pad != NULL)
            pad->frame = entry.style;
    }
    for (int i = 0; count == 0 && i < model.padCount; ++i)
        model.records[model.recordCount++] = {model.pads[i].id, 1};
    model.started = true;
    ++coverage.begins;
}

static void ModelEnd() {
    if (model.hasPath) {
        model.fileCount = model.fileHasCount ? model.fileCount : 0;
        model.fileHasCount = true;
    }
    if (model.hasPath && model.recordCount > 0) {
        // Entries of open pads from 0, then the keys up to the record count
        // deleted; keys beyond it stay.
        int written = 0;
        for (int i = 0; i < model.recordCount; ++i) {
            const ModelRecord& record = model.records[i];
            if (FindPad(record.id) != NULL)
                model.entries[written++] = {true, record.id, record.style};
        }
        model.fileCount = written;
        for (int k = written; k < model.recordCount && k < MaxEntries; ++k)
            model.entries[k].present = false;
    }
    for (int i = 0; i < model.recordCount; ++i) {
        ModelPad* pad = FindPad(model.records[i].id);
        if (model.records[i].style != 1 && pad != NULL)
            pad->frame = StyleStandard;
    }
    model.recordCount = 0;
    model.started = false;
    ++coverage.ends;
}

static void CheckFile() {
    if (!model.fileHasCount) {
        CHECK(!FileExists(iniPath));
        return;
    }
    char number[16];
    snprintf(number, sizeof number, "%ld", model.fileCount);
    CHECK_TEXT(number, IniValue(iniPath, "GeneralSetting", "DataCnt"));
    for (int k = 0; k < MaxEntries; ++k) {
        char key[16];
        char value[16];
        const bool present = model.entries[k].present;
        snprintf(key, sizeof key, "Pad%05d", k);
        snprintf(value, sizeof value, "%ld", present ? model.entries[k].id : 0L);
        const char* padValue = IniValue(iniPath, "PadStyle", key);
        present ? CHECK_TEXT(value, padValue) : CHECK(padValue == NULL);
        snprintf(key, sizeof key, "Style%05d", k);
        snprintf(value, sizeof value, "%d", present ? model.entries[k].style : 0);
        const char* styleValue = IniValue(iniPath, "PadStyle", key);
        present ? CHECK_TEXT(value, styleValue) : CHECK(styleValue == NULL);
    }
}

static void Restart() {
    if (model.started) {
        CHECK_EQ(1, plugin.endPlugin());
        ModelEnd();
        CheckFile();
    }
    if (Random(3) == 0) {
        UnloadPlugin(&plugin);
        LoadFramewright(&plugin);
        ++coverage.reloads;
        // A reloaded module has no path until the host gives one again.
        model.hasPath = Random(6) != 0;
        if (model.hasPath)
            plugin.setInitFile(iniPath);
    }
    if (Random(8) != 0) {
        CHECK_EQ(1, plugin.beginPlugin());
        ModelBegin();
    }
}

static void BeginAgain() {
    CHECK_EQ(1, plugin.beginPlugin());
    if (!model.started)
        ModelBegin();
}

static void CheckState() {
    for (int i = 0; i < model.padCount; ++i) {
        HWND window = PadWindow(model.pads[i].id);
        CHECK_EQ(model.pads[i].frame, FrameOf(window));
        CHECK_RECT(model.pads[i].client, WindowClientOnScreen(window));
    }
    for (LONG index = -1; index <= 5; ++index)
        CHECK_EQ(ExpectedMark(index), plugin.menuCheck(index));
}

static DWORD SeedFrom(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (strcmp(argv[i], "--seed") == 0)
            return strcmp(argv[i + 1], "time") == 0 ? GetTickCount() | 1
                                                    : strtoul(argv[i + 1], NULL, 10);
    }
    return 20261222;
}

static void RunModel(DWORD seed) {
    printf("seed %lu, %d steps\n", seed, Steps);
    randomState = seed != 0 ? seed : 1;
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    snprintf(iniPath, sizeof iniPath, "%s\\model.ini", folder);
    LoadFramewright(&plugin);
    plugin.setInitFile(iniPath);
    model = Model();
    coverage = Coverage();
    model.hasPath = true;
    for (int step = 0; step < Steps; ++step) {
        const DWORD event = Random(100);
        SetCase("seed %lu step %d event %lu", seed, step, event);
        if (event < 20)
            OpenRandomPad();
        else if (event < 30)
            CloseRandomPad();
        else if (event < 70)
            PickRandomly();
        else if (event < 90)
            Restart();
        else
            BeginAgain();
        CheckState();
    }
    SetCase("seed %lu final End", seed);
    if (model.started) {
        CHECK_EQ(1, plugin.endPlugin());
        ModelEnd();
        CheckFile();
    }
    CloseAllPads();
    UnloadPlugin(&plugin);
    printf("opened %d, closed %d, picks %d (%d restyled), Begins %d, Ends %d, reloads %d\n",
           coverage.opened, coverage.closed, coverage.picks, coverage.restyles, coverage.begins,
           coverage.ends, coverage.reloads);
}

TEST(RandomHostEventsFollowTheModel) {
    RunModel(modelSeed);
}

int main(int argc, char** argv) {
    modelSeed = SeedFrom(argc, argv);
    return RunTests(1, argv);
}
