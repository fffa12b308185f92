// The system's words for a Windows error code.
#pragma once

#include <windows.h>

// The system's text for an error code, as UTF-8 without a line break; a
// place for a file name in it gets `insert`.
const char* SystemErrorText(DWORD error, char* text, int size, const char* insert = NULL);
