// The model walk shared by the native and the Wine tests.
#include "model_walk.h"

#include <stdio.h>
#include <string.h>

namespace {

constexpr LONG IdPool = 12; // pad IDs 1 to 12, each with a slot of its own
constexpr int MaxOpen = 8;
constexpr int MaxEntries = 64;
constexpr int MaxRecords = 256;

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
    ModelRecord records[MaxRecords];
    int recordCount;
    bool started;
    bool hasPath;
    bool fileHasCount;
    LONG fileCount;
    ModelEntry entries[MaxEntries]; // the key pair of entry k in the file
};

struct Walk {
    const WalkWorld* world;
    Model model;
    WalkResult result;
    DWORD randomState;
    DWORD seed;
    int step;
    const char* event;
};

DWORD Random(Walk& walk, DWORD bound) {
    walk.randomState ^= walk.randomState << 13;
    walk.randomState ^= walk.randomState >> 17;
    walk.randomState ^= walk.randomState << 5;
    return walk.randomState % bound;
}

// A value as the plug-in writes it: "%d", nothing else. Missing or other
// text reads as a number no entry holds.
constexpr long long MissingKey = -1000000000000LL;
constexpr long long NotANumber = -2000000000000LL;

const char* NumberText(char (&text)[24], long long number) {
    if (number == MissingKey)
        return "no key";
    if (number == NotANumber)
        return "not a number";
    snprintf(text, sizeof text, "%lld", number);
    return text;
}

// Notes the first difference; answers whether the values agree. `what` is
// a format for one number, made into text only for a difference.
bool Agree(Walk& walk, long long expected, long long actual, const char* what, long detail = 0) {
    if (expected == actual)
        return true;
    if (walk.result.failures++ == 0) {
        char label[64];
        snprintf(label, sizeof label, what, detail);
        char wanted[24], found[24];
        snprintf(walk.result.failure, sizeof walk.result.failure,
                 "seed %lu step %d (%s): %s: expected %s, found %s",
                 static_cast<unsigned long>(walk.seed), walk.step, walk.event, label,
                 NumberText(wanted, expected), NumberText(found, actual));
    }
    return false;
}

ModelPad* FindPad(Model& model, LONG id) {
    for (int i = 0; i < model.padCount; ++i) {
        if (model.pads[i].id == id)
            return &model.pads[i];
    }
    return nullptr;
}

ModelRecord* FindRecord(Model& model, LONG id) {
    for (int i = 0; i < model.recordCount; ++i) {
        if (model.records[i].id == id)
            return &model.records[i];
    }
    return nullptr;
}

void AddRecord(Model& model, ModelRecord record) {
    if (model.recordCount < MaxRecords)
        model.records[model.recordCount++] = record;
}

void OpenRandomPad(Walk& walk) {
    Model& model = walk.model;
    if (model.padCount == MaxOpen)
        return;
    LONG id = 1 + static_cast<LONG>(Random(walk, IdPool));
    while (FindPad(model, id) != nullptr)
        id = id % IdPool + 1;
    const int hostFrame = Random(walk, 5) == 0 ? 2 + static_cast<int>(Random(walk, 3)) : 1;
    walk.world->openPad(id, id - 1, hostFrame);
    ++walk.result.coverage.opened;
    model.pads[model.padCount++] = {id, hostFrame,
                                    walk.world->clientOnScreen(walk.world->padWindow(id))};
}

void CloseRandomPad(Walk& walk) {
    Model& model = walk.model;
    if (model.padCount == 0)
        return;
    const int at = static_cast<int>(Random(walk, static_cast<DWORD>(model.padCount)));
    walk.world->closePad(model.pads[at].id);
    ++walk.result.coverage.closed;
    for (int i = at + 1; i < model.padCount; ++i)
        model.pads[i - 1] = model.pads[i];
    --model.padCount;
}

void PickRandomly(Walk& walk) {
    Model& model = walk.model;
    if (model.padCount == 0)
        return;
    ModelPad& pad = model.pads[Random(walk, static_cast<DWORD>(model.padCount))];
    const LONG index = static_cast<LONG>(Random(walk, 7)) - 1;
    LONG expected = 0;
    ++walk.result.coverage.picks;
    if (model.started && index >= 1 && index <= 4 && pad.frame != index) {
        expected = 1;
        ++walk.result.coverage.restyles;
        pad.frame = index;
        if (ModelRecord* record = FindRecord(model, pad.id))
            record->style = index;
        else
            AddRecord(model, {pad.id, index});
    }
    Agree(walk, expected, walk.world->pick(index, walk.world->padWindow(pad.id)),
          "pick answer on index %ld", index);
}

// Only the group caption skips the host; any other index is compared with
// the first pad's record, or is the standard item when it has none.
LONG ExpectedMark(Model& model, LONG index) {
    if (index == 0 || model.recordCount == 0)
        return 0;
    const LONG first = model.padCount > 0 ? model.pads[0].id : 0;
    const ModelRecord* record = FindRecord(model, first);
    return record != nullptr ? record->style == index : index == 1;
}

void ModelBegin(Walk& walk) {
    Model& model = walk.model;
    const LONG count = model.hasPath && model.fileHasCount ? model.fileCount : 0;
    for (LONG k = 0; k < count; ++k) {
        const ModelEntry& key = model.entries[k < MaxEntries ? k : MaxEntries - 1];
        const ModelRecord entry =
            k < MaxEntries && key.present ? ModelRecord{key.id, key.style} : ModelRecord{0, 1};
        AddRecord(model, entry);
        ModelPad* pad = FindPad(model, entry.id);
        if (entry.style != 1 && pad != nullptr)
            pad->frame = entry.style;
    }
    for (int i = 0; count == 0 && i < model.padCount; ++i)
        AddRecord(model, {model.pads[i].id, 1});
    model.started = true;
    ++walk.result.coverage.begins;
}

