// The options call of a check, watched so that no box of the plug-in stays
// open.
#pragma once

#include <windows.h>

#include "checked_calls.h"

// VQXChangeOptions with a watcher that closes whatever the plug-in opens.
LONG CallChangeOptions(const CheckedPlugin& plugin, HWND owner);
