// Calls a function with a given list of 32-bit arguments and measures the
// stack: a callee that follows the Win32 API convention removes exactly its
// arguments, so the stack pointer after the call equals the one before the
// arguments were pushed.
#pragma once

#include <windows.h>

struct StdcallProbe {
    LONG answer;        // EAX after the call
    LONG stackDelta;    // ESP after the call minus ESP before the pushes, in bytes
    BOOL calleeSavedOk; // EBX, ESI and EDI came back unchanged
};

StdcallProbe ProbeStdcall(const void* function, const DWORD* arguments, int count);
