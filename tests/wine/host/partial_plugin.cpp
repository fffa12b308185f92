// A plug-in that lacks most entry points and answers 0 where it can: the
// host must leave out what it cannot offer and go on without crashing.
#include <windows.h>

#include <string.h>

#define PARTIAL_EXPORT extern "C" LONG WINAPI

// No name to give: the host falls back to the file name.
PARTIAL_EXPORT VQXGetName(char*, UINT) {
    return 0;
}

// A group caption and one item; index 2 answers 0, so the host stops there.
PARTIAL_EXPORT VQXGetMenu(LONG index, BYTE* caption) {
    static const char* const Captions[] = {"Partial group", "Only item"};
    if (index < 0 || index > 1)
        return 0;
    memset(caption, 0, 128);
    strcpy(reinterpret_cast<char*>(caption), Captions[index]);
    return 1;
}
