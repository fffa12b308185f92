// What the test learns from the stand-in dwmapi.dll of its system folder.
#pragma once

// The environment variable of the process that counts the frame bounds the
// stand-in gave.
#define STAND_IN_QUESTIONS_VARIABLE "FW_FRAME_BOUNDS_ASKED"
