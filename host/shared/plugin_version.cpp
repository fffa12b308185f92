#include "plugin_version.h"

#include <stdio.h>

BOOL PluginFileVersion(const char* path, char* version, size_t size, DWORD* error) {
    DWORD handle = 0;
    const DWORD bytes = GetFileVersionInfoSizeA(path, &handle);
    static BYTE data[16384];
    VS_FIXEDFILEINFO* info = NULL;
    UINT length = 0;
    if (bytes == 0 || bytes > sizeof data || !GetFileVersionInfoA(path, 0, bytes, data) ||
        !VerQueryValueA(data, "\\", reinterpret_cast<void**>(&info), &length) ||
        length < sizeof *info) {
        *error = GetLastError() != 0 ? GetLastError() : ERROR_RESOURCE_TYPE_NOT_FOUND;
        return FALSE;
    }
    snprintf(version, size, "%lu.%lu.%lu.%lu", info->dwFileVersionMS >> 16,
             info->dwFileVersionMS & 0xFFFF, info->dwFileVersionLS >> 16,
             info->dwFileVersionLS & 0xFFFF);
    return TRUE;
}
