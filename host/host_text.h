// Texts of the reference host: plug-in texts arrive as code page 932 bytes
// and are turned into UTF-16 explicitly, so menus and boxes read the same
// whatever the system's ANSI code page. Everything the host and the checker
// print or write as a report is UTF-8, paths (ANSI) converted first.
#pragma once

#include <windows.h>

// Converts NUL-terminated code page 932 bytes; the result is always terminated.
void Cp932ToWide(const char* text, WCHAR* wide, int wideCount);

// Prints one line to standard output and flushes it at once, so a tour's
// steps appear as they run even through a pipe. Accepts UTF-8.
void HostPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints "padhost: " and one line to standard error at once. Accepts UTF-8.
void HostError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The UTF-8 form of a UTF-16 text, for HostPrint; `bytes` is always terminated.
const char* WideToUtf8(const WCHAR* wide, char* bytes, int size);
// The UTF-8 form of an ANSI text (a path, the command line), for HostPrint
// and reports. It lives in one of eight buffers taken in turn, so it stays
// valid until eight more calls: enough for the arguments of one line.
const char* AnsiToUtf8(const char* ansi);

// How many bytes of UTF-8 `text` (of `length` bytes) to keep to cut it to at
// most `limit` without splitting a character: the cut moves back to where
// the character it would split begins.
int Utf8CutLength(const char* text, int length, int limit);

// Prepares standard output for UTF-8 text: a console is told so (a Wine
// console, or one on Windows 10 and later), a pipe gets the bytes as they are.
// The console gets its code page back however the host ends: on return from
// main, exit(), Ctrl+C or the console's closing.
void InitHostOutput();
