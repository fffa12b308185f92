// Which of the plug-in's calls is at work, and what a call made from inside
// another one does. Calls must not overlap, but the host's window procedure
// runs inside the window calls of a pick, a Begin and an End, so a host can
// call again from there, from whichever message it receives. The rules:
// - End during a pick: the pick sees that its session ended, gives the pad
//   back the frame it had before the pick, records nothing and answers 0.
//   A pad that End (or a Begin after it) gave a frame meanwhile keeps that.
// - A pick during a pick, or during an End: refused, answers 0, touches
//   nothing.
// - A pick during a Begin is an ordinary pick, and the user's later choice:
//   Begin reads no entry of that pad after it, so the pad keeps the picked
//   frame and has one record.
// - Begin or End during a Begin or an End: answers 1 at once, and is carried
//   out when the one at work has finished, if it still changes anything (of
//   several, the last; none that arrives while it is carried out).
// - A restyle of the window being restyled waits until that one has
//   finished, so two never mix.
// - The check marks and the texts answer from the state as it stands.
#include "session.h"

#include "system_calls.h"

// A new number at every Begin, 0 from the moment an End starts; picks are
// only remembered within a session. A pick compares it before and after its
// window calls, in which the host's window procedure may have ended the
// session.
static DWORD currentSession;
static DWORD lastSession;

// Set while Begin or End does its work; `callAtWork` says which.
static BOOL lifecycleAtWork;
static LifecycleCall callAtWork;
// A Begin or End the host made from inside the one at work.
static BOOL lateCallWaiting;
static LifecycleCall lateCall;

static BOOL BeginIsAtWork() {
    return lifecycleAtWork && callAtWork == CallBegin;
}

// The pads picked while the Begin at work reads the settings file, kept
// from the process heap until that Begin has finished.
struct PickedPad {
    LONG padId;
    PickedPad* next;
};
static PickedPad* picksDuringBegin;

BOOL PickedDuringBegin(LONG padId) {
    for (const PickedPad* pick = picksDuringBegin; pick != NULL; pick = pick->next) {
        if (pick->padId == padId)
            return TRUE;
    }
    return FALSE;
}

static void ForgetPicksDuringBegin() {
    while (PickedPad* pick = picksDuringBegin) {
        picksDuringBegin = pick->next;
        heapCalls.release(processHeap, 0, pick);
    }
}

static void StartSession(const LifecycleWork& work) {
    // A second Begin without an End would read every entry again and apply
    // its style a second time; the registry already holds them.
    if (currentSession != 0)
        return;
    currentSession = ++lastSession != 0 ? lastSession : ++lastSession;
    callAtWork = CallBegin;
    work.begin();
    ForgetPicksDuringBegin();
}

static void EndSession(const LifecycleWork& work) {
    currentSession = 0;
    callAtWork = CallEnd;
    work.end();
}

static void CarryOut(LifecycleCall call, const LifecycleWork& work) {
    if (call == CallBegin)
        StartSession(work);
    else
        EndSession(work);
}

// Of the calls made from inside the one at work, the last is carried out
// when it has finished, unless it is an End with no session left to end.
// Calls arriving while that one runs are dropped, so a host that keeps
// calling back cannot keep the plug-in going round.
void RunLifecycleCall(LifecycleCall call, const LifecycleWork& work) {
    if (lifecycleAtWork) {
        lateCallWaiting = TRUE;
        lateCall = call;
        return;
    }
    lifecycleAtWork = TRUE;
    lateCallWaiting = FALSE;
    // The restyles of one Begin or End share one load of the frame bounds.
    windowCalls.holdFrameBounds();
    CarryOut(call, work);
    if (lateCallWaiting && (lateCall == CallBegin || currentSession != 0))
        CarryOut(lateCall, work);
    windowCalls.releaseFrameBounds();
    lateCallWaiting = FALSE;
    lifecycleAtWork = FALSE;
}

