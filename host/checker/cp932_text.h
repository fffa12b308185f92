// What a check finds wrong in a text the plug-in hands over.
#pragma once

#include <windows.h>

// Where the first byte of `text` (length bytes) breaks code page 932, or -1.
int InvalidCp932At(const char* text, int length);
// Where `text` holds a control character a terminal, a log or a report
// would act on (below 0x20, or DEL; CR, LF and TAB allowed with
// `lineBreaks`), or -1.
int ControlCharacterAt(const char* text, int length, BOOL lineBreaks);
