// The process-wide values a plug-in must give back, read before the load and
// after FreeLibrary, and the window classes it registered, seen through its
// import table.
#include "process_settings.h"

#include <stdio.h>
#include <string.h>

#include "check_child.h"
#include "host_text.h"
#include "import_patch.h"

// ---- the values a host reads with one call each ----------------------------------

typedef char*(__cdecl* SetLocale)(int, const char*);
typedef int(__cdecl* GetMbcp)();
typedef int(__cdecl* SetMbcp)(int);

// The C runtime the plug-in shares with the host: the system's msvcrt.dll, or
// the universal one.
static HMODULE SharedRuntime() {
    const HMODULE msvcrt = GetModuleHandleA("msvcrt.dll");
    return msvcrt != NULL ? msvcrt : GetModuleHandleA("ucrtbase.dll");
}

template <typename Function> static Function RuntimeFunction(const char* name) {
    const HMODULE runtime = SharedRuntime();
    return runtime == NULL
               ? NULL
               : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(runtime, name)));
}

static void* ReadExceptionFilter() {
    const LPTOP_LEVEL_EXCEPTION_FILTER filter = SetUnhandledExceptionFilter(NULL);
    SetUnhandledExceptionFilter(filter);
    return reinterpret_cast<void*>(filter);
}

static const DWORD StandardHandles[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};

void ReadProcessSettings(ProcessSettings* settings) {
    *settings = ProcessSettings();
    settings->threadLocale = GetThreadLocale();
    settings->threadUiLanguage = GetThreadUILanguage();
    const SetLocale setLocale = RuntimeFunction<SetLocale>("setlocale");
    const char* locale = setLocale != NULL ? setLocale(0 /* LC_ALL */, NULL) : NULL;
    lstrcpynA(settings->crtLocale, locale != NULL ? locale : "", sizeof settings->crtLocale);
    const GetMbcp getMbcp = RuntimeFunction<GetMbcp>("_getmbcp");
    settings->crtCodePage = getMbcp != NULL ? getMbcp() : 0;
    settings->errorMode = GetErrorMode();
    settings->exceptionFilter = ReadExceptionFilter();
    for (int i = 0; i < 3; ++i)
        settings->standard[i] = GetStdHandle(StandardHandles[i]);
    GetCurrentDirectoryA(MAX_PATH, settings->workingFolder);
    GetDllDirectoryA(MAX_PATH, settings->dllDirectory);
    settings->priorityClass = GetPriorityClass(GetCurrentProcess());
    settings->threadPriority = GetThreadPriority(GetCurrentThread());
    GetProcessDefaultLayout(&settings->defaultLayout);
}

static BOOL atLoad; // the values are compared right after LoadLibrary

static void SayChanged(const char* when, const char* what, const char* now, const char* before) {
    Fail("%s, %s is %s (was %s before the load): %s", when, what, now, before,
         atLoad ? "the module entry changed it for the whole process"
                : "the plug-in changed it for the whole process and did not give it back");
}

static void SayNumber(const char* when, const char* what, unsigned long now, unsigned long before) {
    char nowText[16];
    char beforeText[16];
    snprintf(nowText, sizeof nowText, "0x%04lx", now);
    snprintf(beforeText, sizeof beforeText, "0x%04lx", before);
    SayChanged(when, what, nowText, beforeText);
}

static void SayText(const char* when, const char* what, const char* now, const char* before) {
    char nowText[MAX_PATH * 3 + 2];
    char beforeText[MAX_PATH * 3 + 2];
    snprintf(nowText, sizeof nowText, "\"%s\"", AnsiToUtf8(now));
    snprintf(beforeText, sizeof beforeText, "\"%s\"", AnsiToUtf8(before));
    SayChanged(when, what, nowText, beforeText);
}

