// The list of the kit's tests (kit-tests.txt, written by the build from the
// suite's own list of Windows tests) and the desktop each was written for.
#pragma once

#include <stddef.h>

constexpr int MaxKitTests = 256;

struct KitTest {
    char kind[16];       // "test": a Windows program; "other": one that runs on the build machine
    char name[64];       // the suite's name for it
    char program[260];   // relative to the kit's tests folder
    char monitors[256];  // "L,T,R,B ..." (primary first), as the suite's desktop has them
    int dpi;             // dots per inch of that desktop
    char arguments[512]; // which of the program's tests to run
    char needs[256];     // what only the suite's Wine state gives, when the kit skips it
};

// Reads KIT/kit-tests.txt; answers how many tests it holds.
int ReadKitList(const char* kit, KitTest* tests, int most);

// Whether this desktop is the one the test was written for; if not, `why`
// names both.
bool DesktopMatches(const KitTest& test, char* why, size_t size);
