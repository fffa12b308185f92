// Import-table patching of the plug-in under check: each import thunk that
// names the function is pointed at the checker's, the page made writable for
// the write and given its protection back.
#include "import_patch.h"

#include <string.h>

static void WriteThunk(IMAGE_THUNK_DATA* thunk, const void* replacement) {
    DWORD protection = 0;
    if (!VirtualProtect(thunk, sizeof *thunk, PAGE_READWRITE, &protection))
        return;
    thunk->u1.Function = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(replacement));
    VirtualProtect(thunk, sizeof *thunk, protection, &protection);
}

const void* PatchImport(HMODULE module, const char* dll, const char* name,
                        const void* replacement) {
    BYTE* base = reinterpret_cast<BYTE*>(module);
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0)
        return NULL;
    const void* replaced = NULL;
    for (const IMAGE_IMPORT_DESCRIPTOR* import =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         import->Name != 0; ++import) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + import->Name), dll) != 0)
            continue;
        // The names: the lookup table, or the bound table itself when there is none.
        const DWORD lookup =
            import->OriginalFirstThunk != 0 ? import->OriginalFirstThunk : import->FirstThunk;
        const IMAGE_THUNK_DATA* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + lookup);
        IMAGE_THUNK_DATA* thunks = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++thunks) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal) || lookup == import->FirstThunk)
                continue;
            const IMAGE_IMPORT_BY_NAME* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0)
                continue;
            replaced = reinterpret_cast<const void*>(static_cast<UINT_PTR>(thunks->u1.Function));
            WriteThunk(thunks, replacement);
        }
    }
    return replaced;
}
