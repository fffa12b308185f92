#include "sample_faults.h"

// ---- the Close-only options box ---------------------------------------------------

static WORD* PutDword(WORD* at, DWORD value) {
    at[0] = LOWORD(value);
    at[1] = HIWORD(value);
    return at + 2;
}

static WORD* PutText(WORD* at, const char* text) {
    do
        *at++ = static_cast<BYTE>(*text);
    while (*text++ != '\0');
    return at;
}

// An in-memory DLGTEMPLATE: the box, then one push button "Close" (IDCANCEL).
static void BuildCloseOnly(WORD* start) {
    WORD* at = PutDword(start, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    at = PutDword(at, 0);
    const WORD box[] = {1, 0, 0, 120, 50, 0, 0}; // one item, x y cx cy, no menu, no class
    for (WORD w : box)
        *at++ = w;
    at = PutText(at, "Sample");
    if (((at - start) & 1) != 0)
        *at++ = 0; // items start on a DWORD
    at = PutDword(at, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    at = PutDword(at, 0);
    const WORD item[] = {35, 20, 50, 14, IDCANCEL, 0xFFFF, 0x0080}; // the button class
    for (WORD w : item)
        *at++ = w;
    at = PutText(at, "Close");
    *at = 0; // no creation data
}

static INT_PTR CALLBACK CloseOnlyProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

void ShowCloseOnlyBox(HWND owner) {
    alignas(4) static WORD dialog[64];
    BuildCloseOnly(dialog);
    DialogBoxIndirectParamA(sampleInstance, reinterpret_cast<DLGTEMPLATE*>(dialog), owner,
                            CloseOnlyProc, 0);
}

// ---- an options window that is no dialog box ------------------------------------

static LRESULT CALLBACK OwnOptionsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void ShowOwnOptionsWindow(HWND owner, BOOL modal) {
    WNDCLASSA type = {};
    type.lpfnWndProc = OwnOptionsProc;
    type.hInstance = sampleInstance;
    type.lpszClassName = "SampleOptions";
    RegisterClassA(&type);
    HWND window =
        CreateWindowExA(0, "SampleOptions", "Sample options", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        100, 100, 200, 100, owner, NULL, sampleInstance, NULL);
    if (window == NULL) {
        UnregisterClassA("SampleOptions", sampleInstance);
        return;
    }
    // Modal as a dialog box is: the owner takes no input from before the
    // window shows until it closes.
    if (modal)
        EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (modal)
        EnableWindow(owner, TRUE);
    UnregisterClassA("SampleOptions", sampleInstance);
}

// ---- a file changed behind its size and time --------------------------------------

void ChangeStampFile() {
    char path[MAX_PATH];
    GetTempPathA(MAX_PATH, path);
    lstrcatA(path, "SampleStamp.txt");
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return;
    FILETIME written;
    GetFileTime(file, NULL, NULL, &written);
    BYTE bytes[64];
    DWORD got = 0;
    if (ReadFile(file, bytes, sizeof bytes, &got, NULL) && got == sizeof bytes) {
        ++bytes[40];
        SetFilePointer(file, 40, NULL, FILE_BEGIN);
        DWORD put = 0;
        WriteFile(file, bytes + 40, 1, &put, NULL);
        SetFileTime(file, NULL, NULL, &written);
    }
    CloseHandle(file);
}

// ---- endless recursion and a subclassed pad --------------------------------------

// Never changed; read through volatile, so the compiler keeps the recursion.
static volatile LONG recursionEnd = -1;

LONG RecurseWithoutEnd(LONG depth) {
    if (depth == recursionEnd)
        return 0;
    volatile char frame[512];
    frame[depth & 511] = static_cast<char>(depth);
    return RecurseWithoutEnd(depth + 1) + frame[(depth * 7) & 511];
}

static WNDPROC padProcedure;

static LRESULT CALLBACK SampleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(padProcedure, window, message, wParam, lParam);
}

void Subclass(HWND window) {
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) == SampleProcedure)
        return;
    padProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SampleProcedure)));
}

// ---- what Begin leaves in the process -----------------------------------------------

static DWORD WINAPI WaitForever(LPVOID started) {
    SetEvent(static_cast<HANDLE>(started));
    Sleep(INFINITE);
    return 0;
}

// A helper thread that Begin waits for until it runs (and so sits in Sleep
// when the module goes, not at its first instruction).
static void StartThread() {
    HANDLE started = CreateEventA(NULL, TRUE, FALSE, NULL);
    CloseHandle(CreateThread(NULL, 0, WaitForever, started, 0, NULL));
    WaitForSingleObject(started, INFINITE);
    CloseHandle(started);
}

