// The checks a plug-in is held to, each run in a process of its own. A check
// says what it found through check_protocol.h; the parent turns a crash, a hang
// or a silent death into a finding of its own.
#pragma once

#include <windows.h>

typedef void (*CheckFunction)(const char* pluginPath);

struct CheckDefinition {
    const char* name;  // as on the command line: --check-one NAME
    const char* holds; // what the plug-in is held to, for the report
    CheckFunction run;
    BOOL bareHost; // runs in the host executable that exports no pad queries
};

int CheckDefinitionCount();
const CheckDefinition& CheckDefinitionAt(int index);
const CheckDefinition* FindCheck(const char* name);

// checks_module.cpp
void CheckLoad(const char* pluginPath);
void CheckExports(const char* pluginPath);
void CheckCallingConvention(const char* pluginPath);
// checks_texts.cpp
void CheckNameBuffer(const char* pluginPath);
void CheckExplanationBuffer(const char* pluginPath);
void CheckMenuRecords(const char* pluginPath);
// checks_life.cpp
void CheckLifeWithoutPads(const char* pluginPath);
void CheckLifeWithOnePad(const char* pluginPath);
void CheckLifeWithTwentyPads(const char* pluginPath);
void CheckTiming(const char* pluginPath);
void CheckLeaks(const char* pluginPath);
void CheckGuiObjects(const char* pluginPath);
// checks_hostile.cpp
void CheckNoPadQueries(const char* pluginPath);
void CheckClosedPad(const char* pluginPath);
void CheckDestroyedWindow(const char* pluginPath);
void CheckIndexesOutOfRange(const char* pluginPath);
// checks_left_behind.cpp
void CheckLeftBehind(const char* pluginPath);
// checks_settings.cpp
void CheckSettingsEmptyPath(const char* pluginPath);
void CheckSettingsMissingFolder(const char* pluginPath);
void CheckSettingsReadOnly(const char* pluginPath);
// checks_copies.cpp
void CheckTextsCopied(const char* pluginPath);
void CheckSettingsPathCopied(const char* pluginPath);
void CheckSettingsPathReplaced(const char* pluginPath);
// checks_footprint.cpp
void CheckPadQueriesInCalls(const char* pluginPath);
void CheckThreads(const char* pluginPath);
void CheckTimers(const char* pluginPath);
void CheckWindows(const char* pluginPath);
void CheckMessageLoop(const char* pluginPath);
// checks_pads.cpp
void CheckPadAttributes(const char* pluginPath);
void CheckOptionsOwned(const char* pluginPath);
// checks_registry.cpp
void CheckRegistry(const char* pluginPath);
// checks_random_life.cpp
void CheckRandomLife(const char* pluginPath);
void SetRandomLifeSeed(unsigned long seed); // before CheckRandomLife runs
