// A dwmapi.dll beside the test program, where a planted one would lie. Its
// frame bounds are 100 px off, so a plug-in that used it would misplace
// every pad; the plug-in must only ever use the system folder's.
#include <windows.h>

extern "C" HRESULT WINAPI DwmGetWindowAttribute(HWND window, DWORD, void* value, DWORD size) {
    if (size != sizeof(RECT) || !GetWindowRect(window, static_cast<RECT*>(value)))
        return E_INVALIDARG;
    OffsetRect(static_cast<RECT*>(value), 100, 100);
    return S_OK;
}

extern "C" int WINAPI FramewrightTrap() {
    return 1;
}
