// Words for a fault, shared by every crash report (the checker's child and
// the test runner's guard), so both describe a crash the same way.
#pragma once

#include <windows.h>

// "access violation", "stack overflow", ...; "exception" for any other code.
const char* FaultName(DWORD code);

// "reading", "writing" or "executing" for the first piece of an access
// violation's information.
const char* FaultAccessName(ULONG_PTR kind);

// "Name.vqx+0x1234", or "no module" for an address outside every image.
void DescribeFaultAddress(const void* address, char* text, int size);
