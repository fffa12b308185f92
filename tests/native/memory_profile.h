// An in-memory settings file with the private-profile semantics the core
// relies on: a missing or empty key reads as the default number, a missing
// one as the default text, a number reads as GetPrivateProfileIntA reads it
// ("-1" is 4294967295), a text as GetPrivateProfileStringA reads it, a null
// value deletes the key, names compare without regard to case. Defines the core's
// ProfileCalls; tests/shared/profile_cases.h holds the cases it must share
// with the real functions.
#pragma once

#include "win_types.h"

#include <string>

void ResetMemoryProfile(); // no file
// Replaces the whole file: "[GeneralSetting]\nDataCnt=2\n[PadStyle]\n...".
void SetMemoryProfileText(const std::string& text);
bool MemoryProfileExists();
// The key's value, or "(missing)".
std::string MemoryProfileValue(const std::string& section, const std::string& key);
// "Pad00000=7 Style00000=2": a section's keys in the order they were written.
std::string MemoryProfileSectionText(const std::string& section);
// The path of the last call, and how many reads and writes were made.
std::string MemoryProfileLastPath();
int MemoryProfileReads();
int MemoryProfileWrites();
// "read(DataCnt) write(DataCnt=0) delete(Pad00001)", since the last reset.
std::string MemoryProfileLog();
void ResetMemoryProfileLog();
void SetMemoryProfileLogging(bool on);
