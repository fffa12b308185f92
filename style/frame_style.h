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

// Gives `window` the frame bits of `style` and moves it so its client area
// keeps its place on screen. Answers 1 when it restyled the window, 0 for a
// style number outside 1 to 4 or a window that already has those bits.
// `previousStyle`, when given, receives the window style it had before.
LONG ApplyFrameStyle(FrameStyle style, HWND window, DWORD* previousStyle = NULL);
// Gives `window` back the frame bits of `previousStyle`, the same way.
LONG RestoreFrameBits(DWORD previousStyle, HWND window);

// The style registry: records from the process heap, appended at the tail.
extern HANDLE processHeap;
extern PadStyleRecord* padStyleList;

PadStyleRecord* FindPadStyle(LONG padId);
PadStyleRecord* AppendPadStyle(LONG padId, FrameStyle style); // NULL when out of memory
PadStyleRecord* TakeFirstPadStyle();                          // unlinks the head
void FreePadStyle(PadStyleRecord* record);
