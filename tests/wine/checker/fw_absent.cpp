// FwAbsent.dll, which SampleImport imports and which is never beside it.
#include <windows.h>

extern "C" __declspec(dllexport) LONG WINAPI FwAbsentAnswer() {
    return 1;
}
