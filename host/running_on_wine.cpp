// The one test for Wine, shared by the host, the checker and the tests.
#include "running_on_wine.h"

BOOL RunningOnWine() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != NULL;
}