static void SayCode(const char* when, const char* what, const void* now, const void* before) {
    char nowText[MAX_PATH + 64];
    char beforeText[MAX_PATH + 64];
    DescribeCodeAddress(now, nowText, sizeof nowText);
    DescribeCodeAddress(before, beforeText, sizeof beforeText);
    SayChanged(when, what, nowText, beforeText);
}

static void SayRuntimeChanged(const ProcessSettings& before, const ProcessSettings& now,
                              const char* when) {
    if (strcmp(before.crtLocale, now.crtLocale) != 0) {
        SayText(when, "the C runtime's locale", now.crtLocale, before.crtLocale);
        const SetLocale setLocale = RuntimeFunction<SetLocale>("setlocale");
        if (setLocale != NULL)
            setLocale(0 /* LC_ALL */, before.crtLocale);
    }
    if (before.crtCodePage != now.crtCodePage) {
        char nowText[16];
        char beforeText[16];
        snprintf(nowText, sizeof nowText, "%d", now.crtCodePage);
        snprintf(beforeText, sizeof beforeText, "%d", before.crtCodePage);
        SayChanged(when, "the C runtime's multibyte code page", nowText, beforeText);
        const SetMbcp setMbcp = RuntimeFunction<SetMbcp>("_setmbcp");
        if (setMbcp != NULL)
            setMbcp(before.crtCodePage);
    }
}

static const char* const StandardNames[3] = {
    "the standard input handle", "the standard output handle", "the standard error handle"};

// What the module entry may not change at load either: where the host's
// output goes and the folder it works in.
static void SayHandlesAndFolderChanged(const ProcessSettings& before, const ProcessSettings& now,
                                       const char* when) {
    for (int i = 0; i < 3; ++i) {
        if (before.standard[i] == now.standard[i])
            continue;
        SayNumber(when, StandardNames[i],
                  static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(now.standard[i])),
                  static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(before.standard[i])));
        SetStdHandle(StandardHandles[i], before.standard[i]);
    }
    if (lstrcmpiA(before.workingFolder, now.workingFolder) != 0) {
        SayText(when, "the working folder", now.workingFolder, before.workingFolder);
        SetCurrentDirectoryA(before.workingFolder);
    }
}

void SayLoadEffects(const ProcessSettings& before, const ProcessSettings& now) {
    atLoad = TRUE;
    SayHandlesAndFolderChanged(before, now, "after LoadLibrary");
    atLoad = FALSE;
}

void SayProcessSettingsChanged(const ProcessSettings& before, const ProcessSettings& now,
                               const char* when) {
    SayHandlesAndFolderChanged(before, now, when);
    if (before.threadLocale != now.threadLocale) {
        SayNumber(when, "the thread locale", now.threadLocale, before.threadLocale);
        SetThreadLocale(before.threadLocale);
    }
    if (before.threadUiLanguage != now.threadUiLanguage) {
        SayNumber(when, "the thread's UI language", now.threadUiLanguage, before.threadUiLanguage);
        SetThreadUILanguage(before.threadUiLanguage);
    }
    SayRuntimeChanged(before, now, when);
    if (before.errorMode != now.errorMode) {
        SayNumber(when, "the error mode", now.errorMode, before.errorMode);
        SetErrorMode(before.errorMode);
    }
    if (before.exceptionFilter != now.exceptionFilter) {
        // The checker's own crash report is that filter: it goes back first.
        SetUnhandledExceptionFilter(
            reinterpret_cast<LPTOP_LEVEL_EXCEPTION_FILTER>(before.exceptionFilter));
        SayCode(when, "the unhandled-exception filter", now.exceptionFilter,
                before.exceptionFilter);
    }
    if (lstrcmpiA(before.dllDirectory, now.dllDirectory) != 0) {
        SayText(when, "the DLL search folder (SetDllDirectory)", now.dllDirectory,
                before.dllDirectory);
        SetDllDirectoryA(before.dllDirectory[0] != '\0' ? before.dllDirectory : NULL);
    }
    if (before.priorityClass != now.priorityClass) {
        SayNumber(when, "the process's priority class", now.priorityClass, before.priorityClass);
        SetPriorityClass(GetCurrentProcess(), before.priorityClass);
    }
    if (before.threadPriority != now.threadPriority) {
        SayNumber(when, "the host thread's priority",
                  static_cast<unsigned long>(now.threadPriority),
                  static_cast<unsigned long>(before.threadPriority));
        SetThreadPriority(GetCurrentThread(), before.threadPriority);
    }
    if (before.defaultLayout != now.defaultLayout) {
        SayNumber(when, "the default window layout", now.defaultLayout, before.defaultLayout);
        SetProcessDefaultLayout(before.defaultLayout);
    }
}

