// A DLL that does nothing, built like Framewright.vqx: no C runtime, the same
// entry point and options. Loading it is the floor for loading the plug-in.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
