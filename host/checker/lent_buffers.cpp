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

const char* LentBufferBefore(const void* address) {
    const BYTE* at = static_cast<const BYTE*>(address);
    for (int i = 0; i < lentCount; ++i) {
        if (at >= lent[i].guard && at < lent[i].guard + PageBytes)
            return lent[i].what;
    }
    return NULL;
}
