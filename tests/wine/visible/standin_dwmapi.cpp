// A stand-in for the system's dwmapi.dll, placed in the system folder of a
// Wine test's own prefix: DwmGetWindowAttribute gives the extended frame
// bounds as Windows 10 and 11 do, which Wine's dwmapi does not (E_NOTIMPL).
// Windows counts invisible resize borders into the window rectangle of a
// sizing frame: all but 1 px of it on the left, right and bottom, none on
// top without a caption ("GetWindowRect" and "DwmGetWindowAttribute"
// reference pages). At 96 DPI the bounds are the window's own pixels.
#include <windows.h>

#include <stdlib.h>

#include "standin_dwmapi.h"

// How often the bounds were asked, in the process's environment: the module
// is freed between restyles, so it cannot keep the count itself.
static void CountQuestion() {
    char text[16] = "0";
    GetEnvironmentVariableA(STAND_IN_QUESTIONS_VARIABLE, text, sizeof text);
    wsprintfA(text, "%d", atoi(text) + 1);
    SetEnvironmentVariableA(STAND_IN_QUESTIONS_VARIABLE, text);
}

extern "C" HRESULT WINAPI DwmGetWindowAttribute(HWND window, DWORD attribute, void* value,
                                                DWORD size) {
    // DWMWA_EXTENDED_FRAME_BOUNDS of dwmapi.h.
    if (attribute != 9 || size != sizeof(RECT))
        return E_INVALIDARG;
    RECT* bounds = static_cast<RECT*>(value);
    if (!GetWindowRect(window, bounds))
        return E_HANDLE;
    CountQuestion();
    if ((GetWindowLongA(window, GWL_STYLE) & WS_THICKFRAME) == 0)
        return S_OK;
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_THICKFRAME, FALSE, 0);
    const LONG invisible = frame.right - 1;
    bounds->left += invisible;
    bounds->right -= invisible;
    bounds->bottom -= invisible;
    return S_OK;
}

// Tells a test that this is the stand-in, not the system's own.
extern "C" int WINAPI FramewrightStandIn() {
    return 1;
}
