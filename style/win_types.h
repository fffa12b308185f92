// The Win32 types and constants the core speaks in. On Windows they are the
// real ones; natively the core is built against this small stand-in, so the
// same sources run under the native tests without a Windows header.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <stddef.h>
#include <stdint.h>

typedef int32_t LONG;
typedef int32_t INT;
typedef uint32_t UINT;
typedef uint32_t DWORD;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef int BOOL;
typedef size_t SIZE_T;
typedef void* HANDLE;
typedef void* LPVOID;
typedef struct HWND__* HWND;

struct RECT {
    LONG left, top, right, bottom;
};
struct POINT {
    LONG x, y;
};

#define WINAPI
#define TRUE 1
#define FALSE 0

// The values of winuser.h and winnt.h.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;
#endif
