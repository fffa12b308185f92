// What the style tests share: a plug-in session whose settings file lives in
// a scratch folder, pads opened in known places with a chosen host frame,
// frames read back from the window's style bits, the host call log and the
// settings file rendered as short texts that a table row can spell out.
#pragma once

#include "fw_test.h"

// Frame styles as the menu numbers them.
enum { StyleStandard = 1, StyleDialog = 2, StyleThinLine = 3, StyleNone = 4 };

struct StyleSession {
    Plugin plugin;
    char folder[MAX_PATH];
    char ini[MAX_PATH];
};

// Loads the plug-in and watches its settings file calls (import_spy.h).
void LoadWatchedFramewright(Plugin* plugin);

// Loads the watched plug-in and hands it "<scratch folder>\pads.ini". With a null
// text the file does not exist; otherwise it holds exactly that text.
void StartSession(StyleSession* session, const char* iniText);
// Closes every pad and unloads the plug-in, so the next session starts
// from a freshly loaded module.
void EndSession(StyleSession* session);

// The WS_BORDER / WS_DLGFRAME / WS_THICKFRAME bits that a style stands for.
DWORD FrameBitsOf(int style);
// The style a window's frame bits make, or 0 when they are none of the four.
int FrameOf(HWND window);

// The text helpers below write into the buffer their caller gives (`size`
// bytes, always terminated) and answer it, so two of them in one check
// compare two texts. TextSize holds any text they make in these tests.
constexpr size_t TextSize = 65536;

// Opens pad `id` in slot `slot` of a grid away from every screen edge, with
// the frame of `hostFrame` as the host made it. Answers the ID (0: failed).
LONG OpenSlotPad(LONG id, int slot, int hostFrame);
// "7:2 9:1": each open pad in the host's order with the style of its frame.
const char* FramesText(char* text, size_t size);

// Clears the host call log and the settings call notes together.
void ResetCallLog();
// "count next(0) wnd(7) id(8)": the pad queries asked since the last reset,
// a window argument shown as the ID of its pad.
const char* HostLogText(char* text, size_t size);
// The same with the settings file calls in their places:
// "count read(DataCnt) read(Pad00000) read(Style00000) wnd(7)".
const char* CallLogText(char* text, size_t size);

// A key's value, or NULL when the key is missing.
const char* IniValue(const char* path, const char* section, const char* key, char* value,
                     size_t size);
// "Pad00000=7 Style00000=2": the PadStyle section in file order.
const char* PadSectionText(const char* path, char* text, size_t size);
BOOL FileExists(const char* path);
