// The probe's assembly part: it pushes the arguments itself, so no compiler
// code between the two readings of ESP can hide what the callee did.
#include "stdcall_probe.h"

// ProbeStack(function, arguments, count, out): out[0] EAX, out[1] the ESP
// delta, out[2] EBX, out[3] ESI, out[4] whether EDI still holds ESP from
// before the pushes. Before the call EBX holds a marker and ESI the argument
// pointer; the baseline ESP is also kept in a slot of this frame.
extern "C" void ProbeStack(const void* function, const DWORD* arguments, int count, LONG* out);

constexpr LONG EbxMarker = 0x5EB1C0DE;

asm(".text\n"
    ".globl _ProbeStack\n"
    "_ProbeStack:\n"
    "    pushl %ebp\n"
    "    movl %esp, %ebp\n"
    "    pushl %ebx\n"
    "    pushl %esi\n"
    "    pushl %edi\n"
    "    subl $4, %esp\n"
    "    movl %esp, -16(%ebp)\n"
    "    movl 12(%ebp), %esi\n"
    "    movl 16(%ebp), %ecx\n"
    "    movl $0x5EB1C0DE, %ebx\n"
    "    movl %esp, %edi\n"
    "1:  testl %ecx, %ecx\n"
    "    jz 2f\n"
    "    decl %ecx\n"
    "    pushl (%esi,%ecx,4)\n"
    "    jmp 1b\n"
    "2:  call *8(%ebp)\n"
    "    movl 20(%ebp), %ecx\n"
    "    movl %eax, 0(%ecx)\n"
    "    movl %esp, %eax\n"
    "    subl -16(%ebp), %eax\n"
    "    movl %eax, 4(%ecx)\n"
    "    movl %ebx, 8(%ecx)\n"
    "    movl %esi, 12(%ecx)\n"
    "    xorl %eax, %eax\n"
    "    cmpl -16(%ebp), %edi\n"
    "    sete %al\n"
    "    movl %eax, 16(%ecx)\n"
    "    leal -12(%ebp), %esp\n"
    "    popl %edi\n"
    "    popl %esi\n"
    "    popl %ebx\n"
    "    popl %ebp\n"
    "    ret\n");

StdcallProbe ProbeStdcall(const void* function, const DWORD* arguments, int count) {
    LONG out[5] = {};
    ProbeStack(function, arguments, count, out);
    StdcallProbe probe = {};
    probe.answer = out[0];
    probe.stackDelta = out[1];
    probe.calleeSavedOk = out[2] == EbxMarker &&
                          out[3] == static_cast<LONG>(reinterpret_cast<INT_PTR>(arguments)) &&
                          out[4] == 1;
    return probe;
}