static LRESULT CALLBACK HiddenProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// The host's own executable, suspended, so it does nothing until it is ended;
// the one started at the last Begin (its ID kept in the environment, which
// outlives the module) is ended first.
static void StartChild() {
    char last[16] = "";
    if (GetEnvironmentVariableA("SAMPLE_CHILD", last, sizeof last) > 0) {
        DWORD id = 0;
        for (const char* c = last; *c >= '0' && *c <= '9'; ++c)
            id = id * 10 + static_cast<DWORD>(*c - '0');
        HANDLE old = OpenProcess(PROCESS_TERMINATE, FALSE, id);
        if (old != NULL) {
            TerminateProcess(old, 0);
            CloseHandle(old);
        }
    }
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    char command[MAX_PATH + 16];
    wsprintfA(command, "\"%s\" --version", exe);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (CreateProcessA(NULL, command, NULL, NULL, FALSE, CREATE_SUSPENDED, NULL, NULL, &startup,
                       &info)) {
        wsprintfA(last, "%lu", info.dwProcessId);
        SetEnvironmentVariableA("SAMPLE_CHILD", last);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
}

// The C runtime the host shares, changed through its own functions.
static void ChangeRuntimeLocale() {
    HMODULE runtime = LoadLibraryA("msvcrt.dll");
    typedef char*(__cdecl * SetLocale)(int, const char*);
    typedef int(__cdecl * SetMbcp)(int);
    SetLocale setLocale =
        reinterpret_cast<SetLocale>(reinterpret_cast<void*>(GetProcAddress(runtime, "setlocale")));
    SetMbcp setMbcp =
        reinterpret_cast<SetMbcp>(reinterpret_cast<void*>(GetProcAddress(runtime, "_setmbcp")));
    if (setLocale != NULL)
        setLocale(0 /* LC_ALL */, "German_Germany.1252");
    if (setMbcp != NULL)
        setMbcp(1252);
}

static LONG WINAPI SampleFilter(EXCEPTION_POINTERS*) {
    return EXCEPTION_CONTINUE_SEARCH;
}

static LRESULT CALLBACK SampleHook(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(NULL, code, wParam, lParam);
}

static void ChangeProcess() {
    SetThreadLocale(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT));
    ChangeRuntimeLocale();
    SetErrorMode(0);
    SetUnhandledExceptionFilter(SampleFilter);
    WNDCLASSA left = {};
    left.lpfnWndProc = HiddenProcedure;
    left.hInstance = sampleInstance;
    left.lpszClassName = "SampleLeftClass";
    RegisterClassA(&left);
}

void LeaveInProcess() {
    if (SAMPLE_FAULT == SAMPLE_PROCESS_WIDE)
        ChangeProcess();
    if (SAMPLE_FAULT == SAMPLE_HOOK)
        SetWindowsHookExA(WH_GETMESSAGE, SampleHook, sampleInstance, GetCurrentThreadId());
    if (SAMPLE_FAULT == SAMPLE_THREAD)
        StartThread();
    if (SAMPLE_FAULT == SAMPLE_CHILD)
        StartChild();
    if (SAMPLE_FAULT == SAMPLE_WINDOW) {
        WNDCLASSA hidden = {};
        hidden.lpfnWndProc = HiddenProcedure;
        hidden.hInstance = sampleInstance;
        hidden.lpszClassName = "SampleHidden";
        RegisterClassA(&hidden);
        CreateWindowA("SampleHidden", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, sampleInstance, NULL);
    }
    if (SAMPLE_FAULT == SAMPLE_HEAP) {
        // Kept for good: freeing over the damage is the host's crash on Windows.
        // The bytes in front of the block are its own header, there whatever
        // lies after it, so the damage is the same at every run.
        volatile BYTE* block = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, 24));
        for (int i = -8; i < 0; ++i)
            block[i] = 0x5A;
    }
}

void WriteWineWords() {
    static const char Words[] = "wine client error:1f: ";
    int result;
    // write(2, Words, length): the Linux system call, beneath Wine.
    asm volatile("int $0x80"
                 : "=a"(result)
                 : "a"(4), "b"(2), "c"(Words), "d"(sizeof Words - 1)
                 : "memory");
    (void)result;
}

void WriteLog() {
    char path[MAX_PATH];
    GetTempPathA(MAX_PATH, path);
    lstrcatA(path, "SampleFile.log");
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    WriteFile(file, "ended\r\n", 7, &written, NULL);
    CloseHandle(file);
}

void WriteAppDataFile() {
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("APPDATA", path, MAX_PATH - 20);
    if (length == 0 || length >= MAX_PATH - 20)
        return;
    lstrcatA(path, "\\SampleAppData.txt");
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    WriteFile(file, "ended\r\n", 7, &written, NULL);
    CloseHandle(file);
}

// ---- VQXMenuCheck with the thread's state broken on the way back --------------------

#if SAMPLE_BREAKS_STATE
#if SAMPLE_FAULT == SAMPLE_EBP
#define BREAK_STATE "    xorl %ebp, %ebp\n"
#elif SAMPLE_FAULT == SAMPLE_DIRECTION
#define BREAK_STATE "    std\n"
#elif SAMPLE_FAULT == SAMPLE_FPU
// Round toward zero instead of to nearest.
#define BREAK_STATE "    pushl $0x0E7F\n    fldcw (%esp)\n    addl $4, %esp\n"
#elif SAMPLE_FAULT == SAMPLE_X87
#define BREAK_STATE "    fld1\n"
#elif SAMPLE_FAULT == SAMPLE_MXCSR
#define BREAK_STATE "    pushl $0x7F80\n    ldmxcsr (%esp)\n    addl $4, %esp\n"
#else
// An exception handler record on a frame that is gone when the call returns.
#define BREAK_STATE "    subl $8, %esp\n    movl %esp, %fs:0\n    addl $8, %esp\n"
#endif
asm(".text\n"
    ".globl _VQXMenuCheck@4\n"
    "_VQXMenuCheck@4:\n"
    "    pushl 4(%esp)\n"
    "    call _SampleMenuCheck@4\n" BREAK_STATE "    ret $4\n");
#endif
