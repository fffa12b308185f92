#include "system_error.h"

#include "host_text.h"

const char* SystemErrorText(DWORD error, char* text, int size, const char* insert) {
    WCHAR wide[512];
    WCHAR file[MAX_PATH] = L"";
    if (insert != NULL)
        MultiByteToWideChar(CP_ACP, 0, insert, -1, file, MAX_PATH);
    // Some texts name the file ("%1 is not a valid application").
    DWORD_PTR arguments[9];
    for (DWORD_PTR& argument : arguments)
        argument = reinterpret_cast<DWORD_PTR>(file);
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM |
            (insert != NULL ? FORMAT_MESSAGE_ARGUMENT_ARRAY : FORMAT_MESSAGE_IGNORE_INSERTS),
        NULL, error, 0, wide, 512, reinterpret_cast<va_list*>(arguments));
    if (length == 0)
        lstrcpyW(wide, L"(the system has no text for it)");
    for (WCHAR* c = wide + lstrlenW(wide) - 1; c >= wide && (*c == L'\r' || *c == L'\n'); --c)
        *c = L'\0';
    return WideToUtf8(wide, text, size);
}
