// Why a plug-in file did not load, in words for its author: what the
// system's error number means for a plug-in, from the file itself where it
// can tell (its machine type, its kind, the DLL it imports that is missing).
#pragma once

#include <windows.h>

// Writes the words into `text` (empty when there is nothing to add to the
// system's own text) and answers `text`.
const char* DescribeLoadError(const char* path, DWORD error, char* text, int size);
// The words and the system's text, UTF-8: "WORDS; the system says: TEXT
// (error N)", or "TEXT (error N)" when there are no words to add.
const char* ExplainLoadError(const char* path, DWORD error, char* text, int size);
