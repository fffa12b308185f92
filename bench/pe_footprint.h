// The footprint of a module file read from its PE headers: file size, the
// sections with their sizes in memory and on disk, and the imported functions
// per DLL.
#pragma once

#include <windows.h>

constexpr int MaxFootprintSections = 16;
constexpr int MaxFootprintDlls = 16;

struct SectionFootprint {
    char name[IMAGE_SIZEOF_SHORT_NAME + 1];
    DWORD virtualSize;
    DWORD rawSize;
    DWORD characteristics;
};

struct ImportFootprint {
    char dll[64];
    int functions;
};

struct Footprint {
    bool valid;
    DWORD fileSize;
    DWORD headerSize;
    DWORD fileAlignment;
    DWORD sectionAlignment;
    int sectionCount;
    SectionFootprint sections[MaxFootprintSections];
    int dllCount;
    ImportFootprint imports[MaxFootprintDlls];
    int importedFunctions;
    int exportedNames;
    DWORD resourceSize;
    DWORD relocationSize;
};

// Answers false when the file cannot be read or is no 32-bit PE image.
bool ReadFootprint(const char* path, Footprint* footprint);

// "R-X", "RW-" and so on, from a section's characteristics.
void SectionAccess(DWORD characteristics, char access[4]);
