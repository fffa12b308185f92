// Reading, restoring, comparing and naming the thread's floating-point
// control (see float_control.h).
#include "float_control.h"

#include <stdio.h>
#include <string.h>

// MXCSR: bits 0-5 are the exception flags, 6 denormals-are-zero, 7-12 the
// exception masks, 13-14 the rounding mode, 15 flush-to-zero.
constexpr DWORD MxcsrStatusBits = 0x003F;
constexpr DWORD MxcsrDenormalsAreZero = 0x0040;
constexpr DWORD MxcsrMasks = 0x1F80;
constexpr DWORD MxcsrRounding = 0x6000;
constexpr DWORD MxcsrFlushToZero = 0x8000;
// The x87 control word: bits 0-5 the exception masks, 8-9 the precision,
// 10-11 the rounding mode.
constexpr WORD FpuMasks = 0x003F;
constexpr WORD FpuPrecision = 0x0300;
constexpr WORD FpuRounding = 0x0C00;

FloatControl ReadFloatControl() {
    FloatControl control = {};
    asm volatile("fnstcw %0" : "=m"(control.fpuControl));
    asm volatile("stmxcsr %0" : "=m"(control.mxcsr));
    return control;
}

void RestoreFloatControl(const FloatControl& control) {
    asm volatile("fldcw %0" : : "m"(control.fpuControl));
    asm volatile("ldmxcsr %0" : : "m"(control.mxcsr));
}

BOOL SameFpuControl(WORD before, WORD after) {
    return before == after;
}

BOOL SameMxcsrControl(DWORD before, DWORD after) {
    return (before & ~MxcsrStatusBits) == (after & ~MxcsrStatusBits);
}

BOOL SameFloatControl(const FloatControl& before, const FloatControl& after) {
    return SameFpuControl(before.fpuControl, after.fpuControl) &&
           SameMxcsrControl(before.mxcsr, after.mxcsr);
}

static void Append(char* text, int size, const char* part) {
    const int used = static_cast<int>(strlen(text));
    snprintf(text + used, size - used, "%s%s", used > 0 ? ", " : "", part);
}

// " with A, B" for each field of `fields` whose bits differ.
struct ControlField {
    DWORD bits;
    const char* changed; // NULL: a single bit, named on and off
    const char* bit;
};

static void NameFields(DWORD before, DWORD after, const ControlField* fields, int count, char* text,
                       int size) {
    const char* joiner = " with ";
    for (int i = 0; i < count; ++i) {
        const DWORD bits = fields[i].bits;
        if ((before & bits) == (after & bits))
            continue;
        char part[96];
        if (fields[i].changed != NULL)
            snprintf(part, sizeof part, "%s%s", joiner, fields[i].changed);
        else
            snprintf(part, sizeof part, "%s%s turned %s", joiner, fields[i].bit,
                     (after & bits) != 0 ? "on" : "off");
        const int used = static_cast<int>(strlen(text));
        snprintf(text + used, size - used, "%s", part);
        joiner = ", ";
    }
}

void NameFpuControlChange(WORD before, WORD after, char* text, int size) {
    static const ControlField Fields[] = {{FpuRounding, "another rounding mode", NULL},
                                          {FpuPrecision, "another precision", NULL},
                                          {FpuMasks, "other exception masks", NULL}};
    char part[256];
    snprintf(part, sizeof part, "the FPU control word (0x%04x, was 0x%04x)", after, before);
    NameFields(before, after, Fields, 3, part, sizeof part);
    Append(text, size, part);
}

void NameMxcsrChange(DWORD before, DWORD after, char* text, int size) {
    static const ControlField Fields[] = {{MxcsrFlushToZero, NULL, "flush-to-zero"},
                                          {MxcsrDenormalsAreZero, NULL, "denormals-are-zero"},
                                          {MxcsrRounding, "another rounding mode", NULL},
                                          {MxcsrMasks, "other exception masks", NULL}};
    char part[256];
    snprintf(part, sizeof part, "MXCSR (0x%04lx, was 0x%04lx)", static_cast<unsigned long>(after),
             static_cast<unsigned long>(before));
    NameFields(before, after, Fields, 4, part, sizeof part);
    Append(text, size, part);
}

void NameFloatControlChange(const FloatControl& before, const FloatControl& after, char* text,
                            int size) {
    text[0] = '\0';
    if (!SameFpuControl(before.fpuControl, after.fpuControl))
        NameFpuControlChange(before.fpuControl, after.fpuControl, text, size);
    if (!SameMxcsrControl(before.mxcsr, after.mxcsr))
        NameMxcsrChange(before.mxcsr, after.mxcsr, text, size);
}
