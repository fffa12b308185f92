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
typedef struct HMENU__* HMENU;
typedef struct HMONITOR__* HMONITOR;

struct RECT {
    LONG left, top, right, bottom;
};
struct POINT {
    LONG x, y;
};
struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

#define WINAPI
#define TRUE 1
#define FALSE 0

// The values of winuser.h and winnt.h.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr UINT SW_HIDE = 0;
constexpr UINT SW_SHOWMINIMIZED = 2;
constexpr UINT SW_SHOWMAXIMIZED = 3;
constexpr UINT SW_SHOWMINNOACTIVE = 7;
constexpr UINT SW_SHOW = 5;
constexpr UINT SW_SHOWNORMAL = 1;
constexpr UINT SW_SHOWNOACTIVATE = 4;
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;
#endif
