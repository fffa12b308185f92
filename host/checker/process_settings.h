// What a plug-in can change of the whole process and must give back: the
// values a host reads with one call each (locales, the error mode, the
// unhandled-exception filter, the standard handles, the working folder...),
// and the window classes the plug-in registered.
#pragma once

#include <windows.h>

struct ProcessSettings {
    LCID threadLocale;
    LANGID threadUiLanguage;
    char crtLocale[256]; // the shared C runtime's setlocale(LC_ALL, NULL); "" without one
    int crtCodePage;     // its _getmbcp()
    UINT errorMode;
    void* exceptionFilter; // the unhandled-exception filter
    HANDLE standard[3];    // input, output, error
    char workingFolder[MAX_PATH];
    char dllDirectory[MAX_PATH];
    DWORD priorityClass;
    int threadPriority;
    DWORD defaultLayout;
};

void ReadProcessSettings(ProcessSettings* settings);
// Says "fail" (`when`: "after FreeLibrary") for each value that differs from
// `before`, and puts it back, so that the rest of the check, and the
// checker's own crash report, run as the host set them up.
void SayProcessSettingsChanged(const ProcessSettings& before, const ProcessSettings& now,
                               const char* when);
// The same for what the module entry may not change at load either: the
// standard handles and the working folder ("after LoadLibrary").
void SayLoadEffects(const ProcessSettings& before, const ProcessSettings& now);

// The plug-in's calls to RegisterClass(Ex)(A|W), recorded through its import
// table from OpenChecked on.
void WatchClassRegistration(HMODULE plugin);
// Says "fail" for each class the plug-in registered that is still
// registered now (after FreeLibrary).
void SayClassesLeftRegistered();