// The window a pick is changing (NULL when none), and whether a Begin or End
// from inside the pick gave it a frame: the pick then keeps that frame.
static BOOL pickAtWork;
static HWND pickedWindow;
static BOOL pickedWindowFramed;

void GiveSessionFrame(FrameStyle style, HWND window) {
    if (window == pickedWindow)
        pickedWindowFramed = TRUE;
    // In the background: the user is at work in another window, or in none.
    ApplyFrameStyle(style, window, RestyleInBackground);
}

DWORD SessionForPick() {
    return pickAtWork ? 0 : currentSession;
}

// Sets the pad's record to the style, appending one when it has none. A pick
// while Begin reads the file is noted too. Answers FALSE, changing nothing,
// when there is no memory for the record or the note.
static BOOL RecordPick(FrameStyle style, LONG padId) {
    PickedPad* note = NULL;
    if (BeginIsAtWork() && !PickedDuringBegin(padId)) {
        note = static_cast<PickedPad*>(
            heapCalls.allocate(processHeap, HEAP_ZERO_MEMORY, sizeof(PickedPad)));
        if (note == NULL)
            return FALSE;
    }
    PadStyleRecord* record = FindPadStyle(padId);
    if (record == NULL)
        record = AppendPadStyle(padId, style);
    if (record == NULL) {
        if (note != NULL)
            heapCalls.release(processHeap, 0, note);
        return FALSE;
    }
    record->style = style;
    if (note != NULL) {
        note->padId = padId;
        note->next = picksDuringBegin;
        picksDuringBegin = note;
    }
    return TRUE;
}

LONG RunPick(FrameStyle style, HWND padWindow, LONG padId, DWORD session) {
    pickAtWork = TRUE;
    pickedWindow = padWindow;
    pickedWindowFramed = FALSE;
    DWORD previousStyle = 0;
    LONG answer = 0;
    if (ApplyFrameStyle(style, padWindow, RestyleForPick, &previousStyle)) {
        // A session that ended inside those window calls has given its frames
        // back and must not receive a record. A pick that no registry can
        // hold gives the window back the frame it had, unless that End (or
        // the Begin after it) gave the pad the frame it wants.
        if (currentSession == session && RecordPick(style, padId))
            answer = 1;
        else if (currentSession == session || !pickedWindowFramed)
            RestoreFrameBits(previousStyle, padWindow, RestyleForPick);
    }
    pickedWindow = NULL;
    pickAtWork = FALSE;
    return answer;
}

// Run at once, a second restyle of the window at work would land its style
// change and move between those of the first, whose move would then size the
// window for the wrong frame. So it waits until the first has finished and
// then runs on the window as the first left it; of several, the last. It
// counts as done: the answer is 1.
struct WaitingRestyle {
    bool waiting;
    DWORD frameBits;
    RestyleCause cause;
};
static HWND windowAtWork;
static WaitingRestyle waitingRestyle;

LONG RestyleInTurn(HWND window, DWORD frameBits, RestyleCause cause, RestyleWork restyle) {
    if (windowAtWork != NULL && window == windowAtWork) {
        waitingRestyle = {true, frameBits, cause};
        return 1;
    }
    // Another window may be at work further out: its waiting restyle is
    // put back once this one is done.
    const HWND outerWindow = windowAtWork;
    const WaitingRestyle outerWaiting = waitingRestyle;
    windowAtWork = window;
    waitingRestyle.waiting = false;
    const LONG answer = restyle(window, frameBits, cause);
    // A waiting restyle that changes nothing makes no window call, so no new
    // one can wait behind it.
    while (waitingRestyle.waiting) {
        waitingRestyle.waiting = false;
        restyle(window, waitingRestyle.frameBits, waitingRestyle.cause);
    }
    windowAtWork = outerWindow;
    waitingRestyle = outerWaiting;
    return answer;
}
