// Runs one of the benchmark's scenarios on the core with the fake host and
// the in-memory settings file, as the Wine benchmark runs them on the module:
//   core_cost begin|end|pick PADS [--time]
// begin: Begin with a settings file naming every open pad, styles 1 to 4 in
// turn; end: the End after it; pick: PickCount picks on the last pad, each
// changing its frame. Under callgrind the measured calls run inside
// MeasuredCall, which core_cost.py collects alone. With --time it repeats
// the scenario and prints the wall time of one measured call in ns.
#include "fake_heap.h"
#include "fake_host.h"
#include "memory_profile.h"
#include "pad_menu.h"
#include "settings_file.h"
#include "style_persistence.h"

#include <chrono>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

constexpr int PickCount = 120;

enum Scenario { BeginScenario, EndScenario, PickScenario };

Scenario scenario;
int padCount;

void Prepare() {
    ResetFakeHost();
    ResetFakeHeap();
    ResetMemoryProfile();
    SetFakeLogging(false);
    SetMemoryProfileLogging(false);
    std::string text = "[GeneralSetting]\nDataCnt=" + std::to_string(padCount) + "\n[PadStyle]\n";
    char key[16];
    for (int k = 0; k < padCount; ++k) {
        const LONG id = k + 1;
        const LONG left = 20 + (k % 40) * 24;
        const LONG top = 20 + (k / 40 % 25) * 28;
        OpenFakePad(id, {left, top, left + 120, top + 80}, 1);
        snprintf(key, sizeof key, "%05d", k);
        text += std::string("Pad") + key + "=" + std::to_string(id) + "\nStyle" + key + "=" +
                std::to_string(k % 4 + 1) + "\n";
    }
    SetMemoryProfileText(text);
    StoreSettingsPath("C:\\bench\\settings.ini");
    if (scenario != BeginScenario)
        BeginPadStyles();
}

// The last pad goes round the four frames, each pick a change.
void Picks() {
    HWND window = FakePadWindow(padCount);
    for (int i = 0; i < PickCount; ++i)
        PickPadStyle(i % 4 + 1, window);
}

void Finish() {
    if (scenario != EndScenario)
        EndPadStyles();
    StoreSettingsPath(nullptr);
}

} // namespace

// The one function callgrind collects: noinline and unmangled, so its name is
// known to the script.
extern "C" __attribute__((noinline)) void MeasuredCall() {
    switch (scenario) {
    case BeginScenario:
        BeginPadStyles();
        break;
    case EndScenario:
        EndPadStyles();
        break;
    case PickScenario:
        Picks();
        break;
    }
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: core_cost begin|end|pick PADS [--time]\n");
        return 2;
    }
    scenario = strcmp(argv[1], "begin") == 0 ? BeginScenario
               : strcmp(argv[1], "end") == 0 ? EndScenario
                                             : PickScenario;
    padCount = atoi(argv[2]);
    const bool timed = argc > 3 && strcmp(argv[3], "--time") == 0;
    const int rounds = timed ? 200 : 1;
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        Prepare();
        const auto start = std::chrono::steady_clock::now();
        MeasuredCall();
        const auto stop = std::chrono::steady_clock::now();
        Finish();
        best = std::min(best, std::chrono::duration<double, std::nano>(stop - start).count());
    }
    if (timed)
        printf("%.0f\n", scenario == PickScenario ? best / PickCount : best);
    return 0;
}
