// The fake process heap.
#include "fake_heap.h"

#include "system_calls.h"

#include <stdlib.h>

namespace {

int liveBlocks;
int grantBeforeFailing = -1;
int failuresLeft;
char heapMarker;

HANDLE WINAPI ProcessHeap() {
    return &heapMarker;
}

LPVOID WINAPI Allocate(HANDLE heap, DWORD flags, SIZE_T size) {
    if (heap != &heapMarker || flags != HEAP_ZERO_MEMORY)
        abort(); // the core only ever asks for zero-filled blocks of its heap
    if (grantBeforeFailing == 0 && failuresLeft > 0) {
        --failuresLeft;
        return nullptr;
    }
    if (grantBeforeFailing > 0)
        --grantBeforeFailing;
    ++liveBlocks;
    return calloc(1, size);
}

BOOL WINAPI Release(HANDLE heap, DWORD flags, LPVOID memory) {
    if (heap != &heapMarker || flags != 0)
        abort(); // blocks go back to the heap they came from, with no flags
    if (memory != nullptr)
        --liveBlocks;
    free(memory);
    return TRUE;
}

} // namespace

const HeapCalls heapCalls = {ProcessHeap, Allocate, Release};

void ResetFakeHeap() {
    grantBeforeFailing = -1;
    failuresLeft = 0;
}

int FakeHeapLiveBlocks() {
    return liveBlocks;
}

void FailFakeHeapAllocations(int grant, int count) {
    grantBeforeFailing = grant;
    failuresLeft = count;
}
