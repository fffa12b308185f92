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
static const char* settingsPath = settings;
static char* nameBuffer;
static UINT nameSize;
static HANDLE stop;
static HANDLE thread;
static UINT_PTR timer;
static HWND window;
static HWND subclassed;
static WNDPROC padProcedure;
static HANDLE lingering; // SAMPLE_PROCESS_LEFT's, ended when the module goes

static LRESULT CALLBACK SampleProcedure(HWND pad, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(padProcedure, pad, message, wParam, lParam);
}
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

// What a C runtime built for fast math does at load (crtfastmath): flush
// denormal results to zero and read denormal inputs as zero.
static void FlushDenormals() {
    DWORD control = 0;
    asm volatile("stmxcsr %0" : "=m"(control));
    control |= 0x8040;
    asm volatile("ldmxcsr %0" : : "m"(control));
}

// 1/3 in single precision: inexact, so the division sets MXCSR's precision
// flag, a status bit the callee may leave. (The sample is built without SSE
// code of its own, so XMM0 holds nothing of the compiler's.)
static float Third() {
    static const float One = 1.0f;
    static const float Three = 3.0f;
    float third = 0;
    asm volatile("movss %1, %%xmm0\n\tdivss %2, %%xmm0\n\tmovss %%xmm0, %0"
                 : "=m"(third)
                 : "m"(One), "m"(Three));
    return third;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH && SAMPLE_FAULT == SAMPLE_FAST_MATH)
        FlushDenormals();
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
    if (reason == DLL_PROCESS_ATTACH && SAMPLE_FAULT == SAMPLE_STDOUT)
        SetStdHandle(STD_OUTPUT_HANDLE, CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, NULL,
                                                    OPEN_EXISTING, 0, NULL));
    if (reason == DLL_PROCESS_DETACH && lingering != NULL) {
        TerminateProcess(lingering, 0);
        CloseHandle(lingering);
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
        if (SAMPLE_FAULT == SAMPLE_LOAD_QUERY && padCount != NULL)
            padCount();
    }
    return TRUE;
}

// At most size - 2 bytes of text and a NUL; only the low 16 bits of the size count.
static LONG CopyText(const char* text, char* buffer, UINT size) {
    const UINT room = size & 0xFFFF;
    if (room < 2)
        return 1;
    const BOOL overrun = (SAMPLE_FAULT == SAMPLE_OVERRUN && text == Name) ||
                         (SAMPLE_FAULT == SAMPLE_LONG_EXPLANATION && text == Explanation);
    const UINT limit = overrun ? room : room - 2;
    UINT i = 0;
    for (; text[i] != '\0' && i < limit; ++i)
        buffer[i] = text[i];
    buffer[i] = '\0';
    return 1;
}

SAMPLE_EXPORT VQXGetName(char* buffer, UINT size) {
    if (SAMPLE_FAULT == SAMPLE_DIVIDE && Third() == 0)
        return 0;
    nameBuffer = buffer;
    nameSize = size;
    if (SAMPLE_FAULT == SAMPLE_UNDERRUN && buffer != NULL)
        buffer[-1] = 'x';
    return CopyText(Name, buffer, size);
}

SAMPLE_EXPORT VQXGetExplanation(char* buffer, UINT size) {
    return CopyText(Explanation, buffer, size);
}

SAMPLE_EXPORT VQXSetInitFile(const char* path) {
    if (SAMPLE_FAULT == SAMPLE_KEEP_PATH) {
        settingsPath = path;
    } else if (SAMPLE_FAULT == SAMPLE_PATH_READ) {
        for (int i = 0; i < MAX_PATH; ++i)
            settings[i] = static_cast<const volatile char*>(path)[i];
        settings[MAX_PATH - 1] = '\0';
    } else if (SAMPLE_FAULT == SAMPLE_PATH_TAIL) {
        for (int i = 0; path[i] != '\0' && i < MAX_PATH - 1; ++i)
            settings[i] = path[i];
    } else {
        lstrcpynA(settings, path, MAX_PATH);
    }
    if (SAMPLE_FAULT == SAMPLE_PATH_WRITE && path[0] != '\0')
        const_cast<char*>(path)[0] = 'X';
    return 1;
}

