// Whether this process runs under Wine rather than on Windows: some settings
// belong to the Wine server there and to the user's whole session on Windows.
#pragma once

#include <windows.h>

// Wine's ntdll exports wine_get_version; Windows' has no such function.
BOOL RunningOnWine();
