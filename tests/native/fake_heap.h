// The process heap behind the core's HeapCalls: zero-filled blocks from the C
// heap, a count of live ones, and allocations that can be made to fail.
#pragma once

void ResetFakeHeap();
int FakeHeapLiveBlocks();
// The next `count` allocations fail after `grant` more have succeeded.
void FailFakeHeapAllocations(int grant, int count);
