// A small plug-in of the pad interface that the checker must pass, built
// again with one fault each (SAMPLE_FAULT) that the checker must find. It
// adds a thin border to a pad on "Mark" and takes it off on "Unmark" and at
// the end; "Mark" comes last, so a host that picks every item in turn leaves
// marked pads for the end to give back. Like a real plug-in it runs without the C runtime.
#include <windows.h>

#include "sample_faults.h"

#define SAMPLE_EXPORT extern "C" LONG WINAPI

extern "C" IMAGE_DOS_HEADER __ImageBase;

typedef LONG(WINAPI* PadIdQuery)(LONG);
typedef HWND(WINAPI* PadWindowQuery)(LONG);
typedef DWORD(WINAPI* PadCountQuery)();

static PadIdQuery nextPadId;
static PadWindowQuery padWindow;
static PadCountQuery padCount;
static char settings[MAX_PATH];
HINSTANCE sampleInstance;
static void* block;
static HWND marked[64];
static int markedCount;

static const char Name[] = "Sample Plugin";
// Ends in "サンプル" (sample) in code page 932.
static const char Explanation[] =
    "A plug-in for the checker's tests.\r\n\x83\x54\x83\x93\x83\x76\x83\x8b";
static const char* const Captions[] = {SAMPLE_FAULT == SAMPLE_ESCAPE ? "Sample\x1b[2J" : "Sample",
                                       "Unmark", "Mark"};
constexpr LONG CaptionCount = 3;

#if SAMPLE_FAULT == SAMPLE_IMPORT
extern "C" __declspec(dllimport) LONG WINAPI FwAbsentAnswer();
#else
static LONG FwAbsentAnswer() {
    return 1;
}
#endif

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH && SAMPLE_FAULT == SAMPLE_REFUSE)
        return FALSE;
    if (reason == DLL_PROCESS_ATTACH && SAMPLE_FAULT == SAMPLE_ATTACH)
        *static_cast<volatile LONG*>(NULL) = 1;
    if (reason == DLL_PROCESS_ATTACH && SAMPLE_FAULT == SAMPLE_CHDIR) {
        char folder[MAX_PATH];
        GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), folder, MAX_PATH);
        for (int i = lstrlenA(folder); i > 0 && folder[i] != '\\'; --i)
            folder[i] = '\0';
        SetCurrentDirectoryA(folder);
    }
    if (reason == DLL_PROCESS_ATTACH) {
        sampleInstance = instance;
        HMODULE host = GetModuleHandleA(NULL);
        nextPadId = reinterpret_cast<PadIdQuery>(
            reinterpret_cast<void*>(GetProcAddress(host, "VQAGetNextPadID")));
        padWindow = reinterpret_cast<PadWindowQuery>(
            reinterpret_cast<void*>(GetProcAddress(host, "VQAGetPadWnd")));
        padCount = reinterpret_cast<PadCountQuery>(
            reinterpret_cast<void*>(GetProcAddress(host, "VQAGetPadCount")));
    }
    return TRUE;
}

// At most size - 2 bytes of text and a NUL; only the low 16 bits of the size count.
static LONG CopyText(const char* text, char* buffer, UINT size) {
    const UINT room = size & 0xFFFF;
    if (room < 2)
        return 1;
    const UINT limit = SAMPLE_FAULT == SAMPLE_OVERRUN && text == Name ? room : room - 2;
    UINT i = 0;
    for (; text[i] != '\0' && i < limit; ++i)
        buffer[i] = text[i];
    buffer[i] = '\0';
    return 1;
}

SAMPLE_EXPORT VQXGetName(char* buffer, UINT size) {
    return CopyText(Name, buffer, size);
}

SAMPLE_EXPORT VQXGetExplanation(char* buffer, UINT size) {
    return CopyText(Explanation, buffer, size);
}

SAMPLE_EXPORT VQXSetInitFile(const char* path) {
    lstrcpynA(settings, path, MAX_PATH);
    return 1;
}

// What SAMPLE_SPAWN starts, through rundll32: a process that never ends.
extern "C" void CALLBACK Linger(HWND, HINSTANCE, LPSTR, int) {
    Sleep(INFINITE);
}

static void StartLingering() {
    char path[MAX_PATH];
    GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    char command[2 * MAX_PATH];
    wsprintfA(command, "rundll32.exe \"%s\",Linger", path);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &info)) {
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
}

// A file whose name ends in a dot, which only a \\?\ path can make or remove.
static void LeaveDottedFile() {
    WCHAR path[MAX_PATH] = L"\\\\?\\";
    GetCurrentDirectoryW(MAX_PATH - 16, path + 4);
    lstrcatW(path, L"\\left.");
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

static BOOL peeked; // the handle the test named reached this process

static void PeekHandle() {
    char value[16] = "";
    GetEnvironmentVariableA("FW_PEEK_HANDLE", value, sizeof value);
    UINT_PTR handle = 0;
    for (const char* c = value; *c >= '0' && *c <= '9'; ++c)
        handle = handle * 10 + static_cast<UINT_PTR>(*c - '0');
    DWORD flags = 0;
    peeked = handle != 0 && GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags);
}

