// The child side of a check: lines to the parent, the crash report, calls
// into the plug-in through the stack probe, and what the checks share.
#include "check_child.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "fault_text.h"
#include "pad_host.h"
#include "stdcall_probe.h"

const char* const EntryNames[EntryCount] = {
    "VQXGetName",       "VQXGetExplanation", "VQXSetInitFile", "VQXBeginPlugin", "VQXEndPlugin",
    "VQXChangeOptions", "VQXGetMenu",        "VQXMenuClick",   "VQXMenuCheck",
};
const int EntryArgumentCounts[EntryCount] = {2, 2, 1, 0, 0, 1, 2, 2, 1};

static int failCount;
static EntryStats stats[EntryCount];
static const char* volatile currentCall;
static DWORD loadError;

static void WriteLine(const char* line, int length) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(length), &written, NULL);
}

void Say(const char* kind, const char* format, ...) {
    char line[1024];
    int used = snprintf(line, sizeof line, "%s ", kind);
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line + used, sizeof line - used - 1, format, arguments);
    va_end(arguments);
    // One finding, one line: the parent splits on line breaks.
    for (char* c = line; *c != '\0'; ++c) {
        if (*c == '\r' || *c == '\n')
            *c = ' ';
    }
    used = lstrlenA(line);
    line[used++] = '\n';
    WriteLine(line, used);
    if (lstrcmpA(kind, "fail") == 0)
        ++failCount;
}

int FailCount() {
    return failCount;
}

// ---- the crash report -------------------------------------------------------

// The report is written by a thread of its own that waits from the start:
// the thread that faulted may have no stack left (endless recursion), so its
// filter only hands over the record and waits to be ended.
static EXCEPTION_RECORD crashRecord;
static const char* crashCall;
static HANDLE crashSignal;
static volatile LONG crashTaken;

static void SayCrash(const EXCEPTION_RECORD* record, const char* call) {
    char where[MAX_PATH + 32];
    DescribeFaultAddress(record->ExceptionAddress, where, sizeof where);
    char access[64] = "";
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
        const ULONG_PTR kind = record->ExceptionInformation[0];
        snprintf(access, sizeof access, ", %s 0x%08lx", FaultAccessName(kind),
                 static_cast<unsigned long>(record->ExceptionInformation[1]));
    }
    Say("crash", "exception 0x%08lX (%s%s) at 0x%08lx in %s%s%s",
        static_cast<unsigned long>(record->ExceptionCode), FaultName(record->ExceptionCode), access,
        static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(record->ExceptionAddress)), where,
        call != NULL ? ", during " : "", call != NULL ? call : "");
}

static DWORD WINAPI ReportCrashes(LPVOID) {
    WaitForSingleObject(crashSignal, INFINITE);
    SayCrash(&crashRecord, crashCall);
    // Ending here keeps the plug-in's detach code and Wine's debugger out of it.
    TerminateProcess(GetCurrentProcess(), crashRecord.ExceptionCode);
    return 0;
}

static LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
    // The first fault is the one reported; a fault on another thread meanwhile waits.
    if (InterlockedExchange(&crashTaken, 1) == 0) {
        crashRecord = *info->ExceptionRecord;
        crashCall = currentCall;
        SetEvent(crashSignal);
    }
    Sleep(INFINITE);
    return EXCEPTION_EXECUTE_HANDLER;
}

// A stack overflow is taken first, before the system's search for a handler,
// which needs more stack than a deep recursion leaves.
static LONG WINAPI ReportStackOverflow(EXCEPTION_POINTERS* info) {
    if (info->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW)
        return EXCEPTION_CONTINUE_SEARCH;
    return ReportCrash(info);
}

void InstallCrashReport() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    crashSignal = CreateEventA(NULL, TRUE, FALSE, NULL);
    CloseHandle(CreateThread(NULL, 64 * 1024, ReportCrashes, NULL, 0, NULL));
    // Stack kept back below the overflow for its dispatch: with neither this
    // nor the first-chance handler, Wine ran out of stack while dispatching
    // a deep recursion's overflow and ended the process with exit code 0.
    AddVectoredExceptionHandler(1, ReportStackOverflow);
    ULONG guarantee = 64 * 1024;
    SetThreadStackGuarantee(&guarantee);
    SetUnhandledExceptionFilter(ReportCrash);
}

