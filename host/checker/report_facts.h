// What a report says it is about and where it ran, so that a report sent to
// a plug-in's author names the exact file and system: the checker's
// version, the plug-in file's size, SHA-256 and version resource, the
// system's version and Wine's.
#pragma once

#include <windows.h>

struct ReportFacts {
    BOOL fileRead;
    DWORD fileSize;
    char sha256[65];
    BOOL hasVersion; // a version resource with a fixed part
    char version[64];
    char system[160]; // "Windows 6.1.7601 (Service Pack 1)"
    char wine[96];    // "Wine 8.0 on Linux 6.1.0"; empty on Windows
};

void GatherReportFacts(const char* plugin, ReportFacts* facts);

// The lines the console and the Markdown report open with, UTF-8, each
// "Label: words" without a line end, answered one by one (index 0 up;
// NULL past the last). A file without a version resource is warned about.
const char* ReportFactLine(const ReportFacts& facts, const char* plugin, int index);
