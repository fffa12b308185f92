// Texts handed to the host: the name and explanation buffer rule over a
// table of sizes with guard bytes, and the 128-byte menu caption records.
#include <stdio.h>
#include <string.h>

#include "check_child.h"
#include "checks.h"
#include "host_text.h"
#include "pad_host.h"

constexpr BYTE Guard = 0xCC;
constexpr DWORD TextRegion = 0x11000; // any 16-bit size and a margin behind it

// The offset of the first byte from `from` on that is not the guard, or -1.
static int FirstTouched(const BYTE* bytes, DWORD from, DWORD to, int* count) {
    int first = -1;
    *count = 0;
    for (DWORD i = from; i < to; ++i) {
        if (bytes[i] != Guard) {
            if (first < 0)
                first = static_cast<int>(i);
            ++*count;
        }
    }
    return first;
}

static void DescribeSize(DWORD size, char* text, int length) {
    if (size > 0xFFFF)
        snprintf(text, length, "size 0x%lx (low 16 bits %lu)", size, size & 0xFFFF);
    else
        snprintf(text, length, "size %lu", size);
}

// A text cut at `at` bytes would split a double-byte character.
static BOOL CutsCharacter(const char* text, int at) {
    int i = 0;
    while (i < at)
        i += IsDBCSLeadByteEx(932, static_cast<BYTE>(text[i])) ? 2 : 1;
    return i > at;
}

struct FullText {
    char bytes[0x10000];
    int length;
};

static void CheckOneSize(const CheckedPlugin& plugin, Entry entry, BYTE* region,
                         const FullText& full, DWORD size) {
    memset(region, Guard, TextRegion);
    const LONG answer = CallEntry(plugin, entry, Arg(region), size);
    const DWORD low = size & 0xFFFF;
    const DWORD limit = low <= 1 ? 0 : low - 1;
    char label[64];
    DescribeSize(size, label, sizeof label);
    int count = 0;
    const int first = FirstTouched(region, limit, TextRegion, &count);
    if (first >= 0) {
        if (limit == 0)
            Fail("%s: %d byte(s) written, the first at offset %d; nothing may be written", label,
                 count, first);
        else
            Fail("%s: %d byte(s) written at or past the buffer's last byte, the first at "
                 "offset %d",
                 label, count, first);
        return;
    }
    if (limit == 0)
        return;
    const void* nul = memchr(region, 0, limit);
    if (nul == NULL) {
        Fail("%s: no terminating NUL within the first %lu bytes", label, limit);
        return;
    }
    const int got = static_cast<int>(static_cast<const BYTE*>(nul) - region);
    const int want = full.length < static_cast<int>(low) - 2 ? full.length : low - 2;
    const BOOL prefix = memcmp(region, full.bytes, got) == 0;
    const BOOL length =
        got == want || (got == want - 1 && want < full.length && CutsCharacter(full.bytes, want));
    if (!prefix || !length)
        Fail("%s: gives %d bytes of %s, expected the first %d bytes of the text", label, got,
             prefix ? "the text" : "other bytes", want);
    else if (answer == 0 && got == full.length && got > 0)
        Fail("%s: answers 0 although it gave the whole text", label);
}