static DWORD WINAPI WaitForEnd(LPVOID asked) {
    // SAMPLE_QUERY_THREAD's thread asks the host a query, off the host's thread.
    if (asked != NULL) {
        padCount();
        SetEvent(static_cast<HANDLE>(asked));
    }
    WaitForSingleObject(stop, INFINITE);
    return 0;
}

// What the faulty samples start at Begin and end at End.
static void StartExtras() {
    if (SAMPLE_FAULT == SAMPLE_LATE_TEXT && nameBuffer != NULL)
        CopyText(Name, nameBuffer, nameSize);
    if (SAMPLE_FAULT == SAMPLE_THREAD_UNTIL_END ||
        (SAMPLE_FAULT == SAMPLE_QUERY_THREAD && padCount != NULL)) {
        stop = CreateEventA(NULL, TRUE, FALSE, NULL);
        HANDLE asked =
            SAMPLE_FAULT == SAMPLE_QUERY_THREAD ? CreateEventA(NULL, TRUE, FALSE, NULL) : NULL;
        thread = CreateThread(NULL, 0, WaitForEnd, asked, 0, NULL);
        // Begin returns once the query was asked, so it is asked during Begin.
        if (asked != NULL) {
            WaitForSingleObject(asked, INFINITE);
            CloseHandle(asked);
        }
    }
    if (SAMPLE_FAULT == SAMPLE_TIMER || SAMPLE_FAULT == SAMPLE_TIMER_LEFT)
        timer = SetTimer(NULL, 0, 20, NULL);
    if (SAMPLE_FAULT == SAMPLE_WINDOW_UNTIL_END)
        window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
    if (SAMPLE_FAULT == SAMPLE_SUBCLASS_UNTIL_END && nextPadId != NULL && padWindow != NULL) {
        subclassed = padWindow(nextPadId(0));
        if (subclassed != NULL)
            padProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                subclassed, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SampleProcedure)));
    }
}

// A trace in the registry, taken away again at once: the write is the fault.
static void RememberInRegistry(const char* value) {
    HKEY key = NULL;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\PadCheckSample", 0, NULL, 0, KEY_ALL_ACCESS,
                        NULL, &key, NULL) != ERROR_SUCCESS)
        return;
    RegSetValueExA(key, "Marked", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   lstrlenA(value) + 1);
    RegCloseKey(key);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\PadCheckSample");
}

static void EndExtras() {
    if (thread != NULL) {
        SetEvent(stop);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        CloseHandle(stop);
        thread = NULL;
    }
    if (timer != 0 && SAMPLE_FAULT != SAMPLE_TIMER_LEFT)
        KillTimer(NULL, timer);
    timer = 0;
    if (window != NULL)
        DestroyWindow(window);
    window = NULL;
    if (subclassed != NULL && IsWindow(subclassed))
        SetWindowLongPtrA(subclassed, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(padProcedure));
    subclassed = NULL;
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
        if (SAMPLE_FAULT == SAMPLE_PROCESS_LEFT)
            lingering = info.hProcess;
        else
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

// SAMPLE_MANY_RECORDS also prints 550 times "ア": more than the checker
// keeps of a plug-in's output, cut there inside a character.
static void PrintLongJapanese() {
    static BYTE text[1100];
    for (int i = 0; i < 1100; i += 2) {
        text[i] = 0x83;
        text[i + 1] = 0x41;
    }
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, sizeof text, &written, NULL);
}

SAMPLE_EXPORT VQXBeginPlugin() {
    if (SAMPLE_FAULT == SAMPLE_MANY_RECORDS)
        PrintLongJapanese();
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
    if (SAMPLE_FAULT == SAMPLE_WINE_WORDS)
        WriteWineWords();
    if (SAMPLE_FAULT == SAMPLE_SPAWN || (SAMPLE_FAULT == SAMPLE_PROCESS_LEFT && lingering == NULL))
        StartLingering();
    if (SAMPLE_FAULT == SAMPLE_HANDLES)
        CreateEventA(NULL, FALSE, FALSE, NULL);
    if (SAMPLE_FAULT == SAMPLE_DOT)
        LeaveDottedFile();
    if (SAMPLE_FAULT == SAMPLE_PEEK)
        PeekHandle();
    if (SAMPLE_FAULT == SAMPLE_QUERY_UNCHECKED)
        padCount();
    if (block == NULL)
        block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, 64);
    markedCount = 0;
    StartExtras();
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

