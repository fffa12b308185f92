// Lent buffers at a page's end: two pages reserved for each, the second made
// no-access, and the buffer placed against it.
#include "lent_buffers.h"

constexpr int PageBytes = 0x1000;
constexpr int MaxLent = 8;

static struct {
    const BYTE* guard;
    const char* what;
} lent[MaxLent];
static int lentCount;

BYTE* LendAtPageEnd(int size, const char* what) {
    BYTE* pages = static_cast<BYTE*>(
        VirtualAlloc(NULL, 2 * PageBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (pages == NULL)
        return NULL;
    DWORD protection = 0;
    VirtualProtect(pages + PageBytes, PageBytes, PAGE_NOACCESS, &protection);
    if (lentCount < MaxLent)
        lent[lentCount++] = {pages + PageBytes, what};
    return pages + PageBytes - size;
}

BYTE* LentMenuRecord() {
    static BYTE* record;
    if (record == NULL)
        record = LendAtPageEnd(128, "the 128-byte menu record");
    return record;
}

static char* settingsRoom; // MAX_PATH bytes ending at a no-access page
static char* settingsPath;

char* LendSettingsPath(const char* path) {
    if (settingsRoom == NULL)
        settingsRoom = reinterpret_cast<char*>(LendAtPageEnd(MAX_PATH, "the settings path"));
    const int length = lstrlenA(path) < MAX_PATH - 1 ? lstrlenA(path) : MAX_PATH - 1;
    settingsPath = settingsRoom + MAX_PATH - 1 - length;
    lstrcpynA(settingsPath, path, length + 1);
    return settingsPath;
}

char* LentSettingsPath() {
    return settingsPath;
}

const char* LentBufferBefore(const void* address) {
    const BYTE* at = static_cast<const BYTE*>(address);
    for (int i = 0; i < lentCount; ++i) {
        if (at >= lent[i].guard && at < lent[i].guard + PageBytes)
            return lent[i].what;
    }
    return NULL;
}
