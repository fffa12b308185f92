// Running padhost.exe as a person does, from a command line, and reading
// what it printed.
#pragma once

#include <windows.h>

#include "check.h"
#include "fw_test.h"

// The folder of the running test program, which holds padhost.exe.
void ProgramFolder(char* folder);

// Runs padhost.exe with `arguments` in `folder` (the program's folder when
// NULL); answers its exit code and its output (UTF-8, both streams) in `output`.
DWORD RunHost(const char* arguments, char* output, size_t size, const char* folder = NULL,
              ProgramRun* run = NULL);

// The output has `line` as a whole line.
#define CHECK_OUTPUT(output, line) CheckOutput_(__FILE__, __LINE__, output, line, true)
// The output has `text` somewhere.
#define CHECK_OUTPUT_HAS(output, text) CheckOutput_(__FILE__, __LINE__, output, text, false)
bool CheckOutput_(const char* file, int line, const char* output, const char* wanted, bool whole);