// ---- calls into the plug-in -------------------------------------------------

BOOL OpenChecked(const char* path, CheckedPlugin* plugin) {
    *plugin = CheckedPlugin();
    Say("call", "LoadLibrary");
    currentCall = "LoadLibrary";
    plugin->module = LoadLibraryA(path);
    const DWORD error = GetLastError();
    currentCall = NULL;
    Say("back", "%s", "");
    loadError = error;
    if (plugin->module == NULL) {
        NotApplicable("the module does not load (error %lu)", error);
        return FALSE;
    }
    for (int e = 0; e < EntryCount; ++e)
        plugin->entry[e] =
            reinterpret_cast<const void*>(GetProcAddress(plugin->module, EntryNames[e]));
    return TRUE;
}

DWORD LastLoadError() {
    return loadError;
}

void CloseChecked(CheckedPlugin* plugin) {
    if (plugin->module != NULL) {
        Say("call", "FreeLibrary");
        currentCall = "FreeLibrary";
        FreeLibrary(plugin->module);
        currentCall = NULL;
        Say("back", "%s", "");
    }
    *plugin = CheckedPlugin();
}

BOOL NeedEntries(const CheckedPlugin& plugin, unsigned mask) {
    for (int e = 0; e < EntryCount; ++e) {
        if ((mask & (1u << e)) != 0 && plugin.entry[e] == NULL) {
            NotApplicable("the module does not export %s", EntryNames[e]);
            return FALSE;
        }
    }
    return TRUE;
}

static double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

LONG CallEntry(const CheckedPlugin& plugin, Entry entry, DWORD first, DWORD second) {
    const void* function = plugin.entry[entry];
    if (function == NULL)
        return 0;
    const DWORD arguments[2] = {first, second};
    Say("call", "%s", EntryNames[entry]);
    currentCall = EntryNames[entry];
    LARGE_INTEGER start;
    LARGE_INTEGER stop;
    QueryPerformanceCounter(&start);
    const StdcallProbe probe = ProbeStdcall(function, arguments, EntryArgumentCounts[entry]);
    QueryPerformanceCounter(&stop);
    currentCall = NULL;
    Say("back", "%s", "");
    EntryStats& s = stats[entry];
    ++s.calls;
    const double ms = Milliseconds(start, stop);
    if (ms > s.slowestMs)
        s.slowestMs = ms;
    if (probe.stackDelta != 0 && s.stackDelta == 0)
        s.stackDelta = probe.stackDelta;
    if (probe.faults != 0 && s.broken.faults == 0)
        s.broken = probe;
    return probe.answer;
}

const EntryStats* CallStats() {
    return stats;
}

void ResetCallStats() {
    for (EntryStats& s : stats)
        s = EntryStats();
}

// ---- the options watcher --------------------------------------------------------

// The watcher answers whatever the plug-in opens as a person would, one way
// after another while the window stays: a dialog's default button, Cancel
// (Esc), OK, the close box, and at last EndDialog; any other window is asked to
// close. A sound options box closes on the first way that applies to it.
enum CloseWay { CloseDefault, CloseCancel, CloseOk, CloseBox, CloseEnd, CloseWays };

struct ClosingWindow {
    HWND window;
    int tries; // sweeps seen; one more way every WaysEvery sweeps
};

struct OptionsWatch {
    DWORD threadId;
    volatile LONG returned;
    ClosingWindow seen[16];
    int seenCount;
};

constexpr int WaysEvery = 5; // sweeps of 50 ms: 250 ms for each way