// SAMPLE_EXE_INI's file when it has no path: beside the host's executable.
static void WriteBesideHost(const char* value) {
    char path[MAX_PATH];
    const int length = static_cast<int>(GetModuleFileNameA(NULL, path, MAX_PATH - 16));
    int folder = length;
    while (folder > 0 && path[folder - 1] != '\\')
        --folder;
    lstrcpyA(path + folder, "SampleExeIni.ini");
    WritePrivateProfileStringA("Sample", "Marked", value, path);
}

// SAMPLE_INI_FOLDER: the settings file goes, a folder of its name takes its place.
static void SettingsToFolder() {
    DeleteFileA(settingsPath);
    CreateDirectoryA(settingsPath, NULL);
}

// SAMPLE_MOVE: the plug-in's file goes to NAME.vqx.moved while it is loaded.
static void MoveOwnFile() {
    char path[MAX_PATH];
    char moved[MAX_PATH + 8];
    GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    wsprintfA(moved, "%s.moved", path);
    MoveFileA(path, moved);
}

SAMPLE_EXPORT VQXEndPlugin() {
    char value[16];
    wsprintfA(value, "%d", markedCount);
    if (SAMPLE_FAULT == SAMPLE_UNPROTECT && settingsPath[0] != '\0')
        SetFileAttributesA(settingsPath, FILE_ATTRIBUTE_NORMAL);
    if (settingsPath[0] != '\0')
        WritePrivateProfileStringA("Sample", "Marked", value, settingsPath);
    else if (SAMPLE_FAULT == SAMPLE_WININI)
        WritePrivateProfileStringA("Sample", "Marked", value, NULL);
    else if (SAMPLE_FAULT == SAMPLE_EXE_INI)
        WriteBesideHost(value);
    if (SAMPLE_FAULT == SAMPLE_INI_FOLDER && settingsPath[0] != '\0')
        SettingsToFolder();
    if (SAMPLE_FAULT == SAMPLE_MOVE)
        MoveOwnFile();
    if (SAMPLE_FAULT == SAMPLE_FILE)
        WriteLog();
    if (SAMPLE_FAULT == SAMPLE_APPDATA)
        WriteAppDataFile();
    if (SAMPLE_FAULT == SAMPLE_STAMP)
        ChangeStampFile();
    // Work that grows with the square of the pads: each marked pad is given
    // its border again for every other open pad before the border comes off
    // (well within the call limit also on a busy machine).
    for (DWORD round = 0; SAMPLE_FAULT == SAMPLE_SLOW && padCount != NULL && round < padCount() / 2;
         ++round) {
        for (int i = 0; i < markedCount; ++i) {
            SetBorder(marked[i], FALSE);
            SetBorder(marked[i], TRUE);
        }
    }
    for (int i = 0; i < markedCount; ++i) {
        if (SAMPLE_FAULT == SAMPLE_CLOSED_PAD && !IsWindow(marked[i]))
            *static_cast<volatile LONG*>(NULL) = i;
        if (SAMPLE_FAULT != SAMPLE_FRAME && IsWindow(marked[i]) && HasBorder(marked[i]))
            SetBorder(marked[i], FALSE);
        RECT outer;
        if (SAMPLE_FAULT == SAMPLE_TALLER && GetWindowRect(marked[i], &outer))
            SetWindowPos(marked[i], NULL, 0, 0, outer.right - outer.left,
                         outer.bottom - outer.top + 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (SAMPLE_FAULT == SAMPLE_LAYERED && IsWindow(marked[i]))
            SetWindowLongA(marked[i], GWL_EXSTYLE,
                           GetWindowLongA(marked[i], GWL_EXSTYLE) | WS_EX_LAYERED);
    }
    markedCount = 0;
    EndExtras();
    if (SAMPLE_FAULT == SAMPLE_REGISTRY)
        RememberInRegistry(value);
    if (SAMPLE_FAULT != SAMPLE_LEAK && block != NULL)
        HeapFree(GetProcessHeap(), 0, block);
    if (SAMPLE_FAULT == SAMPLE_DOUBLE_FREE && block != NULL)
        HeapFree(GetProcessHeap(), 0, block);
    block = NULL;
    return 1;
}

SAMPLE_EXPORT VQXChangeOptions(HWND owner) {
    if (SAMPLE_FAULT == SAMPLE_CLOSE_ONLY)
        ShowCloseOnlyBox(owner);
    else if (SAMPLE_FAULT == SAMPLE_OWN_OPTIONS || SAMPLE_FAULT == SAMPLE_MODELESS)
        ShowOwnOptionsWindow(owner, SAMPLE_FAULT == SAMPLE_OWN_OPTIONS);
    else
        MessageBoxA(SAMPLE_FAULT == SAMPLE_UNOWNED ? NULL : owner, "No options.", "Sample",
                    MB_OK | MB_ICONINFORMATION);
    if (SAMPLE_FAULT == SAMPLE_FORGET)
        markedCount = 0;
    return 1;
}

// SAMPLE_MANY_RECORDS: record 1 is "A|BC" and 61 times "ア" (0x83 0x41 in
// code page 932), every other one 63 times "ア". Listed in one finding, they
// run past its 600 bytes, and the cut falls inside a character.
constexpr LONG ManyRecords = 7;

static void FillLongRecord(LONG index, BYTE* record) {
    int i = 0;
    if (index == 1) {
        for (const char* c = "A|BC"; *c != '\0'; ++c)
            record[i++] = static_cast<BYTE>(*c);
    }
    while (i + 2 < 128) {
        record[i++] = 0x83;
        record[i++] = 0x41;
    }
    for (; i < 128; ++i)
        record[i] = 0;
}

SAMPLE_EXPORT VQXGetMenu(LONG index, BYTE* record) {
    if (SAMPLE_FAULT == SAMPLE_MANY_RECORDS && index >= 0 && index < ManyRecords) {
        FillLongRecord(index, record);
        return 1;
    }
    if (SAMPLE_FAULT == SAMPLE_RECORD_OVERRUN && index < 0) {
        // A record of 129 bytes: the last one falls past the host's 128.
        for (int i = 0; i <= 128; ++i)
            record[i] = 0;
        return 0;
    }
    if (index < 0 || (index >= CaptionCount && SAMPLE_FAULT != SAMPLE_ENDLESS))
        return 0;
    const char* caption = index < CaptionCount ? Captions[index] : "More";
    // One byte past the record, as a copy of a fixed 129 bytes would read it.
    if (SAMPLE_FAULT == SAMPLE_MENU_READ && *static_cast<volatile BYTE*>(record + 128) == 1)
        return 0;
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
    if (SAMPLE_FAULT == SAMPLE_CAPTION_PICK && index == 0)
        return 1;
    if (SAMPLE_FAULT == SAMPLE_GONE_WINDOW && !IsWindow(window))
        *static_cast<volatile LONG*>(NULL) = index;
    MSG message;
    while (SAMPLE_FAULT == SAMPLE_PUMP && PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (SAMPLE_FAULT == SAMPLE_RECURSION)
        return RecurseWithoutEnd(index);
    const BOOL mark = index == 2;
    if ((index != 1 && index != 2) || !IsWindow(window) || HasBorder(window) == mark)
        return 0;
    SetBorder(window, mark);
    char title[128] = "~";
    if (SAMPLE_FAULT == SAMPLE_TITLE && mark) {
        GetWindowTextA(window, title + 1, sizeof title - 1);
        SetWindowTextA(window, title);
    }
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
    if (SAMPLE_FAULT == SAMPLE_CHECK_ANY && (index <= 0 || index > 2))
        return 1;
    // The marks describe the first pad in the host's order.
    if (index != 2 || nextPadId == NULL || padWindow == NULL)
        return 0;
    HWND first = padWindow(nextPadId(0));
    if (SAMPLE_FAULT == SAMPLE_NO_PADS && first == NULL)
        *static_cast<volatile LONG*>(NULL) = index;
    return first != NULL && IsMarked(first) && HasBorder(first) ? 1 : 0;
}
