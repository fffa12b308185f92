// The style registry: one record per pad, in the order the records were
// added. A tail pointer keeps appending constant-time, so reading a settings
// file with thousands of entries does not walk the list once per entry.
#include "frame_style.h"

#include "system_calls.h"

HANDLE processHeap;
PadStyleRecord* padStyleList;
static PadStyleRecord* padStyleTail;

PadStyleRecord* FindPadStyle(LONG padId) {
    for (PadStyleRecord* record = padStyleList; record != NULL; record = record->next) {
        if (record->padId == padId)
            return record;
    }
    return NULL;
}

PadStyleRecord* AppendPadStyle(LONG padId, FrameStyle style) {
    if (processHeap == NULL)
        return NULL;
    PadStyleRecord* record = static_cast<PadStyleRecord*>(
        heapCalls.allocate(processHeap, HEAP_ZERO_MEMORY, sizeof(PadStyleRecord)));
    if (record == NULL)
        return NULL;
    if (padStyleList == NULL) {
        padStyleList = record;
    } else {
        record->previous = padStyleTail;
        padStyleTail->next = record;
    }
    padStyleTail = record;
    record->padId = padId;
    record->style = style;
    return record;
}

PadStyleRecord* TakeFirstPadStyle() {
    PadStyleRecord* head = padStyleList;
    if (head == NULL)
        return NULL;
    padStyleList = head->next;
    if (padStyleList == NULL)
        padStyleTail = NULL;
    return head;
}

void FreePadStyle(PadStyleRecord* record) {
    heapCalls.release(processHeap, 0, record);
}
