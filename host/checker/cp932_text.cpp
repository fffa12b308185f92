// Whether a plug-in's text is valid code page 932.
#include "check_child.h"

static BOOL IsTrailByte(BYTE b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

int InvalidCp932At(const char* text, int length) {
    for (int i = 0; i < length;) {
        const BYTE b = static_cast<BYTE>(text[i]);
        const int width = IsDBCSLeadByteEx(932, b) ? 2 : 1;
        if (width == 2 && (i + 1 >= length || !IsTrailByte(static_cast<BYTE>(text[i + 1]))))
            return i;
        if (MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text + i, width, NULL, 0) == 0)
            return i;
        i += width;
    }
    return -1;
}
