// What a plug-in must copy rather than keep: the texts it hands over go into
// the host's buffers during the call and never later, and the settings path
// is copied, so that the host may reuse or free its buffer once the call has
// returned, and a later path replaces an earlier one whole.
#include <stdio.h>
#include <string.h>

#include "check_child.h"
#include "lent_buffers.h"
#include "checks.h"
#include "host_text.h"
#include "observed_life.h"
#include "pad_host.h"

// ---- texts ---------------------------------------------------------------------

constexpr int Guard = 64;
constexpr int TextSize = 512;
constexpr int MaxRecords = 16;
constexpr BYTE GuardByte = 0xA5;
constexpr BYTE PoisonByte = 0x5A;

// The host's buffers, each with guard bytes in front; after its call each is
// filled with poison, which nothing may change again.
struct HandedBuffer {
    const char* what;
    BYTE bytes[Guard + TextSize];
    int size;
    BOOL poisoned; // its call has returned
    BOOL reported;
};

static HandedBuffer handed[2 + MaxRecords];
static int handedCount;

static BOOL AllBytes(const BYTE* bytes, int count, BYTE value) {
    for (int i = 0; i < count; ++i) {
        if (bytes[i] != value)
            return FALSE;
    }
    return TRUE;
}

static HandedBuffer* NewBuffer(const char* what, int size) {
    HandedBuffer* buffer = &handed[handedCount++];
    buffer->what = what;
    buffer->size = size;
    buffer->poisoned = FALSE;
    buffer->reported = FALSE;
    memset(buffer->bytes, GuardByte, sizeof buffer->bytes);
    return buffer;
}

// After the call that filled it: nothing written in front, then poison.
static void PoisonBuffer(HandedBuffer* buffer, int index) {
    if (!AllBytes(buffer->bytes, Guard, GuardByte))
        Fail("%s(%d) wrote in front of the buffer the host passed", buffer->what, index);
    memset(buffer->bytes, PoisonByte, sizeof buffer->bytes);
    buffer->poisoned = TRUE;
}

static void CheckBuffersKept(Entry entry, void*) {
    for (int i = 0; i < handedCount; ++i) {
        HandedBuffer& buffer = handed[i];
        if (buffer.poisoned && !buffer.reported &&
            !AllBytes(buffer.bytes, sizeof buffer.bytes, PoisonByte)) {
            Fail("the buffer the host passed to %s was written again during %s, after that "
                 "call had returned",
                 buffer.what, EntryNames[entry]);
            buffer.reported = TRUE;
        }
    }
}

static LONG CallAndLook(const CheckedPlugin& plugin, Entry entry, DWORD first = 0,
                        DWORD second = 0) {
    const LONG answer = CallEntry(plugin, entry, first, second);
    CheckBuffersKept(entry, NULL);
    return answer;
}

void CheckTextsCopied(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 2, &plugin))
        return;
    handedCount = 0;
    HandedBuffer* name = NewBuffer(EntryNames[EntryGetName], TextSize);
    CallEntry(plugin, EntryGetName, Arg(name->bytes + Guard), TextSize);
    PoisonBuffer(name, TextSize);
    HandedBuffer* explanation = NewBuffer(EntryNames[EntryGetExplanation], TextSize);
    CallEntry(plugin, EntryGetExplanation, Arg(explanation->bytes + Guard), TextSize);
    PoisonBuffer(explanation, TextSize);
    char ini[MAX_PATH];
    ScratchPath("texts.ini", ini);
    CallAndLook(plugin, EntrySetInitFile, Arg(ini));
    CallAndLook(plugin, EntryBegin);
    for (int i = 0; i < MaxRecords; ++i) {
        HandedBuffer* record = NewBuffer(EntryNames[EntryGetMenu], 128);
        const LONG answer = CallAndLook(plugin, EntryGetMenu, i, Arg(record->bytes + Guard));
        PoisonBuffer(record, i);
        if (answer != 1)
            break;
    }
    CallAndLook(plugin, EntryEnd);
    // A whole second life with buffers of its own: the first ones stay as poisoned.
    RunWatchedLife(plugin, ini, {NULL, CheckBuffersKept, NULL});
    CloseLife(&plugin);
    CheckBuffersKept(EntryEnd, NULL);
    Info("%d buffers handed over and watched through a whole life", handedCount);
}

// ---- the settings path ---------------------------------------------------------

