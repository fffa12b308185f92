// Import-slot wrappers for the plug-in's settings file calls. The wrappers
// only observe: every call reaches the real KERNEL32 function unchanged.
#include "import_spy.h"

#include <stdio.h>
#include <string.h>

#include "pad_host.h"

constexpr int MaxSettingsCalls = 8192;
static SettingsCall calls[MaxSettingsCalls];
static int callCount;

static void Note(const char* format, const char* key, const char* value) {
    if (callCount == MaxSettingsCalls)
        return;
    SettingsCall& call = calls[callCount++];
    call.hostCallsBefore = HostCallCount();
    snprintf(call.text, sizeof call.text, format, key != NULL ? key : "(null)", value);
}

static UINT WINAPI SpyGetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR path) {
    Note("read(%s)", key, "");
    return GetPrivateProfileIntA(section, key, fallback, path);
}

static DWORD WINAPI SpyGetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback,
                                                LPSTR text, DWORD size, LPCSTR path) {
    Note("read(%s)", key, "");
    return GetPrivateProfileStringA(section, key, fallback, text, size, path);
}

static BOOL WINAPI SpyWritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value,
                                                 LPCSTR path) {
    if (value == NULL)
        Note("delete(%s)%s", key, "");
    else
        Note("write(%s=%s)", key, value);
    return WritePrivateProfileStringA(section, key, value, path);
}

// Finds the import slot of `name` from KERNEL32 in a loaded module.
static void** ImportSlot(HMODULE module, const char* name) {
    BYTE* base = reinterpret_cast<BYTE*>(module);
    const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0)
        return NULL;
    for (const IMAGE_IMPORT_DESCRIPTOR* dll =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         dll->Name != 0; ++dll) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + dll->Name), "KERNEL32.dll") != 0)
            continue;
        const IMAGE_THUNK_DATA* names =
            reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        IMAGE_THUNK_DATA* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        for (int i = 0; names[i].u1.AddressOfData != 0; ++i) {
            if (IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal))
                continue;
            const IMAGE_IMPORT_BY_NAME* import =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names[i].u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(import->Name), name) == 0)
                return reinterpret_cast<void**>(&slots[i].u1.Function);
        }
    }
    return NULL;
}

static BOOL Redirect(HMODULE module, const char* name, void* wrapper) {
    void** slot = ImportSlot(module, name);
    if (slot == NULL)
        return FALSE;
    DWORD oldProtection;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &oldProtection))
        return FALSE;
    *slot = wrapper;
    VirtualProtect(slot, sizeof *slot, oldProtection, &oldProtection);
    return TRUE;
}

BOOL SpyOnSettingsFile(HMODULE plugin) {
    const BOOL numbers = Redirect(plugin, "GetPrivateProfileIntA",
                                  reinterpret_cast<void*>(SpyGetPrivateProfileIntA));
    const BOOL texts = Redirect(plugin, "GetPrivateProfileStringA",
                                reinterpret_cast<void*>(SpyGetPrivateProfileStringA));
    const BOOL writes = Redirect(plugin, "WritePrivateProfileStringA",
                                 reinterpret_cast<void*>(SpyWritePrivateProfileStringA));
    return numbers && texts && writes;
}

void ResetSettingsCalls() {
    callCount = 0;
}

int SettingsCallCount() {
    return callCount;
}

const SettingsCall* SettingsCalls() {
    return calls;
}
