// The DLL entry routine. The only load-time work is finding the host's pad
// queries; loading succeeds whatever that finds.
#include "host_api.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        BindHost();
    return TRUE;
}
