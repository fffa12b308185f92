// Text conversion and console output of the reference host.
#include "host_text.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

constexpr UINT PluginCodePage = 932; // Shift-JIS, the plug-in texts' code page

void Cp932ToWide(const char* text, WCHAR* wide, int wideCount) {
    if (wideCount <= 0)
        return;
    const int written = MultiByteToWideChar(PluginCodePage, 0, text, -1, wide, wideCount);
    // A text too long for the buffer fails as a whole; keep what fits.
    if (written == 0)
        wide[0] = L'\0';
    wide[wideCount - 1] = L'\0';
}

const char* WideToUtf8(const WCHAR* wide, char* bytes, int size) {
    if (size <= 0)
        return "";
    if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, bytes, size, NULL, NULL) == 0)
        bytes[0] = '\0';
    bytes[size - 1] = '\0';
    return bytes;
}

const char* AnsiToUtf8(const char* ansi) {
    constexpr int Characters = 2048;
    static char buffers[8][3 * Characters];
    static int next;
    char* bytes = buffers[next++ % 8];
    WCHAR wide[Characters];
    if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide, Characters) == 0)
        wide[0] = L'\0';
    return WideToUtf8(wide, bytes, sizeof buffers[0]);
}

int Utf8CutLength(const char* text, int length, int limit) {
    if (length <= limit)
        return length;
    int cut = limit < 0 ? 0 : limit;
    // Continuation bytes are 10xxxxxx: the first one dropped must not be one.
    while (cut > 0 && (static_cast<BYTE>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

void HostPrint(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vprintf(format, arguments);
    va_end(arguments);
    fputc('\n', stdout);
    fflush(stdout);
}

void HostError(const char* format, ...) {
    fflush(stdout); // keeps the order of both streams in one console or pipe
    fputs("padhost: ", stderr);
    va_list arguments;
    va_start(arguments, format);
    vfprintf(stderr, format, arguments);
    va_end(arguments);
    fputc('\n', stderr);
    fflush(stderr);
}

// The console's output code page as the host found it; 0 while unchanged.
// The console outlives the host: the command prompt and every program after
// it would print their code page 932 words as UTF-8 if it stayed changed.
static UINT foundCodePage;

static void RestoreConsoleCodePage() {
    fflush(stdout);
    fflush(stderr);
    if (foundCodePage != 0)
        SetConsoleOutputCP(foundCodePage);
}

// Ctrl+C, Ctrl+Break and closing the console end the host without exit().
static BOOL WINAPI RestoreOnConsoleEnd(DWORD) {
    RestoreConsoleCodePage();
    return FALSE; // the system's own handling follows: the host ends
}

void InitHostOutput() {
    const UINT found = GetConsoleOutputCP();
    if (found != 0 && found != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        foundCodePage = found;
        atexit(RestoreConsoleCodePage);
        SetConsoleCtrlHandler(RestoreOnConsoleEnd, TRUE);
    }
    setvbuf(stdout, NULL, _IOFBF, 1 << 14);
}
