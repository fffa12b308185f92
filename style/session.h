// The plug-in's session: which of its calls is at work, and what a call the
// host makes from inside another one does. The host's window procedure runs
// inside the window calls of a pick, a Begin and an End, so the host can call
// again from there; session.cpp holds every rule for such a call.
#pragma once

#include "frame_style.h"

// Begin and End: `work` is carried out now, or, when the host calls from
// inside a Begin or an End at work, after that one has finished.
enum LifecycleCall { CallBegin, CallEnd };
struct LifecycleWork {
    void (*begin)(); // fills the registry and gives the saved frames
    void (*end)();   // writes the registry back and gives the frames back
};
void RunLifecycleCall(LifecycleCall call, const LifecycleWork& work);

// Every frame Begin and End give a pad goes through here, so a pick at work
// on that pad learns of it.
void GiveSessionFrame(FrameStyle style, HWND window);

// Whether the user picked a style for this pad while the Begin at work reads
// the settings file: the pick is the later choice, so Begin reads no entry of
// that pad after it.
BOOL PickedDuringBegin(LONG padId);

// The session a pick starting now is recorded in; 0 outside a session and
// inside another pick, where no pick may start.
DWORD SessionForPick();
// Restyles the pad for a pick and records the style in `session`, or gives
// the window back the frame it had when the pick cannot be remembered there.
// Answers 1 when the pick was recorded.
LONG RunPick(FrameStyle style, HWND padWindow, LONG padId, DWORD session);

// Restyles `window` through `restyle` now, or, when that window is being
// restyled already, once that restyle has finished.
typedef LONG (*RestyleWork)(HWND window, DWORD frameBits, RestyleCause cause);
LONG RestyleInTurn(HWND window, DWORD frameBits, RestyleCause cause, RestyleWork restyle);
