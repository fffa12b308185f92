// The sizing frame thickness a tour or --frame asks for, and the setting
// given back when the host ends.
#include "frame_setting.h"

#include <stdio.h>

#include "host_text.h"
#include "sizing_frame.h"

static BOOL sizingFrameChanged;
static UINT borderBefore = 1;

constexpr int MaxBorderSetting = 50;

static void SetBorder(UINT border) {
    SystemParametersInfoA(SPI_SETBORDER, border, NULL, 0);
}

BOOL SetSizingFrame(int thickness, char* why, size_t size) {
    UINT before = 1;
    SystemParametersInfoA(SPI_GETBORDER, 0, &before, 0);
    if (FindSizingFrame(thickness) != 0) {
        if (!sizingFrameChanged)
            borderBefore = before;
        sizingFrameChanged = TRUE;
        HostPrint("  sizing frame %d px", FrameThickness(WS_THICKFRAME));
        return TRUE;
    }
    SetBorder(1);
    const int least = FrameThickness(WS_THICKFRAME);
    SetBorder(MaxBorderSetting);
    const int most = FrameThickness(WS_THICKFRAME);
    SetBorder(before);
    snprintf(why, size, "no sizing frame of %d px here; N is %d to %d", thickness, least, most);
    return FALSE;
}

void RestoreSizingFrameSetting() {
    if (sizingFrameChanged)
        SetBorder(borderBefore);
    sizingFrameChanged = FALSE;
}