static void ClickButton(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Answers FALSE when the way does not apply to this dialog, so the next one is tried.
static BOOL TryCloseDialog(HWND dialog, int way) {
    switch (way) {
    case CloseDefault: {
        DWORD_PTR reply = 0;
        if (SendMessageTimeoutA(dialog, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, 200, &reply) == 0)
            return FALSE;
        const DWORD answer = static_cast<DWORD>(reply);
        const int id = LOWORD(answer);
        if (HIWORD(answer) != DC_HASDEFID || GetDlgItem(dialog, id) == NULL ||
            !IsWindowEnabled(GetDlgItem(dialog, id)))
            return FALSE;
        ClickButton(dialog, id);
        return TRUE;
    }
    case CloseCancel:
    case CloseOk: {
        const int id = way == CloseCancel ? IDCANCEL : IDOK;
        if (GetDlgItem(dialog, id) == NULL)
            return FALSE;
        ClickButton(dialog, id);
        return TRUE;
    }
    case CloseBox:
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        return TRUE;
    default:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
}

static ClosingWindow* Seen(OptionsWatch* watch, HWND window) {
    for (int i = 0; i < watch->seenCount; ++i) {
        if (watch->seen[i].window == window)
            return &watch->seen[i];
    }
    if (watch->seenCount == 16)
        return NULL;
    watch->seen[watch->seenCount] = {window, 0};
    return &watch->seen[watch->seenCount++];
}

static BOOL CALLBACK CloseNonPad(HWND window, LPARAM param) {
    OptionsWatch* watch = reinterpret_cast<OptionsWatch*>(param);
    if (!IsWindowVisible(window) || PadIdOf(window) != 0)
        return TRUE;
    ClosingWindow* closing = Seen(watch, window);
    if (closing == NULL || closing->tries++ % WaysEvery != 0)
        return TRUE;
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") != 0) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        return TRUE;
    }
    int way = closing->tries / WaysEvery;
    while (way < CloseWays - 1 && !TryCloseDialog(window, way))
        ++way;
    if (way >= CloseWays - 1)
        TryCloseDialog(window, CloseEnd);
    closing->tries = way * WaysEvery + 1;
    return TRUE;
}

static DWORD WINAPI WatchOptions(LPVOID param) {
    OptionsWatch* watch = static_cast<OptionsWatch*>(param);
    while (watch->returned == 0) {
        Sleep(50);
        EnumThreadWindows(watch->threadId, CloseNonPad, reinterpret_cast<LPARAM>(watch));
    }
    return 0;
}

LONG CallChangeOptions(const CheckedPlugin& plugin, HWND owner) {
    static OptionsWatch watch;
    watch = OptionsWatch();
    watch.threadId = GetCurrentThreadId();
    HANDLE thread = CreateThread(NULL, 0, WatchOptions, &watch, 0, NULL);
    const LONG answer = CallEntry(plugin, EntryChangeOptions, Arg(owner));
    InterlockedExchange(&watch.returned, 1);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return answer;
}

// ---- what the checks share ----------------------------------------------------

int CountMenuItems(const CheckedPlugin& plugin, int limit) {
    BYTE record[256];
    int count = 0;
    while (count < limit && CallEntry(plugin, EntryGetMenu, count, Arg(record)) == 1)
        ++count;
    return count;
}

void ScratchPath(const char* name, char* path) {
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, folder);
    snprintf(path, MAX_PATH, "%s\\%s", folder, name);
}

static BOOL IsTrailByte(BYTE b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

int InvalidCp932At(const char* text, int length) {
    for (int i = 0; i < length;) {
        const BYTE b = static_cast<BYTE>(text[i]);
        const int width = IsDBCSLeadByteEx(932, b) ? 2 : 1;
        if (width == 2 && (i + 1 >= length || !IsTrailByte(static_cast<BYTE>(text[i + 1]))))
            return i;
        if (MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text + i, width, NULL, 0) == 0)
            return i;
        i += width;
    }
    return -1;
}

WindowState ReadWindowState(HWND window) {
    WindowState state = {};
    state.window = window;
    state.exists = IsWindow(window);
    state.style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    state.exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)) & ~WS_EX_WINDOWEDGE;
    GetWindowRect(window, &state.outer);
    return state;
}

