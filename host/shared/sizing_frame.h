// The frame thicknesses of this desktop and the one search for a border
// setting that gives the sizing frame a thickness, for the reference host's
// frame step and for every test.
#pragma once

#include <windows.h>

// What AdjustWindowRectEx adds on each side of a WS_POPUP window with these
// frame bits (WS_THICKFRAME, WS_DLGFRAME, WS_BORDER or none).
int FrameThickness(DWORD frameBits);

// Sets the border (SPI_SETBORDER, for the whole Wine server or desktop
// session) to the lowest setting that makes the sizing frame `thickness` px
// thick and answers it; 0, with the border as it was, when none does.
UINT FindSizingFrame(int thickness);
