// Reads a module's PE headers from the file itself, not from a loaded image,
// so what is counted is what ships: sections as stored and the import tables.
#include "pe_footprint.h"

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct Image {
    const BYTE* bytes;
    DWORD size;
    const IMAGE_NT_HEADERS32* nt;
    const IMAGE_SECTION_HEADER* sections;
};

// The file offset of a relative virtual address, or 0 when no section holds it.
static DWORD FileOffset(const Image& image, DWORD rva) {
    for (int i = 0; i < image.nt->FileHeader.NumberOfSections; ++i) {
        const IMAGE_SECTION_HEADER& s = image.sections[i];
        if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData)
            return rva - s.VirtualAddress + s.PointerToRawData;
    }
    return 0;
}

static const char* TextAt(const Image& image, DWORD rva) {
    const DWORD offset = FileOffset(image, rva);
    return offset != 0 && offset < image.size ? reinterpret_cast<const char*>(image.bytes + offset)
                                              : "?";
}

static void ReadImports(const Image& image, Footprint* footprint) {
    const IMAGE_DATA_DIRECTORY& directory =
        image.nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    DWORD offset = FileOffset(image, directory.VirtualAddress);
    if (directory.VirtualAddress == 0 || offset == 0)
        return;
    for (; offset + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= image.size;
         offset += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const IMAGE_IMPORT_DESCRIPTOR* d =
            reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image.bytes + offset);
        if (d->Name == 0 || footprint->dllCount == MaxFootprintDlls)
            return;
        ImportFootprint& entry = footprint->imports[footprint->dllCount++];
        snprintf(entry.dll, sizeof entry.dll, "%s", TextAt(image, d->Name));
        const DWORD thunks = d->OriginalFirstThunk != 0 ? d->OriginalFirstThunk : d->FirstThunk;
        DWORD thunk = FileOffset(image, thunks);
        while (thunk != 0 && thunk + 4 <= image.size &&
               *reinterpret_cast<const DWORD*>(image.bytes + thunk) != 0) {
            ++entry.functions;
            thunk += 4;
        }
        footprint->importedFunctions += entry.functions;
    }
}

static void ReadSections(const Image& image, Footprint* footprint) {
    const int count = image.nt->FileHeader.NumberOfSections;
    for (int i = 0; i < count && i < MaxFootprintSections; ++i) {
        const IMAGE_SECTION_HEADER& s = image.sections[i];
        SectionFootprint& out = footprint->sections[footprint->sectionCount++];
        memcpy(out.name, s.Name, IMAGE_SIZEOF_SHORT_NAME);
        out.name[IMAGE_SIZEOF_SHORT_NAME] = '\0';
        out.virtualSize = s.Misc.VirtualSize;
        out.rawSize = s.SizeOfRawData;
        out.characteristics = s.Characteristics;
    }
}

static bool ParseImage(const Image& image, Footprint* footprint) {
    const IMAGE_OPTIONAL_HEADER32& optional = image.nt->OptionalHeader;
    footprint->headerSize = optional.SizeOfHeaders;
    footprint->fileAlignment = optional.FileAlignment;
    footprint->sectionAlignment = optional.SectionAlignment;
    ReadSections(image, footprint);
    ReadImports(image, footprint);
    const IMAGE_DATA_DIRECTORY& exports = optional.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const DWORD exportOffset = FileOffset(image, exports.VirtualAddress);
    if (exports.VirtualAddress != 0 && exportOffset != 0 &&
        exportOffset + sizeof(IMAGE_EXPORT_DIRECTORY) <= image.size)
        footprint->exportedNames = static_cast<int>(
            reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(image.bytes + exportOffset)
                ->NumberOfNames);
    footprint->resourceSize = optional.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE].Size;
    footprint->relocationSize = optional.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size;
    return true;
}

static bool HeadersFit(const BYTE* bytes, DWORD size, Image* image) {
    if (size < sizeof(IMAGE_DOS_HEADER))
        return false;
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes);
    const DWORD ntOffset = static_cast<DWORD>(dos->e_lfanew);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || ntOffset + sizeof(IMAGE_NT_HEADERS32) > size)
        return false;
    image->nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(bytes + ntOffset);
    if (image->nt->Signature != IMAGE_NT_SIGNATURE ||
        image->nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
        return false;
    const DWORD sectionsOffset = ntOffset + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                                 image->nt->FileHeader.SizeOfOptionalHeader;
    const DWORD sectionsEnd =
        sectionsOffset + image->nt->FileHeader.NumberOfSections * sizeof(IMAGE_SECTION_HEADER);
    if (sectionsEnd > size)
        return false;
    image->sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(bytes + sectionsOffset);
    return true;
}

bool ReadFootprint(const char* path, Footprint* footprint) {
    *footprint = Footprint();
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return false;
    fseek(file, 0, SEEK_END);
    const long length = ftell(file);
    fseek(file, 0, SEEK_SET);
    BYTE* bytes = static_cast<BYTE*>(malloc(length > 0 ? length : 1));
    const size_t read = bytes != NULL ? fread(bytes, 1, length, file) : 0;
    fclose(file);
    Image image = {bytes, static_cast<DWORD>(read), NULL, NULL};
    footprint->fileSize = image.size;
    footprint->valid = length > 0 && read == static_cast<size_t>(length) &&
                       HeadersFit(bytes, image.size, &image) && ParseImage(image, footprint);
    free(bytes);
    return footprint->valid;
}

void SectionAccess(DWORD characteristics, char access[4]) {
    access[0] = (characteristics & IMAGE_SCN_MEM_READ) ? 'R' : '-';
    access[1] = (characteristics & IMAGE_SCN_MEM_WRITE) ? 'W' : '-';
    access[2] = (characteristics & IMAGE_SCN_MEM_EXECUTE) ? 'X' : '-';
    access[3] = '\0';
}