static void CheckTextBuffer(const char* pluginPath, Entry entry) {
    CheckedPlugin plugin;
    if (!OpenChecked(pluginPath, &plugin) || !NeedEntries(plugin, 1u << entry))
        return;
    BYTE* region = static_cast<BYTE*>(
        VirtualAlloc(NULL, TextRegion + 0x1000, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD oldProtect = 0;
    // A write beyond the margin meets an inaccessible page and is reported as a crash.
    VirtualProtect(region + TextRegion, 0x1000, PAGE_NOACCESS, &oldProtect);
    static FullText full;
    memset(region, Guard, TextRegion);
    const LONG answer = CallEntry(plugin, entry, Arg(region), 0xFFFF);
    const BYTE* nul = static_cast<const BYTE*>(memchr(region, 0, 0xFFFE));
    int touched = 0;
    FirstTouched(region, 0, TextRegion, &touched);
    if (answer == 0 && touched == 0) {
        NotApplicable("%s answers 0 and gives no text", EntryNames[entry]);
    } else if (nul == NULL) {
        Fail("size 65535: no terminating NUL within the buffer");
    } else {
        full.length = static_cast<int>(nul - region);
        memcpy(full.bytes, region, full.length + 1);
        const int bad = InvalidCp932At(full.bytes, full.length);
        if (bad >= 0)
            Fail("the text is not valid code page 932 at byte %d (0x%02x)", bad,
                 static_cast<BYTE>(full.bytes[bad]));
        // An explanation may break its lines; a name is one line.
        const int control =
            ControlCharacterAt(full.bytes, full.length, entry == EntryGetExplanation);
        if (control >= 0)
            Fail("the text holds the control character 0x%02X at byte %d, which a terminal, a "
                 "log or a report acts on",
                 static_cast<BYTE>(full.bytes[control]), control);
        const DWORD L = static_cast<DWORD>(full.length);
        const DWORD sizes[] = {0,
                               1,
                               2,
                               3,
                               L / 2 + 1,
                               L,
                               L + 1,
                               L + 2,
                               L + 3,
                               0x10000,
                               0x10001,
                               0x10002,
                               0x10000 + L / 2 + 1,
                               0x10000 + L + 1,
                               0x10000 + L + 2,
                               0xFFFF0000u + 3};
        for (DWORD size : sizes)
            CheckOneSize(plugin, entry, region, full, size);
        Info("%d bytes of text, %d sizes", full.length, static_cast<int>(sizeof sizes / 4));
    }
    VirtualFree(region, 0, MEM_RELEASE);
    CloseChecked(&plugin);
}

void CheckNameBuffer(const char* pluginPath) {
    CheckTextBuffer(pluginPath, EntryGetName);
}

void CheckExplanationBuffer(const char* pluginPath) {
    CheckTextBuffer(pluginPath, EntryGetExplanation);
}

constexpr int RecordBytes = PAD_MENU_RECORD_BYTES;
constexpr int MaxItems = 64;

// Fetches one record into a 128-byte record followed by guard bytes; says what
// was written past it.
static LONG FetchRecord(const CheckedPlugin& plugin, LONG index, BYTE* record) {
    memset(record, Guard, 2 * RecordBytes);
    const LONG answer = CallEntry(plugin, EntryGetMenu, index, Arg(record));
    int count = 0;
    const int first = FirstTouched(record, RecordBytes, 2 * RecordBytes, &count);
    if (first >= 0)
        Fail("VQXGetMenu(%ld) wrote %d byte(s) past its 128-byte record", index, count);
    return answer;
}

static void CheckCaption(LONG index, const BYTE* record, char* list, size_t size) {
    const void* nul = memchr(record, 0, RecordBytes);
    if (nul == NULL) {
        Fail("VQXGetMenu(%ld): the caption has no NUL within its 128 bytes", index);
        return;
    }
    const char* caption = reinterpret_cast<const char*>(record);
    const int length = static_cast<int>(static_cast<const BYTE*>(nul) - record);
    const int bad = InvalidCp932At(caption, length);
    if (bad >= 0) {
        Fail("VQXGetMenu(%ld): the caption is not valid code page 932 at byte %d", index, bad);
        return;
    }
    const int control = ControlCharacterAt(caption, length, FALSE);
    if (control >= 0)
        Fail("VQXGetMenu(%ld): the caption holds the control character 0x%02X at byte %d, which "
             "a terminal, a log or a report acts on (an escape sequence, a line break)",
             index, static_cast<BYTE>(caption[control]), control);
    WCHAR wide[RecordBytes];
    Cp932ToWide(caption, wide, RecordBytes);
    char utf8[3 * RecordBytes];
    char quoted[3 * RecordBytes + 8];
    const size_t used = strlen(list);
    snprintf(quoted, sizeof quoted, "%s\"%s\"", used > 0 ? ", " : "",
             WideToUtf8(wide, utf8, sizeof utf8));
    // A caption is listed whole or not at all.
    if (used + strlen(quoted) < size)
        lstrcpyA(list + used, quoted);
}

void CheckMenuRecords(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenChecked(pluginPath, &plugin) || !NeedEntries(plugin, 1u << EntryGetMenu))
        return;
    OpenPadGrid(1);
    char path[MAX_PATH];
    ScratchPath("menu.ini", path);
    CallEntry(plugin, EntrySetInitFile, Arg(path));
    CallEntry(plugin, EntryBegin);
    BYTE record[2 * RecordBytes];
    char captions[2048] = "";
    LONG count = 0;
    LONG answer = 0;
    while (count < MaxItems && (answer = FetchRecord(plugin, count, record)) == 1)
        CheckCaption(count++, record, captions, sizeof captions);
    if (count == MaxItems)
        Fail("VQXGetMenu still answers 1 at index %d", MaxItems);
    else if (count > ShownMenuRecords)
        Warn("VQXGetMenu offers %ld records, but a host asks for %d at most (the group caption "
             "and %d items): records %d to %ld are never shown",
             count, ShownMenuRecords, ShownMenuRecords - 1, ShownMenuRecords, count - 1);
    else if (answer != 0)
        Fail("VQXGetMenu(%ld) answers %ld, not 0 or 1", count, answer);
    const LONG beyond[] = {count + 1,  count + 2, count + 10, 1000,
                           0x7FFFFFFF, -1,        -2,         static_cast<LONG>(0x80000000u)};
    for (LONG index : beyond) {
        if (FetchRecord(plugin, index, record) == 1)
            Fail("VQXGetMenu(%ld) answers 1 after the list ended at index %ld", index, count);
    }
    CallEntry(plugin, EntryEnd);
    CloseEveryPad();
    CloseChecked(&plugin);
    Info("%ld caption(s)%s%s", count, count > 0 ? ": " : "", captions);
}
