// What the test runner keeps around every test: the Wine server's shared
// settings a test may change, and a report of a crash instead of a hang.
#pragma once

// Remembers the shared settings as this program found them and installs the
// crash report. `currentTest` names the running test in that report.
void StartGuard(const char* const* currentTest);

// Puts the shared settings back as the program found them (the sizing-frame
// border belongs to the Wine server: every later program would see it).
// Answers true when something had to be put back.
bool RestoreSharedSettings();