void ModelEnd(Walk& walk) {
    Model& model = walk.model;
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
            if (FindPad(model, record.id) != nullptr)
                model.entries[written++] = {true, record.id, record.style};
        }
        model.fileCount = written;
        for (int k = written; k < model.recordCount && k < MaxEntries; ++k)
            model.entries[k].present = false;
    }
    for (int i = 0; i < model.recordCount; ++i) {
        ModelPad* pad = FindPad(model, model.records[i].id);
        if (model.records[i].style != 1 && pad != nullptr)
            pad->frame = 1;
    }
    model.recordCount = 0;
    model.started = false;
    ++walk.result.coverage.ends;
}

long long ReadKey(Walk& walk, const char* section, const char* key) {
    char value[32];
    if (!walk.world->readValue(section, key, value, sizeof value))
        return MissingKey;
    const char* digit = value[0] == '-' ? value + 1 : value;
    long long number = 0;
    for (const char* c = digit; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9' || c - digit > 10)
            return NotANumber;
        number = number * 10 + (*c - '0');
    }
    if (*digit == '\0' || (digit[0] == '0' && digit[1] != '\0'))
        return NotANumber;
    return value[0] == '-' ? -number : number;
}

struct EntryKeys {
    char pad[MaxEntries][16];
    char style[MaxEntries][16];
};

const EntryKeys& Keys() {
    static EntryKeys keys;
    if (keys.pad[0][0] == '\0') {
        for (int k = 0; k < MaxEntries; ++k) {
            snprintf(keys.pad[k], sizeof keys.pad[k], "Pad%05d", k);
            snprintf(keys.style[k], sizeof keys.style[k], "Style%05d", k);
        }
    }
    return keys;
}

void CheckFile(Walk& walk) {
    Model& model = walk.model;
    if (!model.fileHasCount) {
        Agree(walk, 0, walk.world->fileExists(), "the settings file exists");
        return;
    }
    Agree(walk, model.fileCount, ReadKey(walk, "GeneralSetting", "DataCnt"), "DataCnt");
    for (int k = 0; k < MaxEntries; ++k) {
        const ModelEntry& entry = model.entries[k];
        if (!Agree(walk, entry.present ? entry.id : MissingKey,
                   ReadKey(walk, "PadStyle", Keys().pad[k]), "Pad%05ld", k) ||
            !Agree(walk, entry.present ? entry.style : MissingKey,
                   ReadKey(walk, "PadStyle", Keys().style[k]), "Style%05ld", k))
            return;
    }
}

void EndIfStarted(Walk& walk) {
    if (!walk.model.started)
        return;
    Agree(walk, 1, walk.world->end(), "End answer");
    ModelEnd(walk);
    CheckFile(walk);
}

void Restart(Walk& walk) {
    EndIfStarted(walk);
    if (Random(walk, 3) == 0) {
        walk.world->reload();
        ++walk.result.coverage.reloads;
        // A reloaded module has no path until the host gives one again.
        walk.model.hasPath = Random(walk, 6) != 0;
        if (walk.model.hasPath)
            walk.world->setInitFile(walk.world->iniPath);
    }
    if (Random(walk, 8) != 0) {
        Agree(walk, 1, walk.world->begin(), "Begin answer");
        ModelBegin(walk);
    }
}

void BeginAgain(Walk& walk) {
    Agree(walk, 1, walk.world->begin(), "Begin answer");
    if (!walk.model.started)
        ModelBegin(walk);
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void CheckState(Walk& walk) {
    Model& model = walk.model;
    for (int i = 0; i < model.padCount; ++i) {
        const ModelPad& pad = model.pads[i];
        HWND window = walk.world->padWindow(pad.id);
        Agree(walk, pad.frame, walk.world->frameOf(window), "frame of pad %ld", pad.id);
        Agree(walk, 1, SameRect(pad.client, walk.world->clientOnScreen(window)),
              "client area of pad %ld kept", pad.id);
    }
    for (LONG index = -1; index <= 5; ++index)
        Agree(walk, ExpectedMark(model, index), walk.world->check(index), "check mark %ld", index);
}

} // namespace

WalkResult RunModelWalk(const WalkWorld& world, DWORD seed, int steps) {
    static Walk walk; // the model is too large for a small stack
    walk = Walk();
    walk.world = &world;
    walk.seed = seed;
    walk.randomState = seed != 0 ? seed : 1;
    walk.model.hasPath = true;
    world.setInitFile(world.iniPath);
    for (walk.step = 0; walk.step < steps && walk.result.failures == 0; ++walk.step) {
        const DWORD event = Random(walk, 100);
        if (event < 20) {
            walk.event = "open";
            OpenRandomPad(walk);
        } else if (event < 30) {
            walk.event = "close";
            CloseRandomPad(walk);
        } else if (event < 70) {
            walk.event = "pick";
            PickRandomly(walk);
        } else if (event < 90) {
            walk.event = "restart";
            Restart(walk);
        } else {
            walk.event = "Begin again";
            BeginAgain(walk);
        }
        CheckState(walk);
    }
    walk.event = "final End";
    if (walk.result.failures == 0)
        EndIfStarted(walk);
    return walk.result;
}
