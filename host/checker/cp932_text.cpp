// Whether a plug-in's text is valid code page 932.
#include "cp932_text.h"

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

int ControlCharacterAt(const char* text, int length, BOOL lineBreaks) {
    for (int i = 0; i < length; ++i) {
        const BYTE b = static_cast<BYTE>(text[i]);
        const BOOL allowed = lineBreaks && (b == '\r' || b == '\n' || b == '\t');
        // Trail bytes of code page 932 are 0x40 and above, so a byte below 0x20 is a character.
        if ((b < 0x20 || b == 0x7F) && !allowed)
            return i;
    }
    return -1;
}
