// Starting a check's process: its report channel of its own, its output
// (the plug-in's as much as the child's) on another pipe, only those handles
// inherited, and a job object that ends whatever it started when closed.
#pragma once

#include <windows.h>

struct CheckProcess {
    HANDLE process;
    HANDLE channel; // the read end of the child's report lines
    HANDLE output;  // the read end of the child's standard output and error
    HANDLE job;     // closing it ends the child and every process it started
};

// Starts `commandLine` followed by " --channel N" (the handle of the write
// end in the child) in `folder`. FALSE, with GetLastError, when it did not start.
BOOL StartCheckProcess(const char* commandLine, const char* folder, CheckProcess* child);
// Ends the child and its processes and closes every handle.
void CloseCheckProcess(CheckProcess* child);
