// The probe's assembly part: it pushes the arguments itself, so no compiler
// code between the two readings of ESP can hide what the callee did, and it
// keeps everything it needs after the call in static slots, since neither
// ESP nor EBP can be trusted then.
#include "stdcall_probe.h"

#include "float_control.h"

#include <stdio.h>
#include <string.h>

// The slots the assembly reads and writes, by index (4 bytes each).
enum ProbeSlot {
    SlotAnswer,
    SlotEspAfter,
    SlotEbxAfter,
    SlotEsiAfter,
    SlotEdiAfter,
    SlotEbpAfter,
    SlotFlagsAfter,
    SlotFpuControlAfter,
    SlotMxcsrAfter,
    SlotFpuTagsAfter,
    SlotChainAfter,
    SlotEspBefore,
    SlotEbpBefore,
    SlotChainBefore,
    SlotFpuControlBefore,
    SlotMxcsrBefore,
    SlotFpuEnvironment, // 7 slots: the 28-byte FNSTENV image
    SlotCount = SlotFpuEnvironment + 7
};

extern "C" {
DWORD probeSlots[SlotCount];
// ProbeStack(function, arguments, count): the call, with the markers below in
// the callee-saved registers and DF clear; the caller's state comes back from
// the slots (fninit empties the x87 stack the callee may have left).
void ProbeStack(const void* function, const DWORD* arguments, int count);
}

constexpr DWORD EbxMarker = 0x5EB1C0DE;
constexpr DWORD EsiMarker = 0x5E51C0DE;
constexpr DWORD EdiMarker = 0x5ED1C0DE;
constexpr DWORD EbpMarker = 0x5EB9C0DE;
constexpr DWORD DirectionFlag = 0x400;

// The assembly names the slots by number.
static_assert(SlotEspBefore == 11 && SlotEbpBefore == 12 && SlotChainBefore == 13 &&
                  SlotFpuControlBefore == 14 && SlotMxcsrBefore == 15 && SlotFpuEnvironment == 16,
              "slot numbers in the assembly");
static_assert(SlotFlagsAfter == 6 && SlotChainAfter == 10, "slot numbers in the assembly");
// Slot n is at _probeSlots+4n; the tag word (slot 18) is the third field of the
// FNSTENV image at slot 16.
asm(".text\n"
    ".globl _ProbeStack\n"
    "_ProbeStack:\n"
    "    pushl %ebp\n"
    "    movl %esp, %ebp\n"
    "    pushl %ebx\n"
    "    pushl %esi\n"
    "    pushl %edi\n"
    "    movl %esp, _probeSlots+44\n"
    "    movl %ebp, _probeSlots+48\n"
    "    movl %fs:0, %eax\n"
    "    movl %eax, _probeSlots+52\n"
    "    fnstcw _probeSlots+56\n"
    "    stmxcsr _probeSlots+60\n"
    "    movl 12(%ebp), %esi\n"
    "    movl 16(%ebp), %ecx\n"
    "    movl 8(%ebp), %eax\n"
    "1:  testl %ecx, %ecx\n"
    "    jz 2f\n"
    "    decl %ecx\n"
    "    pushl (%esi,%ecx,4)\n"
    "    jmp 1b\n"
    "2:  movl $0x5EB1C0DE, %ebx\n"
    "    movl $0x5E51C0DE, %esi\n"
    "    movl $0x5ED1C0DE, %edi\n"
    "    movl $0x5EB9C0DE, %ebp\n"
    "    cld\n"
    "    call *%eax\n"
    "    movl %eax, _probeSlots+0\n"
    "    movl %esp, _probeSlots+4\n"
    "    movl %ebx, _probeSlots+8\n"
    "    movl %esi, _probeSlots+12\n"
    "    movl %edi, _probeSlots+16\n"
    "    movl %ebp, _probeSlots+20\n"
    "    movl _probeSlots+44, %esp\n"
    "    movl _probeSlots+48, %ebp\n"
    "    pushfl\n"
    "    popl _probeSlots+24\n"
    "    cld\n"
    "    fnstcw _probeSlots+28\n"
    "    stmxcsr _probeSlots+32\n"
    "    fnstenv _probeSlots+64\n"
    "    movl _probeSlots+72, %eax\n"
    "    movl %eax, _probeSlots+36\n"
    "    fninit\n"
    "    fldcw _probeSlots+56\n"
    "    ldmxcsr _probeSlots+60\n"
    "    movl %fs:0, %eax\n"
    "    movl %eax, _probeSlots+40\n"
    "    movl _probeSlots+52, %eax\n"
    "    movl %eax, %fs:0\n"
    "    popl %edi\n"
    "    popl %esi\n"
    "    popl %ebx\n"
    "    popl %ebp\n"
    "    ret\n");

