// Straight-line code making the calls a start, an end and a pick need: the
// settings keys one at a time, the pad queries, heap records and, for every
// restyle, the window calls of a frame change in their fixed order.
#include "bench_baseline.h"

#include "pad_host.h"

// Reads the pad entries of the settings file into heap records and restyles the windows they name,
// then at the end writes the records back and returns the frames to standard. The settings path
// must be set before a begin. Each begin needs an end before the next one, since both work on the
// same static record array and count. Begin, end and a single pick share one restyle routine,
// which works on the window alone and needs no records.
struct BaselineRecord {
    LONG padId;
    LONG style;
    BaselineRecord* previous; // the plug-in's record layout, so the heap sees the same sizes
    BaselineRecord* next;
};

constexpr DWORD MaxEntries = 10000;
constexpr LONG StandardStyle = 1;
constexpr LONG EdgeThreshold = 15;

static char settingsPath[MAX_PATH];
static HANDLE heap;
static BaselineRecord* records[MaxEntries];
static DWORD recordCount;

void BaselineSetSettingsPath(const char* path) {
    lstrcpynA(settingsPath, path, MAX_PATH);
}

// The frame bits of styles 1 to 4: the mask kept of the old style, the bit set.
static const DWORD KeepMask[] = {0, 0xFF3FFFFF, 0xFF7BFFFF, 0xFFBBFFFF, 0xFF3BFFFF};
// Both tables are indexed by the style number itself, so entry 0 is a filler that BaselineRestyle
// rejects. Style 2 on a window style of 0x90040000: the mask leaves 0x90000000 and the set bit
// makes it 0x90400000.
static const DWORD SetBits[] = {0, 0x00040000, 0x00400000, 0x00800000, 0};

// Keeps the centre in place along one axis; `change` must be the absolute difference of the sizes.
// At position 100, going from 60 to 40 gives 110 and going from 40 to 60 gives 90.
static LONG HalfShift(LONG position, LONG oldSize, LONG newSize, LONG change) {
    return oldSize > newSize ? position + change / 2 : position - change / 2;
}

LONG BaselineRestyle(LONG style, HWND window) {
    // Read ahead of the range check, so a style outside 1 to 4 still costs this one call.
    const DWORD oldStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    if (style < 1 || style > 4)
        return 0;
    const DWORD newStyle = (oldStyle & KeepMask[style]) | SetBits[style];
    if (newStyle == oldStyle)
        return 0;
    RECT before = {0, 0, 0, 0};
    GetWindowRect(window, &before);
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(newStyle));
    RECT outer = {0, 0, 0, 0};
    // The new frame takes effect only with SWP_FRAMECHANGED below, so this is still the old client
    // area, and the new outer rectangle is built around it.
    GetClientRect(window, &outer);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    outer.left += origin.x; // by hand: OffsetRect would be one call more than the plug-in makes
    outer.right += origin.x;
    outer.top += origin.y;
    outer.bottom += origin.y;
    AdjustWindowRectEx(&outer, newStyle, FALSE,
                       static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
    const LONG oldWidth = before.right - before.left, oldHeight = before.bottom - before.top;
    const LONG width = outer.right - outer.left, height = outer.bottom - outer.top;
    const LONG dx = oldWidth > width ? oldWidth - width : width - oldWidth;
    const LONG dy = oldHeight > height ? oldHeight - height : height - oldHeight;
    if (dx > EdgeThreshold || dy > EdgeThreshold) {
        RECT screen = {0, 0, 0, 0};
        GetClientRect(GetDesktopWindow(), &screen);
        if (before.top <= 0)
            outer.top = 0;
        // Starts from the top as the test above left it: a window reaching both edges is shifted
        // from 0, not from its computed top.
        if (before.bottom >= screen.bottom)
            outer.top = HalfShift(outer.top, oldHeight, height, dy);
        if (before.left <= 0)
            outer.left = 0;
        if (before.right >= screen.right)
            outer.left = HalfShift(outer.left, oldWidth, width, dx);
    }
    SetWindowPos(window, NULL, outer.left, outer.top, width, height,
                 SWP_NOZORDER | SWP_FRAMECHANGED);
    return 1;
}

