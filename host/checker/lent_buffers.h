// Buffers the host lends a plug-in's call, each ending where a no-access page
// begins, so that a read or a write past its end faults at once and the
// crash report names the buffer.
#pragma once

#include <windows.h>

// `size` bytes (at most a page) whose last byte is followed by a no-access
// page; `what` names the buffer in a crash ("the 128-byte menu record").
BYTE* LendAtPageEnd(int size, const char* what);
// The menu record every caption is fetched into outside the checks of the
// record itself: 128 bytes ending at a no-access page.
BYTE* LentMenuRecord();
// The settings path as VQXSetInitFile is given it: a copy of `path` whose
// terminating NUL is the last byte before a no-access page. The same buffer
// serves every call, so LentSettingsPath is what the plug-in was last given.
char* LendSettingsPath(const char* path);
char* LentSettingsPath();
// What lies just before `address` when it is in the no-access page after a
// lent buffer ("past the end of the 128-byte menu record"), else NULL.
const char* LentBufferBefore(const void* address);
