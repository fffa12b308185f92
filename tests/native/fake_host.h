// A pad host without windows of its own: pads are fake windows with IDs, in
// the order they were opened. Fills the core's PadQueries and logs every
// query, as the Wine host does.
#pragma once

#include "fake_windows.h"

#include <string>

void ResetFakeHost();                                 // no pads, every query present, an empty log
LONG OpenFakePad(LONG id, RECT outer, int hostFrame); // answers the ID
LONG OpenFakePadInSlot(LONG id, int slot, int hostFrame); // away from every edge
void CloseFakePad(LONG id);
HWND FakePadWindow(LONG id); // NULL when not open
int FakePadCount();
LONG FakePadIdAt(int position);

// "count next(0) wnd(7) id(8)": the queries since the last reset, a window
// argument shown as its pad's ID.
std::string FakeHostLog();
void ResetFakeHostLog();
// The host queries and the settings file calls together, in order.
void NoteCombinedCall(const std::string& item);
std::string CombinedCallLog();
void ResetCombinedCallLog();
// Off, no log grows: for long runs.
void SetFakeLogging(bool on);

// "7:2 9:1": each open pad with the frame style of its window.
std::string FakeFramesText();
