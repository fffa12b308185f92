// The border search: the border setting's steps differ between systems and
// scalings, so the setting is found from the thickness it gives.
#include "sizing_frame.h"

constexpr UINT MaxBorderSetting = 50;

int FrameThickness(DWORD frameBits) {
    RECT r = {100, 100, 200, 200};
    AdjustWindowRectEx(&r, WS_POPUP | frameBits, FALSE, 0);
    return 100 - r.left;
}

UINT FindSizingFrame(int thickness) {
    UINT before = 1;
    SystemParametersInfoA(SPI_GETBORDER, 0, &before, 0);
    for (UINT border = 1; border <= MaxBorderSetting; ++border) {
        SystemParametersInfoA(SPI_SETBORDER, border, NULL, 0);
        const int now = FrameThickness(WS_THICKFRAME);
        if (now == thickness)
            return border;
        if (now > thickness)
            break;
    }
    SystemParametersInfoA(SPI_SETBORDER, before, NULL, 0);
    return 0;
}
