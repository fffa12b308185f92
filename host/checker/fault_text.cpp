#include "fault_text.h"

#include <stdio.h>

#include "host_text.h"

const char* FaultName(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
        return "access violation";
    case EXCEPTION_STACK_OVERFLOW:
        return "stack overflow";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return "integer division by zero";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "illegal instruction";
    case EXCEPTION_PRIV_INSTRUCTION:
        return "privileged instruction";
    case EXCEPTION_BREAKPOINT:
        return "breakpoint";
    case EXCEPTION_DATATYPE_MISALIGNMENT:
        return "misaligned data";
    case EXCEPTION_IN_PAGE_ERROR:
        return "in-page error";
    default:
        return "exception";
    }
}

const char* FaultAccessName(ULONG_PTR kind) {
    if (kind == 1)
        return "writing";
    return kind == 8 ? "executing" : "reading";
}

void DescribeFaultAddress(const void* address, char* text, int size) {
    HMODULE module = NULL;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(address), &module)) {
        lstrcpynA(text, "no module", size);
        return;
    }
    // The wide name, so that a double-byte name is cut between characters.
    WCHAR path[MAX_PATH] = L"";
    GetModuleFileNameW(module, path, MAX_PATH);
    const WCHAR* name = path;
    for (const WCHAR* c = path; *c != L'\0'; ++c) {
        if (*c == L'\\' || *c == L'/')
            name = c + 1;
    }
    char utf8[3 * MAX_PATH];
    const UINT_PTR offset =
        reinterpret_cast<UINT_PTR>(address) - reinterpret_cast<UINT_PTR>(module);
    snprintf(text, size, "%s+0x%lx", WideToUtf8(name, utf8, sizeof utf8),
             static_cast<unsigned long>(offset));
}
