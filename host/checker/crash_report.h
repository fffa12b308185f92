// The crash report of a check's own process.
#pragma once

// Installs the filter that reports an unhandled exception as a "crash" line
// and ends the process without running anything of the plug-in again.
void InstallCrashReport();
