// Start and end of the plug-in's working life. Begin fills the registry from
// the settings file, or from the host's open pads when the file has no
// entries, and gives each saved pad its frame. End writes the entries of the
// pads still open, numbered from 0 without gaps, deletes the stale keys
// beyond them, gives every restyled pad its standard frame back and empties
// the registry.
#include "style_persistence.h"

#include "frame_style.h"
#include "pad_queries.h"
#include "settings_file.h"
#include "system_calls.h"

// The session the registry belongs to: a new number at every Begin, 0 from
// the moment an End starts. A pick compares it before and after its window
// calls, in which the host's window procedure may have ended the session.
static DWORD currentSession;
static DWORD lastSession;
// Set when the registry could not hold every entry of the file: End then
// leaves the file alone rather than rewrite it with fewer entries.
static BOOL registryIncomplete;

DWORD PadStylesSession() {
    return currentSession;
}

static HWND pickedWindow;
static BOOL pickedWindowFramed;

void WatchPickedWindow(HWND window) {
    pickedWindow = window;
    pickedWindowFramed = FALSE;
}

BOOL PickedWindowFramedBySession() {
    return pickedWindowFramed;
}

// Every frame Begin and End give a pad goes through here. They restyle in
// the background: the user is at work in another window, or in none.
static void GiveSessionFrame(FrameStyle style, HWND window) {
    if (window == pickedWindow)
        pickedWindowFramed = TRUE;
    ApplyFrameStyle(style, window, RestyleInBackground);
}

// With a damaged count, reading stops at the first entry without a pad key.
// Answers how many entries it registered.
static DWORD RegisterSavedPads(DWORD entryCount, BOOL countIsDamaged) {
    DWORD entry = 0;
    for (; entry < entryCount; ++entry) {
        LONG padId = 0;
        if (countIsDamaged && !ReadPresentEntryPadId(entry, &padId))
            break;
        PadStyleRecord* record = AppendPadStyle(0, 0);
        if (record == NULL) {
            registryIncomplete = TRUE;
            break;
        }
        record->padId = countIsDamaged ? padId : ReadEntryPadId(entry);
        record->style = ReadEntryStyle(entry);
        if (record->style != FrameStandard) {
            HWND window = HostPadWindow(record->padId);
            if (window != NULL)
                GiveSessionFrame(record->style, window);
        }
    }
    return entry;
}

static void RegisterOpenPads(DWORD padCount) {
    LONG padId = 0;
    for (DWORD i = 0; i < padCount; ++i) {
        if (!HostNextPadId(padId, &padId))
            return;
        if (AppendPadStyle(padId, FrameStandard) == NULL) {
            registryIncomplete = TRUE;
            return;
        }
    }
}

static void StartSession() {
    // A second Begin without an End would read every entry again and apply
    // its style a second time; the registry already holds them.
    if (currentSession != 0)
        return;
    currentSession = ++lastSession != 0 ? lastSession : ++lastSession;
    registryIncomplete = FALSE;

    const DWORD padCount = HostPadCount();
    const DWORD storedCount = ReadEntryCount();
    const BOOL countIsDamaged = storedCount > MaxSettingsEntries;
    const DWORD entryCount = countIsDamaged ? MaxSettingsEntries : storedCount;
    // A damaged count with no entry behind it is a file with no entries.
    if (entryCount == 0 || (RegisterSavedPads(entryCount, countIsDamaged) == 0 && countIsDamaged))
        RegisterOpenPads(padCount);
}

// A host that cannot name pad windows cannot say which pads are closed, so
// then every record is kept rather than every entry dropped.
static BOOL PadIsOpen(LONG padId) {
    return !HostCanNamePadWindows() || HostPadWindow(padId) != NULL;
}

static void SaveRegistry() {
    // The count goes back as it was, unless it was damage: then it is 0
    // until the entries written below give the real one.
    const DWORD storedCount = ReadEntryCount();
    WriteEntryCount(storedCount > MaxSettingsEntries ? 0 : storedCount);
    if (padStyleList == NULL)
        return;
    DWORD total = 0;
    DWORD written = 0;
    for (const PadStyleRecord* record = padStyleList; record != NULL; record = record->next) {
        ++total;
        if (PadIsOpen(record->padId)) {
            WriteEntry(written, record->padId, record->style);
            ++written;
        }
    }
    WriteEntryCount(written);
    for (DWORD entry = written; entry < total; ++entry)
        DeleteEntry(entry);
}

static void RestoreStandardFramesAndFree() {
    while (PadStyleRecord* record = TakeFirstPadStyle()) {
        if (record->style != FrameStandard) {
            HWND window = HostPadWindow(record->padId);
            if (window != NULL)
                GiveSessionFrame(FrameStandard, window);
        }
        FreePadStyle(record);
    }
}

static void EndSession() {
    currentSession = 0;
    if (!registryIncomplete)
        SaveRegistry();
    RestoreStandardFramesAndFree();
    registryIncomplete = FALSE;
}

// Begin and End change windows, and the host's window procedure may call
// either of them again meanwhile. Such a call is carried out when the one at
// work has finished, if it still changes anything; of several, the last.
// Calls arriving while that one runs are dropped, so a host that keeps
// calling back cannot keep the plug-in going round.
enum LateCall { NoLateCall, LateBegin, LateEnd };
static BOOL lifecycleAtWork;
static LateCall lateCall;

static void RunLifecycle(LateCall call) {
    if (lifecycleAtWork) {
        lateCall = call;
        return;
    }
    lifecycleAtWork = TRUE;
    lateCall = NoLateCall;
    call == LateBegin ? StartSession() : EndSession();
    const LateCall late = lateCall;
    if (late == LateBegin)
        StartSession();
    else if (late == LateEnd && currentSession != 0)
        EndSession();
    lateCall = NoLateCall;
    lifecycleAtWork = FALSE;
}

LONG BeginPadStyles() {
    processHeap = heapCalls.processHeap();
    RunLifecycle(LateBegin);
    return 1;
}

LONG EndPadStyles() {
    RunLifecycle(LateEnd);
    return 1;
}