// The style bits that differ, by name: "+WS_BORDER -WS_THICKFRAME".
static void NameStyleChange(DWORD before, DWORD after, char* text, size_t size) {
    static const struct {
        DWORD bit;
        const char* name;
    } Bits[] = {{WS_POPUP, "WS_POPUP"},
                {WS_CHILD, "WS_CHILD"},
                {WS_MINIMIZE, "WS_MINIMIZE"},
                {WS_VISIBLE, "WS_VISIBLE"},
                {WS_DISABLED, "WS_DISABLED"},
                {WS_MAXIMIZE, "WS_MAXIMIZE"},
                {WS_BORDER, "WS_BORDER"},
                {WS_DLGFRAME, "WS_DLGFRAME"},
                {WS_VSCROLL, "WS_VSCROLL"},
                {WS_HSCROLL, "WS_HSCROLL"},
                {WS_SYSMENU, "WS_SYSMENU"},
                {WS_THICKFRAME, "WS_THICKFRAME"},
                {WS_MINIMIZEBOX, "WS_MINIMIZEBOX"},
                {WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX"}};
    text[0] = '\0';
    DWORD named = 0;
    for (const auto& b : Bits) {
        if (((before ^ after) & b.bit) == 0)
            continue;
        const size_t used = strlen(text);
        snprintf(text + used, size - used, "%s%c%s", used > 0 ? " " : "",
                 (after & b.bit) != 0 ? '+' : '-', b.name);
        named |= b.bit;
    }
    if (((before ^ after) & ~named) != 0) {
        const size_t used = strlen(text);
        snprintf(text + used, size - used, "%sother bits 0x%08lx", used > 0 ? " " : "",
                 static_cast<unsigned long>((before ^ after) & ~named));
    }
}

BOOL SameWindowState(const char* when, LONG padId, const WindowState& before,
                     const WindowState& after) {
    const unsigned long handle =
        static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(before.window));
    if (!after.exists) {
        Fail("%s, pad %ld (window 0x%08lx) is gone", when, padId, handle);
        return FALSE;
    }
    BOOL same = TRUE;
    if (after.style != before.style) {
        char change[160];
        NameStyleChange(before.style, after.style, change, sizeof change);
        Fail("%s, pad %ld (window 0x%08lx) has style 0x%08lx, the host gave 0x%08lx (%s)", when,
             padId, handle, after.style, before.style, change);
        same = FALSE;
    }
    if (after.exStyle != before.exStyle) {
        Fail("%s, pad %ld (window 0x%08lx) has extended style 0x%08lx, the host gave 0x%08lx", when,
             padId, handle, after.exStyle, before.exStyle);
        same = FALSE;
    }
    const RECT& a = after.outer;
    const RECT& b = before.outer;
    if (!EqualRect(&a, &b)) {
        Fail("%s, pad %ld (window 0x%08lx) is at (%ld, %ld, %ld, %ld), the host gave (%ld, %ld, "
             "%ld, %ld)",
             when, padId, handle, a.left, a.top, a.right, a.bottom, b.left, b.top, b.right,
             b.bottom);
        same = FALSE;
    }
    return same;
}

void OpenPadGrid(int count) {
    for (int i = 0; i < count; ++i) {
        const int left = 30 + (i % 5) * 195;
        const int top = 30 + (i / 5 % 4) * 175;
        OpenPad(StandardPadOptions(left, top, left + 160, top + 130));
    }
    PumpMessages();
}

struct AnswerWatch {
    BOOL checkReported;
    BOOL clickReported;
};

static void CheckAnswer(Entry entry, LONG index, LONG answer, BOOL* reported) {
    if ((answer == 0 || answer == 1) || *reported)
        return;
    Fail("%s(%ld) answers %ld, not 0 or 1", EntryNames[entry], index, answer);
    *reported = TRUE;
}

// Name and explanation, the settings file, begin, every item checked and
// picked on every open pad, the checks again, end. Answers the item count.
int RunLife(const CheckedPlugin& plugin, const char* ini) {
    char text[1024];
    CallEntry(plugin, EntryGetName, Arg(text), sizeof text);
    CallEntry(plugin, EntryGetExplanation, Arg(text), sizeof text);
    CallEntry(plugin, EntrySetInitFile, Arg(ini));
    CallEntry(plugin, EntryBegin);
    PumpMessages();
    const int items = CountMenuItems(plugin, 64);
    AnswerWatch watch = {};
    for (int p = 0; p < OpenPadCount(); ++p) {
        HWND pad = PadWindow(PadIdAt(p));
        for (int i = 0; i < items; ++i) {
            CheckAnswer(EntryMenuCheck, i, CallEntry(plugin, EntryMenuCheck, i),
                        &watch.checkReported);
            CheckAnswer(EntryMenuClick, i, CallEntry(plugin, EntryMenuClick, i, Arg(pad)),
                        &watch.clickReported);
            PumpMessages();
        }
    }
    for (int i = 0; i < items; ++i)
        CheckAnswer(EntryMenuCheck, i, CallEntry(plugin, EntryMenuCheck, i), &watch.checkReported);
    CallEntry(plugin, EntryEnd);
    PumpMessages();
    return items;
}
