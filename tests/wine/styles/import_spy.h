// Watches the plug-in's own calls to the private-profile functions by
// pointing its import slots at wrappers that note each call and then call
// the real function. Each note carries the position in the host call log at
// which it happened, so file access and pad queries read as one sequence.
#pragma once

#include <windows.h>

// Redirects the loaded plug-in's GetPrivateProfileIntA,
// GetPrivateProfileStringA and WritePrivateProfileStringA imports; answers
// FALSE when any is missing.
BOOL SpyOnSettingsFile(HMODULE plugin);

struct SettingsCall {
    int hostCallsBefore; // host queries logged before this call
    char text[48];       // read(Key), write(Key=value) or delete(Key)
};

void ResetSettingsCalls();
int SettingsCallCount();
const SettingsCall* SettingsCalls();
