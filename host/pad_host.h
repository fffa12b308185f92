// The host side of the plug-in interface: pad windows with stable IDs, the
// pad queries a plug-in calls back (exported from the host executable), and
// loading a plug-in file with its nine entry points. The reference host and
// every Windows test program use this one implementation.
#pragma once

#include <windows.h>

#include "pad_plugin.h"

// ---- pads ----------------------------------------------------------------

constexpr int MaxPads = 1024; // the benchmark opens a thousand

struct PadOptions {
    RECT outer;    // outer window rectangle in screen coordinates
    DWORD style;   // full window style; WS_POPUP | WS_THICKFRAME for a standard pad
    DWORD exStyle; // extended style
    LONG id;       // 0: the host assigns the next free ID
    const char* title;
    int menuItems; // items of a menu bar above the client area; 0: none
    int show;      // the ShowWindow command (SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE);
                   // 0: shown in place, not activated
};

PadOptions StandardPadOptions(int left, int top, int right, int bottom);

// Opens a pad and shows it; answers its ID, or 0 when no pad could be made.
LONG OpenPad(const PadOptions& options);
void ClosePad(LONG padId);
void CloseAllPads();
HWND PadWindow(LONG padId); // NULL when no such pad is open
LONG PadIdOf(HWND window);  // 0 when the window is no pad
int OpenPadCount();
LONG PadIdAt(int position); // in the host's order, the order of opening

// The colour a pad paints at client point (x, y): a pattern unique to the pad,
// so a screenshot shows whether a client area moved.
COLORREF PadPatternColour(LONG padId, int x, int y);

// The frame a window's style bits give: "standard", "dialog", "thin", "none" or "other".
const char* FrameName(HWND window);

// Every pad shows a label in the top-left corner of its client area, with
// its ID and its frame: "Pad 3: dialog". PadLabelRect answers where, in client
// coordinates, for a client rectangle; DrawPadLabel paints a label there.
constexpr int PadLabelMargin = 4;
constexpr int PadLabelWidth = 140;
constexpr int PadLabelHeight = 22;
void PadLabelText(LONG padId, const char* frameName, char* text, size_t size);
RECT PadLabelRect(const RECT& client);
void DrawPadLabel(HDC dc, const RECT& box, const char* text);

// Pumps pending messages, so that painting and window changes are done.
void PumpMessages();

// ---- the pad queries, as a plug-in calls them -----------------------------

enum HostQuery { QueryPadCount, QueryPadId, QueryNextPadId, QueryPadWnd, QueryPadInit };

struct HostCall {
    HostQuery query;
    LONG argument; // the pad ID, or the window handle for QueryPadId
    DWORD thread;  // the thread that asked
};

constexpr int MaxLoggedCalls = 4096;

// Every call a plug-in makes to the pad queries, in order, since the last reset.
void ResetHostCallLog();
int HostCallCount();
const HostCall* HostCalls();
int CountHostCalls(HostQuery query);

// Declared in pad_plugin.h, and exported from the host executable by pad_host.def.

// ---- plug-ins ---------------------------------------------------------------

// The menu records a host asks a plug-in for (the header's count).
constexpr int ShownMenuRecords = PAD_MENU_RECORDS_SHOWN;

// The entry points' types are pad_plugin.h's; two share theirs with others.
typedef VQXGetNameFn VQXTextFn;     // VQXGetName and VQXGetExplanation
typedef VQXBeginPluginFn VQXVoidFn; // VQXBeginPlugin and VQXEndPlugin

// One field for each of the nine, in pad_plugin.h's order; plugin_loader.cpp
// holds each field's name and type to its entry point.
struct Plugin {
    HMODULE module;
    VQXGetNameFn getName;
    VQXGetExplanationFn getExplanation;
    VQXSetInitFileFn setInitFile;
    VQXBeginPluginFn beginPlugin;
    VQXEndPluginFn endPlugin;
    VQXChangeOptionsFn changeOptions;
    VQXGetMenuFn getMenu;
    VQXMenuClickFn menuClick;
    VQXMenuCheckFn menuCheck;
};

// Loads a plug-in file and looks up its entry points; a missing one stays
// NULL. Answers FALSE when the file could not be loaded.
BOOL LoadPlugin(const char* path, Plugin* plugin);
void UnloadPlugin(Plugin* plugin);
