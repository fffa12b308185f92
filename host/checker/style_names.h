// Window, extended and class style bits said by name, so a finding reads
// "+WS_EX_LAYERED" rather than asking its reader to decode hex.
#pragma once

#include <stddef.h>
#include <windows.h>

enum StyleKind { WindowStyle, ExtendedStyle, ClassStyle };

// The bits that differ between `before` and `after`, by name: "+WS_BORDER
// -WS_THICKFRAME"; bits without a name as "other bits 0x...".
void NameStyleChange(StyleKind kind, DWORD before, DWORD after, char* text, size_t size);