// ---- window classes -----------------------------------------------------------------

constexpr int MaxClasses = 16;

static struct {
    HINSTANCE instance;
    WCHAR name[64]; // empty for a class named by its atom
    ATOM atom;
} classes[MaxClasses];
static int classCount;

static void RecordClass(ATOM atom, HINSTANCE instance, const WCHAR* name) {
    if (atom == 0 || classCount == MaxClasses)
        return;
    classes[classCount].instance = instance;
    classes[classCount].atom = atom;
    lstrcpynW(classes[classCount].name, IS_INTRESOURCE(name) ? L"" : name, 64);
    ++classCount;
}

static void RecordClass(ATOM atom, HINSTANCE instance, const char* name) {
    WCHAR wide[64] = L"";
    if (!IS_INTRESOURCE(name))
        MultiByteToWideChar(CP_ACP, 0, name, -1, wide, 64);
    RecordClass(atom, instance, wide);
}

template <typename Class> using RegisterFunction = ATOM(WINAPI*)(const Class*);

// The system's function, called through the checker's, which records the class.
template <typename Class> static RegisterFunction<Class> systemRegister;

template <typename Class> static ATOM WINAPI WatchedRegister(const Class* windowClass) {
    const ATOM atom = systemRegister<Class>(windowClass);
    RecordClass(atom, windowClass->hInstance, windowClass->lpszClassName);
    return atom;
}

template <typename Class>
static void WatchRegister(HMODULE plugin, const char* name, RegisterFunction<Class> system) {
    systemRegister<Class> = system;
    PatchImport(plugin, "user32.dll", name, reinterpret_cast<const void*>(WatchedRegister<Class>));
}

void WatchClassRegistration(HMODULE plugin) {
    WatchRegister<WNDCLASSA>(plugin, "RegisterClassA", RegisterClassA);
    WatchRegister<WNDCLASSW>(plugin, "RegisterClassW", RegisterClassW);
    WatchRegister<WNDCLASSEXA>(plugin, "RegisterClassExA", RegisterClassExA);
    WatchRegister<WNDCLASSEXW>(plugin, "RegisterClassExW", RegisterClassExW);
}

void SayClassesLeftRegistered() {
    for (int i = 0; i < classCount; ++i) {
        const WCHAR* name =
            classes[i].name[0] != L'\0'
                ? classes[i].name
                : reinterpret_cast<const WCHAR*>(static_cast<UINT_PTR>(classes[i].atom));
        WNDCLASSEXW found = {};
        found.cbSize = sizeof found;
        if (!GetClassInfoExW(classes[i].instance, name, &found))
            continue;
        char shown[3 * 64];
        if (classes[i].name[0] != L'\0')
            WideToUtf8(classes[i].name, shown, sizeof shown);
        else
            snprintf(shown, sizeof shown, "#%u", classes[i].atom);
        Fail("the window class \"%s\" the plug-in registered is still registered after "
             "FreeLibrary: its procedure is in code that is gone, and the next load cannot "
             "register it again",
             shown);
        UnregisterClassW(name, classes[i].instance);
    }
    classCount = 0;
}
