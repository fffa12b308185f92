// The thread's floating-point control: the x87 control word and the control
// bits of MXCSR, which the Win32 API convention has a callee give back as it
// found them. The status bits (the exception flags a division sets) are the
// callee's to leave, so they are never compared.
#pragma once

#include <windows.h>

struct FloatControl {
    WORD fpuControl; // the x87 control word (FNSTCW)
    DWORD mxcsr;     // all of MXCSR, status bits too, as read
};

FloatControl ReadFloatControl();
void RestoreFloatControl(const FloatControl& control);
// Whether the x87 control words, and MXCSR without its status bits 0-5, agree.
BOOL SameFpuControl(WORD before, WORD after);
BOOL SameMxcsrControl(DWORD before, DWORD after);
BOOL SameFloatControl(const FloatControl& before, const FloatControl& after);
// What changed, in words: "the FPU control word (0x0e7f, was 0x027f) with
// another rounding mode", "MXCSR (0x9fc0, was 0x1f80) with flush-to-zero
// turned on, denormals-are-zero turned on"; parts joined with ", ".
void NameFpuControlChange(WORD before, WORD after, char* text, int size);
void NameMxcsrChange(DWORD before, DWORD after, char* text, int size);
void NameFloatControlChange(const FloatControl& before, const FloatControl& after, char* text,
                            int size);