static BaselineRecord* NewRecord(LONG padId, LONG style) {
    BaselineRecord* record =
        static_cast<BaselineRecord*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(BaselineRecord)));
    record->padId = padId;
    record->style = style;
    records[recordCount++] = record;
    return record;
}

void BaselineBegin() {
    heap = GetProcessHeap();
    const DWORD padCount = VQAGetPadCount();
    DWORD entries = GetPrivateProfileIntA("GeneralSetting", "DataCnt", 0, settingsPath);
    if (entries > MaxEntries)
        entries = MaxEntries;
    char key[16];
    for (DWORD k = 0; k < entries; ++k) {
        BaselineRecord* record = NewRecord(0, 0);
        wsprintfA(key, "Pad%05d", k);
        record->padId = static_cast<LONG>(GetPrivateProfileIntA("PadStyle", key, 0, settingsPath));
        wsprintfA(key, "Style%05d", k);
        record->style =
            static_cast<LONG>(GetPrivateProfileIntA("PadStyle", key, StandardStyle, settingsPath));
        if (record->style != StandardStyle) {
            HWND window = VQAGetPadWnd(record->padId);
            if (window != NULL)
                BaselineRestyle(record->style, window);
        }
    }
    LONG padId = 0;
    // Runs only when the settings hold no entries; each id is asked for with the one before it,
    // starting from 0.
    for (DWORD i = 0; entries == 0 && i < padCount; ++i) {
        padId = VQAGetNextPadID(padId);
        NewRecord(padId, StandardStyle);
    }
}

static void WriteNumber(const char* section, const char* key, LONG number) {
    char value[16];
    wsprintfA(value, "%d", number);
    WritePrivateProfileStringA(section, key, value, settingsPath);
}

void BaselineEnd() {
    char key[16];
    // Done even without records, so a missing count is written as 0.
    WriteNumber(
        "GeneralSetting", "DataCnt",
        static_cast<LONG>(GetPrivateProfileIntA("GeneralSetting", "DataCnt", 0, settingsPath)));
    if (recordCount != 0) {
        DWORD written = 0;
        for (DWORD i = 0; i < recordCount; ++i) {
            if (VQAGetPadWnd(records[i]->padId) == NULL)
                continue;
            wsprintfA(key, "Pad%05d", written);
            WriteNumber("PadStyle", key, records[i]->padId);
            wsprintfA(key, "Style%05d", written);
            WriteNumber("PadStyle", key, records[i]->style);
            ++written;
        }
        WriteNumber("GeneralSetting", "DataCnt", static_cast<LONG>(written));
        // Closed pads were skipped without using up a number. Five records with one pad closed
        // fill numbers 0 to 3, and number 4 is removed here, because a NULL value deletes the key.
        for (DWORD k = written; k < recordCount; ++k) {
            wsprintfA(key, "Pad%05d", k);
            WritePrivateProfileStringA("PadStyle", key, NULL, settingsPath);
            wsprintfA(key, "Style%05d", k);
            WritePrivateProfileStringA("PadStyle", key, NULL, settingsPath);
        }
    }
    for (DWORD i = 0; i < recordCount; ++i) {
        if (records[i]->style != StandardStyle) {
            HWND window = VQAGetPadWnd(records[i]->padId);
            if (window != NULL)
                BaselineRestyle(StandardStyle, window);
        }
        HeapFree(heap, 0, records[i]);
    }
    recordCount = 0;
}

LONG BaselineMenuClick(LONG index, HWND window) {
    if (!BaselineRestyle(index, window))
        return 0;
    // The id is not used; the query is made for its cost, and only after a real change of frame.
    VQAGetPadID(window);
    return 1;
}
