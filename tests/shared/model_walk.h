// A seeded random walk of host events checked against a small model of the
// plug-in: pads open and close (IDs come back), picks of every index, check
// marks, End and Begin with the module sometimes reloaded. After every step
// the frames, client areas and check marks must agree with the model; after
// every End the settings file must hold the model's keys, one by one.
// The native tests run it on the core with fakes, the Wine tests on the
// built module with real windows and INI files.
#pragma once

#include "win_types.h"

// What the walk drives and reads. Every member must be set.
struct WalkWorld {
    // The plug-in's entry points.
    LONG (*begin)();
    LONG (*end)();
    LONG (*pick)(LONG index, HWND padWindow);
    LONG (*check)(LONG index);
    void (*setInitFile)(const char* path);
    void (*reload)(); // a freshly loaded module, without a path
    // The host: pad `id` opened in slot `slot`, away from every screen edge.
    void (*openPad)(LONG id, int slot, int hostFrame);
    void (*closePad)(LONG id);
    HWND (*padWindow)(LONG id);
    int (*frameOf)(HWND window); // the frame style of its bits, 0 when none
    RECT (*clientOnScreen)(HWND window);
    // The settings file at `iniPath`.
    const char* iniPath;
    bool (*fileExists)();
    // The key's value into `value`; false when the key is missing.
    bool (*readValue)(const char* section, const char* key, char* value, int size);
};

struct WalkCoverage {
    int opened, closed, picks, restyles, ends, reloads, begins;
};

struct WalkResult {
    int failures;      // the walk stops at the first
    char failure[256]; // "seed 7 step 12 (pick): frame of pad 3: expected 2, found 1"
    WalkCoverage coverage;
};

WalkResult RunModelWalk(const WalkWorld& world, DWORD seed, int steps);
