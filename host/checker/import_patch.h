// Puts a function of the checker's in a loaded module's import table in
// place of a system function it imports, so that the checker sees the
// module's own calls to it (a block freed twice, a class registered).
#pragma once

#include <windows.h>

// Replaces every import of `name` from `dll` in `module`; answers the
// function it replaced, or NULL when the module does not import it by name.
const void* PatchImport(HMODULE module, const char* dll, const char* name, const void* replacement);
