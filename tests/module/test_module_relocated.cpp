// The module loads where the host's process has room, not only at its
// preferred base: another DLL, or the host's own heap, may already sit there.
// Its relocations make that work; a copy without them shows the failure a
// user would see (error 487) if they were ever dropped.
#include "fw_test.h"

#include <stdlib.h>

static void ModuleFolderPath(const char* name, char* path) {
    GetModuleFileNameA(NULL, path, MAX_PATH);
    char* slash = strrchr(path, '\\');
    lstrcpyA(slash != NULL ? slash + 1 : path, name);
}

// The whole file, or stops the program: nothing else can be checked without it.
static BYTE* ReadModuleFile(const char* path, DWORD* size) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    *size = file != INVALID_HANDLE_VALUE ? GetFileSize(file, NULL) : 0;
    BYTE* bytes = static_cast<BYTE*>(malloc(*size + 1));
    DWORD read = 0;
    BOOL ok = *size > 0 && ReadFile(file, bytes, *size, &read, NULL) && read == *size;
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (!ok) {
        printf("cannot read %s (error %lu)\n", path, GetLastError());
        exit(2);
    }
    return bytes;
}

static IMAGE_NT_HEADERS32* NtHeaders(BYTE* bytes) {
    return reinterpret_cast<IMAGE_NT_HEADERS32*>(
        bytes + reinterpret_cast<IMAGE_DOS_HEADER*>(bytes)->e_lfanew);
}

// Takes the address range the module would like to load at, as another
// module of the host's process would.
static void* ReservePreferredRange(const char* path) {
    DWORD size = 0;
    BYTE* bytes = ReadModuleFile(path, &size);
    const IMAGE_OPTIONAL_HEADER32& header = NtHeaders(bytes)->OptionalHeader;
    void* wanted = reinterpret_cast<void*>(static_cast<UINT_PTR>(header.ImageBase));
    void* taken = VirtualAlloc(wanted, header.SizeOfImage, MEM_RESERVE, PAGE_NOACCESS);
    free(bytes);
    CHECK(taken == wanted);
    return taken;
}

TEST(LoadsAndWorksWhenItsPreferredBaseIsTaken) {
    char path[MAX_PATH];
    ModuleFolderPath("Framewright.vqx", path);
    void* taken = ReservePreferredRange(path);
    Plugin plugin = {};
    CHECK(LoadPlugin(path, &plugin));
    CHECK(plugin.module != NULL && plugin.module != static_cast<HMODULE>(taken));
    // The texts are found through absolute addresses in the code: only
    // relocated addresses reach them.
    char name[64] = {};
    if (plugin.getName != NULL)
        plugin.getName(name, sizeof name);
    CHECK_TEXT("Framewright Plugin.", name);
    char caption[64] = {};
    if (plugin.getMenu != NULL)
        plugin.getMenu(0, reinterpret_cast<BYTE*>(caption));
    CHECK_TEXT("\x83\x58\x83\x5E\x83\x43\x83\x8B\x95\xCF\x8D\x58(&S)", caption); // スタイル変更(&S)
    if (plugin.module != NULL)
        UnloadPlugin(&plugin);
    if (taken != NULL)
        VirtualFree(taken, 0, MEM_RELEASE);
}

// Proof that the test above can fail: the same file, its relocations
// dropped the way a linker would leave them out.
TEST(WithoutRelocationsItCannotLoadThere) {
    char path[MAX_PATH], copy[MAX_PATH];
    ModuleFolderPath("Framewright.vqx", path);
    ModuleFolderPath("Framewright-without-relocations.vqx", copy);
    DWORD size = 0;
    BYTE* bytes = ReadModuleFile(path, &size);
    IMAGE_NT_HEADERS32* nt = NtHeaders(bytes);
    nt->FileHeader.Characteristics |= IMAGE_FILE_RELOCS_STRIPPED;
    nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC] = {0, 0};
    HANDLE file = CreateFileA(copy, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    CHECK(WriteFile(file, bytes, size, &written, NULL) && written == size);
    CloseHandle(file);
    free(bytes);
    void* taken = ReservePreferredRange(copy);
    HMODULE module = LoadLibraryA(copy);
    DWORD error = GetLastError();
    CHECK(module == NULL);
    CHECK_EQ(ERROR_INVALID_ADDRESS, error); // 487
    if (module != NULL)
        FreeLibrary(module);
    if (taken != NULL)
        VirtualFree(taken, 0, MEM_RELEASE);
    CHECK(DeleteFileA(copy));
}
