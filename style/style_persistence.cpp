// Start and end of the plug-in's working life. Begin fills the registry from
// the settings file, or from the host's open pads when the file has no
// entries, and gives each saved pad its frame. End writes the entries of the
// pads still open, numbered from 0 without gaps, deletes the stale keys
// beyond them, gives every restyled pad its standard frame back and empties
// the registry.
#include "style_persistence.h"

#include "frame_style.h"
#include "pad_queries.h"
#include "session.h"
#include "settings_file.h"
#include "system_calls.h"

// Set when the registry could not hold every entry of the file: End then
// leaves the file alone rather than rewrite it with fewer entries.
static BOOL registryIncomplete;
// How many entries Begin read from the file. Each became a record, unless a
// pick had chosen for its pad first; End deletes the keys of them all.
static DWORD entriesRead;

// With a damaged count, reading stops at the first entry without a pad key.
// The entry of a pad the user picked meanwhile is passed over: the pick is
// the later choice. Answers how many entries it read.
static DWORD RegisterSavedPads(DWORD entryCount, BOOL countIsDamaged) {
    DWORD entry = 0;
    for (; entry < entryCount; ++entry) {
        LONG padId = 0;
        if (!countIsDamaged)
            padId = ReadEntryPadId(entry);
        else if (!ReadPresentEntryPadId(entry, &padId))
            break;
        if (PickedDuringBegin(padId))
            continue;
        PadStyleRecord* record = AppendPadStyle(padId, ReadEntryStyle(entry));
        if (record == NULL) {
            registryIncomplete = TRUE;
            break;
        }
        if (record->style != FrameStandard) {
            HWND window = HostPadWindow(record->padId);
            if (window != NULL)
                GiveSessionFrame(record->style, window);
        }
    }
    return entry;
}

// The count as Begin and End go by it: FALSE for damage, a count that
// cannot be read or one above any real number of pads.
static BOOL ReadSoundEntryCount(DWORD* count) {
    return ReadEntryCount(count) && *count <= MaxSettingsEntries;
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

static void RegisterPadStyles() {
    registryIncomplete = FALSE;
    entriesRead = 0;
    const DWORD padCount = HostPadCount();
    DWORD storedCount = 0;
    const BOOL countIsDamaged = !ReadSoundEntryCount(&storedCount);
    const DWORD entryCount = countIsDamaged ? MaxSettingsEntries : storedCount;
    // A damaged count with no entry behind it is a file with no entries.
    if (entryCount != 0)
        entriesRead = RegisterSavedPads(entryCount, countIsDamaged);
    if (entryCount == 0 || (entriesRead == 0 && countIsDamaged))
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
    DWORD storedCount = 0;
    WriteEntryCount(ReadSoundEntryCount(&storedCount) ? storedCount : 0);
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
    const DWORD stale = total > entriesRead ? total : entriesRead;
    for (DWORD entry = written; entry < stale; ++entry)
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

static void SaveAndReleasePadStyles() {
    if (!registryIncomplete)
        SaveRegistry();
    RestoreStandardFramesAndFree();
    registryIncomplete = FALSE;
    entriesRead = 0;
}

static const LifecycleWork PadStylesWork = {RegisterPadStyles, SaveAndReleasePadStyles};

LONG BeginPadStyles() {
    processHeap = heapCalls.processHeap();
    RunLifecycleCall(CallBegin, PadStylesWork);
    return 1;
}

LONG EndPadStyles() {
    RunLifecycleCall(CallEnd, PadStylesWork);
    return 1;
}
