// The fake host's pads and its pad queries.
#include "fake_host.h"

#include "pad_queries.h"

#include <vector>

namespace {

struct FakePad {
    LONG id;
    HWND window;
};

std::vector<FakePad> pads;
std::string hostLog;
std::string combinedLog;
bool logging = true;

void Append(std::string& log, const std::string& item) {
    if (!log.empty())
        log += ' ';
    log += item;
}

void Log(const std::string& item) {
    if (!logging)
        return;
    Append(hostLog, item);
    Append(combinedLog, item);
}

LONG PadIdOfWindow(HWND window) {
    for (const FakePad& pad : pads) {
        if (pad.window == window)
            return pad.id;
    }
    return 0;
}

DWORD WINAPI PadCount() {
    if (logging)
        Log("count");
    return static_cast<DWORD>(pads.size());
}

LONG WINAPI PadId(HWND window) {
    const LONG id = PadIdOfWindow(window);
    if (logging)
        Log("id(" + std::to_string(id) + ")");
    return id;
}

// The pad after `id` in the host's order; 0 starts at the first, and the
// last or an unknown ID answers 0.
LONG WINAPI NextPadId(LONG id) {
    if (logging)
        Log("next(" + std::to_string(id) + ")");
    if (id == 0)
        return pads.empty() ? 0 : pads.front().id;
    for (size_t i = 0; i + 1 < pads.size(); ++i) {
        if (pads[i].id == id)
            return pads[i + 1].id;
    }
    return 0;
}

HWND WINAPI PadWindow(LONG id) {
    if (logging)
        Log("wnd(" + std::to_string(id) + ")");
    return FakePadWindow(id);
}

} // namespace

void ResetFakeHost() {
    pads.clear();
    DestroyAllFakeWindows();
    fakeWindowProcedure = nullptr;
    padQueries = {PadCount, PadId, NextPadId, PadWindow};
    hostLog.clear();
    combinedLog.clear();
    logging = true;
}

LONG OpenFakePad(LONG id, RECT outer, int hostFrame) {
    pads.push_back({id, MakeFakeWindow(FakePopup | FakeFrameBits(hostFrame), 0, outer)});
    return id;
}

LONG OpenFakePadInSlot(LONG id, int slot, int hostFrame) {
    // 150 x 120 cells from (60, 60): a pad of 120 x 80 never nears an edge.
    const LONG left = 60 + (slot % 6) * 150;
    const LONG top = 60 + (slot / 6 % 4) * 120;
    return OpenFakePad(id, {left, top, left + 120, top + 80}, hostFrame);
}

void CloseFakePad(LONG id) {
    for (size_t i = 0; i < pads.size(); ++i) {
        if (pads[i].id == id) {
            DestroyFakeWindow(pads[i].window);
            pads.erase(pads.begin() + static_cast<long>(i));
            return;
        }
    }
}

HWND FakePadWindow(LONG id) {
    for (const FakePad& pad : pads) {
        if (pad.id == id)
            return pad.window;
    }
    return nullptr;
}

int FakePadCount() {
    return static_cast<int>(pads.size());
}

LONG FakePadIdAt(int position) {
    return pads[static_cast<size_t>(position)].id;
}

void NoteCombinedCall(const std::string& item) {
    if (logging)
        Append(combinedLog, item);
}

std::string CombinedCallLog() {
    return combinedLog;
}

void ResetCombinedCallLog() {
    combinedLog.clear();
}

void SetFakeLogging(bool on) {
    logging = on;
}

std::string FakeHostLog() {
    return hostLog;
}

void ResetFakeHostLog() {
    hostLog.clear();
}

std::string FakeFramesText() {
    std::string text;
    for (const FakePad& pad : pads) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(pad.id) + ":" + std::to_string(FakeFrameOf(pad.window));
    }
    return text;
}