SAMPLE_EXPORT VQXBeginPlugin() {
    if (SAMPLE_FAULT == SAMPLE_HANG) {
        for (;;)
            Sleep(100);
    }
    if (SAMPLE_FAULT == SAMPLE_SLOW_BEGIN)
        Sleep(1800);
    LeaveInProcess();
    if (SAMPLE_FAULT == SAMPLE_WORDS) {
        // The words of the checker's own channel, on the plug-in's output.
        static const char Words[] = "back\nend\n";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), Words, sizeof Words - 1, &written, NULL);
        ExitProcess(0);
    }
    if (SAMPLE_FAULT == SAMPLE_SPAWN)
        StartLingering();
    if (SAMPLE_FAULT == SAMPLE_HANDLES)
        CreateEventA(NULL, FALSE, FALSE, NULL);
    if (SAMPLE_FAULT == SAMPLE_DOT)
        LeaveDottedFile();
    if (SAMPLE_FAULT == SAMPLE_PEEK)
        PeekHandle();
    if (block == NULL)
        block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, 64);
    markedCount = 0;
    return FwAbsentAnswer();
}

static BOOL HasBorder(HWND window) {
    return (GetWindowLongA(window, GWL_STYLE) & WS_BORDER) != 0;
}

static void SetBorder(HWND window, BOOL on) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    SetWindowLongA(window, GWL_STYLE, on ? style | WS_BORDER : style & ~WS_BORDER);
    SetWindowPos(window, NULL, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SAMPLE_EXPORT VQXEndPlugin() {
    char value[16];
    wsprintfA(value, "%d", markedCount);
    if (settings[0] != '\0')
        WritePrivateProfileStringA("Sample", "Marked", value, settings);
    else if (SAMPLE_FAULT == SAMPLE_WININI)
        WritePrivateProfileStringA("Sample", "Marked", value, NULL);
    if (SAMPLE_FAULT == SAMPLE_FILE)
        WriteLog();
    if (SAMPLE_FAULT == SAMPLE_SLOW && padCount != NULL)
        Sleep(4 * padCount());
    for (int i = 0; i < markedCount; ++i) {
        if (SAMPLE_FAULT != SAMPLE_FRAME && IsWindow(marked[i]) && HasBorder(marked[i]))
            SetBorder(marked[i], FALSE);
    }
    markedCount = 0;
    if (SAMPLE_FAULT != SAMPLE_LEAK && block != NULL)
        HeapFree(GetProcessHeap(), 0, block);
    block = NULL;
    return 1;
}

SAMPLE_EXPORT VQXChangeOptions(HWND owner) {
    if (SAMPLE_FAULT == SAMPLE_CLOSE_ONLY)
        ShowCloseOnlyBox(owner);
    else
        MessageBoxA(owner, "No options.", "Sample", MB_OK | MB_ICONINFORMATION);
    return 1;
}

SAMPLE_EXPORT VQXGetMenu(LONG index, BYTE* record) {
    if (index < 0 || (index >= CaptionCount && SAMPLE_FAULT != SAMPLE_ENDLESS))
        return 0;
    const char* caption = index < CaptionCount ? Captions[index] : "More";
    int i = 0;
    for (; caption[i] != '\0'; ++i)
        record[i] = static_cast<BYTE>(caption[i]);
    for (; i < 128; ++i)
        record[i] = 0;
    return 1;
}

static BOOL IsMarked(HWND window) {
    for (int i = 0; i < markedCount; ++i) {
        if (marked[i] == window)
            return TRUE;
    }
    return FALSE;
}

SAMPLE_EXPORT VQXMenuClick(LONG index, HWND window) {
    if (SAMPLE_FAULT == SAMPLE_CRASH)
        *static_cast<volatile LONG*>(NULL) = index;
    if (SAMPLE_FAULT == SAMPLE_EXIT)
        ExitProcess(7);
    if (SAMPLE_FAULT == SAMPLE_RECURSION)
        return RecurseWithoutEnd(index);
    const BOOL mark = index == 2;
    if ((index != 1 && index != 2) || !IsWindow(window) || HasBorder(window) == mark)
        return 0;
    SetBorder(window, mark);
    if (SAMPLE_FAULT == SAMPLE_SUBCLASS && mark)
        Subclass(window);
    if (mark && !IsMarked(window) && markedCount < 64)
        marked[markedCount++] = window;
    return 1;
}

#if SAMPLE_FAULT == SAMPLE_CDECL
extern "C" LONG __cdecl VQXMenuCheck(LONG index) {
#elif SAMPLE_BREAKS_STATE
// VQXMenuCheck itself is in sample_faults.cpp: this, and the state broken on the way back.
SAMPLE_EXPORT SampleMenuCheck(LONG index) {
#else
SAMPLE_EXPORT VQXMenuCheck(LONG index) {
#endif
    if (peeked)
        return 2;
    // The marks describe the first pad in the host's order.
    if (index != 2 || nextPadId == NULL || padWindow == NULL)
        return 0;
    HWND first = padWindow(nextPadId(0));
    return first != NULL && IsMarked(first) && HasBorder(first) ? 1 : 0;
}
