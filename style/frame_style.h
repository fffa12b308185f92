// Frame styles, the per-pad style registry and the operations on both.
#pragma once

#include "frame_rules.h"
#include "win_types.h"

typedef int32_t FrameStyle;

struct PadStyleRecord {
    LONG padId;
    FrameStyle style;
    PadStyleRecord* previous;
    PadStyleRecord* next;
};

// Who asks for a restyle. A pick restyles the pad whose menu the user
// opened, and its move activates that pad as any move does; the start and
// end of the plug-in restyle pads in the background and leave every window's
// activation, keyboard focus and place in the z-order as they were.
enum RestyleCause { RestyleForPick, RestyleInBackground };

// Whether ApplyFrameStyle would change `window`: a style of 1 to 4, a window
// that exists, and frame bits other than those it has.
bool FrameStyleChangesWindow(FrameStyle style, HWND window);

// Gives `window` the frame bits of `style` and moves it so its client area
// keeps its place on screen. Answers 1 when it restyled the window, 0 for a
// style number outside 1 to 4, a window that already has those bits or a
// window that is gone. `previousStyle`, when given, receives the window
// style it had before.
LONG ApplyFrameStyle(FrameStyle style, HWND window, RestyleCause cause,
                     DWORD* previousStyle = NULL);
// Gives `window` back the frame bits of `previousStyle`, the same way.
LONG RestoreFrameBits(DWORD previousStyle, HWND window, RestyleCause cause);

// The style registry: records from the process heap, appended at the tail.
extern HANDLE processHeap;
extern PadStyleRecord* padStyleList;

PadStyleRecord* FindPadStyle(LONG padId);
PadStyleRecord* AppendPadStyle(LONG padId, FrameStyle style); // NULL when out of memory
PadStyleRecord* TakeFirstPadStyle();                          // unlinks the head
void FreePadStyle(PadStyleRecord* record);
