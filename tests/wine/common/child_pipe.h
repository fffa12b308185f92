// Starting a child program whose standard output and error go to a pipe that
// the caller reads.
#pragma once

#include <windows.h>

// Starts `commandLine` in `folder` (NULL: this program's folder) with its
// output and errors on one pipe of `pipeSize` bytes (0: the system's size).
// On success *process and *readEnd belong to the caller; on failure both are
// left alone and GetLastError tells why.
BOOL StartPipedChild(const char* commandLine, const char* folder, DWORD pipeSize, HANDLE* process,
                     HANDLE* readEnd);