// A folder of its own for the settings files of one check, so that every
// file in it is one the plug-in wrote.
static void PathsFolder(char* folder) {
    ScratchPath("paths", folder);
    CreateDirectoryA(folder, NULL);
}

static void PathIn(const char* folder, const char* name, char* path) {
    snprintf(path, MAX_PATH, "%s\\%s", folder, name);
}

static BOOL Exists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// Says "fail" for every file in the folder that is none of the allowed names.
static void OnlyFilesNamed(const char* folder, const char* const* allowed, const char* why) {
    char pattern[MAX_PATH];
    PathIn(folder, "*", pattern);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(pattern, &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        BOOL known = FALSE;
        for (const char* const* name = allowed; *name != NULL; ++name)
            known = known || lstrcmpiA(found.cFileName, *name) == 0;
        if (!known)
            Fail("the plug-in wrote %s\\%s: %s", AnsiToUtf8(folder), AnsiToUtf8(found.cFileName),
                 why);
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

struct PathWatch {
    char* buffer;
    const char* decoy;
};

// Once VQXSetInitFile has returned, the host writes another path over its
// buffer: the one the plug-in was lent, of the same length.
static void OverwritePath(Entry entry, void* context) {
    const PathWatch* watch = static_cast<const PathWatch*>(context);
    if (entry == EntrySetInitFile) {
        lstrcpyA(watch->buffer, watch->decoy);
        lstrcpynA(LentSettingsPath(), watch->decoy, lstrlenA(LentSettingsPath()) + 1);
    }
}

void CheckSettingsPathCopied(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 2, &plugin))
        return;
    char folder[MAX_PATH];
    PathsFolder(folder);
    char given[MAX_PATH];
    char decoy[MAX_PATH];
    // Of the same length, so a plug-in that kept the buffer reads a whole path.
    PathIn(folder, "given.ini", given);
    PathIn(folder, "decoy.ini", decoy);
    char* buffer = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, MAX_PATH));
    lstrcpyA(buffer, given);
    PathWatch watch = {buffer, decoy};
    RunWatchedLife(plugin, buffer, {NULL, OverwritePath, &watch});
    RunWatchedLife(plugin, given, {NULL, NULL, NULL});
    CloseLife(&plugin);
    HeapFree(GetProcessHeap(), 0, buffer);
    const char* const allowed[] = {"given.ini", NULL};
    OnlyFilesNamed(folder, allowed,
                   "the host had written that path over its buffer after VQXSetInitFile "
                   "returned, so the plug-in kept the host's buffer instead of copying the path");
    Info("two lives; the settings file given %s",
         Exists(given) ? "was written" : "was not written");
}

void CheckSettingsPathReplaced(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 2, &plugin))
        return;
    char folder[MAX_PATH];
    PathsFolder(folder);
    char first[MAX_PATH];
    char second[MAX_PATH];
    char atBegin[MAX_PATH];
    char atEnd[MAX_PATH];
    PathIn(folder, "a-long-first-settings-path.ini", first);
    PathIn(folder, "b.ini", second);
    PathIn(folder, "c-settings-at-begin.ini", atBegin);
    PathIn(folder, "d.ini", atEnd);
    // A second path before Begin replaces the first one, longer, whole.
    CallEntry(plugin, EntrySetInitFile, Arg(first));
    RunLife(plugin, second);
    // A path given after Begin is the one End writes to.
    CallEntry(plugin, EntrySetInitFile, Arg(atBegin));
    CallEntry(plugin, EntryBegin);
    CallEntry(plugin, EntrySetInitFile, Arg(atEnd));
    const int items = CountMenuItems(plugin, 64);
    for (int i = 0; i < items; ++i)
        CallEntry(plugin, EntryMenuClick, i, Arg(PadWindow(PadIdAt(0))));
    CallEntry(plugin, EntryEnd);
    CloseLife(&plugin);
    const char* const allowed[] = {"b.ini", "c-settings-at-begin.ini", "d.ini", NULL};
    OnlyFilesNamed(folder, allowed,
                   "no path the host gave when the plug-in wrote (a later path replaces an "
                   "earlier one whole)");
    Info("settings written to %s%s%s", Exists(second) ? "b.ini " : "",
         Exists(atBegin) ? "c-settings-at-begin.ini " : "", Exists(atEnd) ? "d.ini" : "");
}
