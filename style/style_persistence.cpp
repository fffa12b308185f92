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

static BOOL padStylesStarted;
// Set when the registry could not hold every entry of the file: End then
// leaves the file alone rather than rewrite it with fewer entries.
static BOOL registryIncomplete;

BOOL PadStylesStarted() {
    return padStylesStarted;
}

// With a damaged count, reading stops at the first entry without a pad key.
static void RegisterSavedPads(DWORD entryCount, BOOL countIsDamaged) {
    for (DWORD entry = 0; entry < entryCount; ++entry) {
        LONG padId = 0;
        if (countIsDamaged && !ReadPresentEntryPadId(entry, &padId))
            return;
        PadStyleRecord* record = AppendPadStyle(0, 0);
        if (record == NULL) {
            registryIncomplete = TRUE;
            return;
        }
        record->padId = countIsDamaged ? padId : ReadEntryPadId(entry);
        record->style = ReadEntryStyle(entry);
        if (record->style != FrameStandard) {
            HWND window = HostPadWindow(record->padId);
            if (window != NULL)
                ApplyFrameStyle(record->style, window);
        }
    }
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

LONG BeginPadStyles() {
    processHeap = heapCalls.processHeap();
    // A second Begin without an End would read every entry again and apply
    // its style a second time; the registry already holds them.
    if (padStylesStarted)
        return 1;
    padStylesStarted = TRUE;
    registryIncomplete = FALSE;

    const DWORD padCount = HostPadCount();
    const DWORD storedCount = ReadEntryCount();
    const BOOL countIsDamaged = storedCount > MaxSettingsEntries;
    const DWORD entryCount = countIsDamaged ? MaxSettingsEntries : storedCount;
    if (entryCount != 0)
        RegisterSavedPads(entryCount, countIsDamaged);
    else
        RegisterOpenPads(padCount);
    return 1;
}

// A host that cannot name pad windows cannot say which pads are closed, so
// then every record is kept rather than every entry dropped.
static BOOL PadIsOpen(LONG padId) {
    return !HostCanNamePadWindows() || HostPadWindow(padId) != NULL;
}

static void SaveRegistry() {
    WriteEntryCount(ReadEntryCount());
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
                ApplyFrameStyle(FrameStandard, window);
        }
        FreePadStyle(record);
    }
}

LONG EndPadStyles() {
    if (!registryIncomplete)
        SaveRegistry();
    RestoreStandardFramesAndFree();
    padStylesStarted = FALSE;
    registryIncomplete = FALSE;
    return 1;
}
