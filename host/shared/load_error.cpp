#include "load_error.h"

#include <stdio.h>

#include "file_bytes.h"
#include "host_text.h"
#include "path_parts.h"
#include "system_error.h"

// The PE headers, or NULL when the bytes are no Windows program.
static const IMAGE_NT_HEADERS32* Headers(const BYTE* bytes, DWORD size) {
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes);
    if (size < sizeof *dos || dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0 ||
        static_cast<DWORD>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS32) > size)
        return NULL;
    const IMAGE_NT_HEADERS32* nt =
        reinterpret_cast<const IMAGE_NT_HEADERS32*>(bytes + dos->e_lfanew);
    return nt->Signature == IMAGE_NT_SIGNATURE ? nt : NULL;
}

static void DescribeFormat(const BYTE* bytes, DWORD size, char* text, int length) {
    const IMAGE_NT_HEADERS32* nt = bytes != NULL ? Headers(bytes, size) : NULL;
    if (nt == NULL)
        snprintf(text, length, "the file is not a Windows DLL at all");
    else if (nt->FileHeader.Machine == IMAGE_FILE_MACHINE_AMD64)
        snprintf(text, length, "the file is a 64-bit DLL; this host loads 32-bit (x86) DLLs only");
    else if (nt->FileHeader.Machine != IMAGE_FILE_MACHINE_I386)
        snprintf(text, length,
                 "the file is for another processor (machine 0x%04x); this host "
                 "loads 32-bit (x86) DLLs only",
                 nt->FileHeader.Machine);
    else if ((nt->FileHeader.Characteristics & IMAGE_FILE_DLL) == 0)
        snprintf(text, length, "the file is a program, not a DLL");
    else
        snprintf(text, length, "the file is not a 32-bit DLL this system can load");
}

// The file offset of a relative virtual address, or 0.
static DWORD FileOffset(const IMAGE_NT_HEADERS32* nt, DWORD rva) {
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (rva >= section->VirtualAddress &&
            rva < section->VirtualAddress + section->SizeOfRawData)
            return rva - section->VirtualAddress + section->PointerToRawData;
    }
    return 0;
}

// The first DLL in the import table that cannot be found, or FALSE.
static BOOL FindMissingImport(const BYTE* bytes, DWORD size, char* name, int length) {
    const IMAGE_NT_HEADERS32* nt = bytes != NULL ? Headers(bytes, size) : NULL;
    if (nt == NULL || nt->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_IMPORT)
        return FALSE;
    const DWORD rva = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    DWORD at = rva != 0 ? FileOffset(nt, rva) : 0;
    for (; at != 0 && at + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= size;
         at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const IMAGE_IMPORT_DESCRIPTOR* entry =
            reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(bytes + at);
        const DWORD nameAt = entry->Name != 0 ? FileOffset(nt, entry->Name) : 0;
        if (nameAt == 0 || nameAt >= size)
            return FALSE;
        lstrcpynA(name, reinterpret_cast<const char*>(bytes + nameAt),
                  length < static_cast<int>(size - nameAt) ? length
                                                           : static_cast<int>(size - nameAt));
        // Found as the loader would look for it, without running any of it.
        HMODULE module = LoadLibraryExA(name, NULL, DONT_RESOLVE_DLL_REFERENCES);
        if (module == NULL)
            return TRUE;
        FreeLibrary(module);
    }
    return FALSE;
}

const char* DescribeLoadError(const char* path, DWORD error, char* text, int size) {
    if (PathIsFolder(path)) {
        snprintf(text, size, "it is a folder; name the plug-in's .vqx file in it");
        return text;
    }
    text[0] = '\0';
    DWORD bytes = 0;
    const BYTE* file = MapFileBytes(path, &bytes);
    char missing[MAX_PATH];
    if (error == ERROR_MOD_NOT_FOUND && file == NULL)
        snprintf(text, size, "there is no such file");
    else if (error == ERROR_MOD_NOT_FOUND && FindMissingImport(file, bytes, missing, MAX_PATH))
        snprintf(text, size, "it needs %s, which is not beside it nor on the system's path",
                 AnsiToUtf8(missing));
    else if (error == ERROR_MOD_NOT_FOUND)
        snprintf(text, size, "a DLL it needs, or one that DLL needs, cannot be found");
    else if (error == ERROR_BAD_EXE_FORMAT)
        DescribeFormat(file, bytes, text, size);
    else if (error == ERROR_DLL_INIT_FAILED)
        snprintf(text, size,
                 "its DllMain answered FALSE when it was loaded, so the system "
                 "unloaded it again");
    else if (error == ERROR_NOACCESS)
        snprintf(text, size,
                 "it crashed in its DllMain while it was loaded (an access to "
                 "memory it may not use)");
    if (file != NULL)
        UnmapViewOfFile(file);
    return text;
}

const char* ExplainLoadError(const char* path, DWORD error, char* text, int size) {
    char words[512];
    char system[512];
    DescribeLoadError(path, error, words, sizeof words);
    SystemErrorText(error, system, sizeof system, PathFileName(path));
    if (words[0] != '\0')
        snprintf(text, size, "%s; the system says: %s (error %lu)", words, system, error);
    else
        snprintf(text, size, "%s (error %lu)", system, error);
    return text;
}