static unsigned ProbeFaults() {
    const DWORD* s = probeSlots;
    unsigned faults = 0;
    faults |= s[SlotEbxAfter] != EbxMarker ? ProbeEbx : 0;
    faults |= s[SlotEsiAfter] != EsiMarker ? ProbeEsi : 0;
    faults |= s[SlotEdiAfter] != EdiMarker ? ProbeEdi : 0;
    faults |= s[SlotEbpAfter] != EbpMarker ? ProbeEbp : 0;
    faults |= (s[SlotFlagsAfter] & DirectionFlag) != 0 ? ProbeDirectionFlag : 0;
    faults |= !SameFpuControl(static_cast<WORD>(s[SlotFpuControlBefore]),
                              static_cast<WORD>(s[SlotFpuControlAfter]))
                  ? ProbeFpuControl
                  : 0;
    // The exception flags a callee's arithmetic sets are its to leave.
    faults |= !SameMxcsrControl(s[SlotMxcsrBefore], s[SlotMxcsrAfter]) ? ProbeMxcsr : 0;
    // All eight registers tagged empty (11 each).
    faults |= (s[SlotFpuTagsAfter] & 0xFFFF) != 0xFFFF ? ProbeFpuStack : 0;
    faults |= s[SlotChainAfter] != s[SlotChainBefore] ? ProbeHandlerChain : 0;
    return faults;
}

StdcallProbe ProbeStdcall(const void* function, const DWORD* arguments, int count) {
    ProbeStack(function, arguments, count);
    const DWORD* s = probeSlots;
    StdcallProbe probe = {};
    probe.answer = static_cast<LONG>(s[SlotAnswer]);
    probe.stackDelta = static_cast<LONG>(s[SlotEspAfter] - s[SlotEspBefore]);
    probe.faults = ProbeFaults();
    probe.calleeSavedOk = (probe.faults & ProbeCalleeSaved) == 0;
    probe.fpuControlBefore = static_cast<WORD>(s[SlotFpuControlBefore]);
    probe.fpuControlAfter = static_cast<WORD>(s[SlotFpuControlAfter]);
    probe.mxcsrBefore = s[SlotMxcsrBefore];
    probe.mxcsrAfter = s[SlotMxcsrAfter];
    return probe;
}

static void Append(char* text, int size, const char* part) {
    const int used = static_cast<int>(strlen(text));
    snprintf(text + used, size - used, "%s%s", used > 0 ? ", " : "", part);
}

void NameProbeFaults(const StdcallProbe& probe, char* text, int size) {
    text[0] = '\0';
    static const struct {
        unsigned bit;
        const char* words;
    } Registers[] = {{ProbeEbx, "EBX"},
                     {ProbeEsi, "ESI"},
                     {ProbeEdi, "EDI"},
                     {ProbeEbp, "EBP"},
                     {ProbeDirectionFlag, "the direction flag (left set)"},
                     {ProbeFpuStack, "the x87 register stack (left values on it)"},
                     {ProbeHandlerChain, "the exception handler chain at fs:[0]"}};
    for (const auto& r : Registers) {
        if ((probe.faults & r.bit) != 0)
            Append(text, size, r.words);
    }
    if ((probe.faults & ProbeFpuControl) != 0)
        NameFpuControlChange(probe.fpuControlBefore, probe.fpuControlAfter, text, size);
    if ((probe.faults & ProbeMxcsr) != 0)
        NameMxcsrChange(probe.mxcsrBefore, probe.mxcsrAfter, text, size);
}
