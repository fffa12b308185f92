// Calls a function with a given list of 32-bit arguments and measures what
// the Win32 API convention promises the caller: the callee removes exactly
// its arguments (ESP after the call equals ESP before the pushes), keeps
// EBX, ESI, EDI and EBP, returns with the direction flag clear, the x87
// register stack empty, the FPU control word, the control bits of MXCSR (not
// its exception flags) and the exception handler chain (fs:[0]) as it found
// them. Whatever the callee left, the
// probe puts the caller's state back before any compiled code runs, so a
// broken callee is measured rather than fatal to the caller.
#pragma once

#include <windows.h>

enum ProbeFault {
    ProbeEbx = 1 << 0,
    ProbeEsi = 1 << 1,
    ProbeEdi = 1 << 2,
    ProbeEbp = 1 << 3,
    ProbeDirectionFlag = 1 << 4,
    ProbeFpuControl = 1 << 5,
    ProbeMxcsr = 1 << 6,
    ProbeFpuStack = 1 << 7,
    ProbeHandlerChain = 1 << 8,
};
constexpr unsigned ProbeCalleeSaved = ProbeEbx | ProbeEsi | ProbeEdi | ProbeEbp;

struct StdcallProbe {
    LONG answer;        // EAX after the call
    LONG stackDelta;    // ESP after the call minus ESP before the pushes, in bytes
    BOOL calleeSavedOk; // EBX, ESI, EDI and EBP came back unchanged
    unsigned faults;    // ProbeFault bits of what the callee left changed
    WORD fpuControlBefore, fpuControlAfter;
    DWORD mxcsrBefore, mxcsrAfter;
};

// One call at a time: the probe keeps the caller's state in one static frame.
StdcallProbe ProbeStdcall(const void* function, const DWORD* arguments, int count);

// The faults in words, "EBP, the direction flag (set)", in the order of the bits.
void NameProbeFaults(const StdcallProbe& probe, char* text, int size);
