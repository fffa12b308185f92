// A random life: a seeded sequence of what hosts do (pads opened and closed,
// menus shown, items picked, the options, End and Begin again over settings
// files that are missing, empty or full of other keys), checked after every
// step for what any plug-in keeps. Every finding names the seed and the step,
// so that --seed replays it.
#include <stdio.h>
#include <string.h>

#include "check_child.h"
#include "lent_buffers.h"
#include "checks.h"
#include "pad_host.h"

constexpr int MaxLifePads = 8;
constexpr int RandomLifeSteps = 200;

static unsigned long seed = 1;
static unsigned long randomState;

void SetRandomLifeSeed(unsigned long value) {
    seed = value;
}

// A linear congruential generator of our own, the same sequence everywhere.
static int Pick(int count) {
    randomState = randomState * 1103515245u + 12345u;
    return static_cast<int>((randomState >> 16) % static_cast<unsigned long>(count));
}

struct LifeState {
    const CheckedPlugin* plugin;
    int step;
    const char* action;
    int items;
    char ini[MAX_PATH];
    int padCount;
    LONG padIds[MaxLifePads];
    WindowState made[MaxLifePads]; // each pad as the host made it
};

static char where[160];

// "seed 7, step 12 (pick)": how every finding starts.
static const char* Where(const LifeState& life) {
    snprintf(where, sizeof where, "seed %lu, step %d (%s)", seed, life.step, life.action);
    return where;
}

static LONG Call(const LifeState& life, Entry entry, DWORD first = 0, DWORD second = 0) {
    const LONG answer = entry == EntryChangeOptions
                            ? CallChangeOptions(*life.plugin, reinterpret_cast<HWND>(first))
                            : CallEntry(*life.plugin, entry, first, second);
    PumpMessages();
    if (answer != 0 && answer != 1)
        Fail("%s: %s answered %ld, not 0 or 1", Where(life), EntryNames[entry], answer);
    return answer;
}

static void OpenLifePad(LifeState* life) {
    if (life->padCount == MaxLifePads)
        return;
    // Clear of the screen's edges, where a frame change may move a pad for good.
    const int left = 40 + Pick(600);
    const int top = 40 + Pick(400);
    const LONG id = OpenPad(StandardPadOptions(left, top, left + 160, top + 130));
    PumpMessages();
    life->padIds[life->padCount] = id;
    life->made[life->padCount++] = ReadWindowState(PadWindow(id));
}

static void CloseLifePad(LifeState* life) {
    if (life->padCount == 0)
        return;
    const int p = Pick(life->padCount);
    ClosePad(life->padIds[p]);
    PumpMessages();
    --life->padCount;
    life->padIds[p] = life->padIds[life->padCount];
    life->made[p] = life->made[life->padCount];
}

static HWND AnyPadWindow(const LifeState& life) {
    return life.padCount > 0 ? PadWindow(life.padIds[Pick(life.padCount)]) : NULL;
}

// A settings file as hosts leave them: as the plug-in wrote it, missing,
// empty, or full of other sections and keys.
static void PrepareSettings(LifeState* life) {
    char name[32];
    snprintf(name, sizeof name, "random-%d.ini", Pick(2));
    ScratchPath(name, life->ini);
    const int kind = Pick(4);
    if (kind == 1)
        DeleteFileA(life->ini);
    if (kind == 2 || kind == 3) {
        HANDLE file = CreateFileA(life->ini, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        for (int k = 0; kind == 3 && k < 40; ++k) {
            char line[96];
            const int length = snprintf(line, sizeof line, "%s[Other%d]\r\nKey%05d=%d\r\n",
                                        k % 10 == 0 ? "\r\n" : "", k / 10, k, Pick(100000));
            DWORD written = 0;
            WriteFile(file, line, static_cast<DWORD>(length), &written, NULL);
        }
        CloseHandle(file);
    }
}

static void Begin(LifeState* life) {
    PrepareSettings(life);
    Call(*life, EntrySetInitFile, Arg(life->ini));
    Call(*life, EntryBegin);
    life->items = 0;
    while (life->items < 64 && Call(*life, EntryGetMenu, life->items, Arg(LentMenuRecord())) == 1)
        ++life->items;
}

// After End every pad is as the host made it.
static void End(LifeState* life) {
    Call(*life, EntryEnd);
    char when[192];
    snprintf(when, sizeof when, "%s, after End", Where(*life));
    for (int p = 0; p < life->padCount; ++p)
        SameWindowState(when, life->padIds[p], life->made[p],
                        ReadWindowState(PadWindow(life->padIds[p])));
}

enum LifeAction { OpenAPad, CloseAPad, ShowTheMenu, PickAnItem, Options, EndAndBegin, Texts };

// How often hosts do each: mostly picks and menus, now and then a restart.
static const struct {
    LifeAction action;
    const char* name;
    int weight;
} Actions[] = {
    {OpenAPad, "open a pad", 2}, {CloseAPad, "close a pad", 1}, {ShowTheMenu, "show the menu", 2},
    {PickAnItem, "pick", 4},     {Options, "options", 1},       {EndAndBegin, "end, begin", 1},
    {Texts, "name", 1}};

static LifeAction PickAction(LifeState* life) {
    int total = 0;
    for (const auto& a : Actions)
        total += a.weight;
    int at = Pick(total);
    for (const auto& a : Actions) {
        if (at < a.weight) {
            life->action = a.name;
            return a.action;
        }
        at -= a.weight;
    }
    return Texts;
}

static void TakeStep(LifeState* life) {
    char text[300];
    switch (PickAction(life)) {
    case OpenAPad:
        OpenLifePad(life);
        break;
    case CloseAPad:
        CloseLifePad(life);
        break;
    case ShowTheMenu:
        for (int i = 0; i < life->items; ++i)
            Call(*life, EntryMenuCheck, i);
        break;
    case PickAnItem:
        if (life->padCount > 0)
            Call(*life, EntryMenuClick, Pick(life->items + 1), Arg(AnyPadWindow(*life)));
        break;
    case Options:
        if (life->plugin->entry[EntryChangeOptions] != NULL)
            Call(*life, EntryChangeOptions, Arg(AnyPadWindow(*life)));
        break;
    case EndAndBegin:
        End(life);
        Begin(life);
        break;
    case Texts:
        Call(*life, Pick(2) == 0 ? EntryGetName : EntryGetExplanation, Arg(text),
             2 + Pick(sizeof text - 2));
        break;
    }
}

void CheckRandomLife(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 0, &plugin))
        return;
    randomState = seed;
    static LifeState life;
    life = LifeState();
    life.plugin = &plugin;
    life.action = "begin";
    for (int p = 0; p < 3; ++p)
        OpenLifePad(&life);
    Begin(&life);
    // The first step that finds a fault ends the life: the seed replays it.
    for (life.step = 1; life.step <= RandomLifeSteps && FailCount() == 0; ++life.step)
        TakeStep(&life);
    life.action = "end";
    if (FailCount() == 0)
        End(&life);
    CloseLife(&plugin);
    Info("seed %lu, %d steps (replay: --seed %lu)", seed, life.step - 1, seed);
}
