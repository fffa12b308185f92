// The facts a report opens with. The system's version comes from ntdll's
// RtlGetVersion, which answers the truth where GetVersionEx answers what a
// program without a compatibility manifest is meant to see; Wine says its
// own version through ntdll's wine_get_version.
#include "report_facts.h"

#include <stdio.h>

#include "../res/version.h"
#include "file_bytes.h"
#include "host_text.h"
#include "path_parts.h"
#include "plugin_version.h"
#include "sha256.h"

typedef LONG(WINAPI* GetVersionCall)(OSVERSIONINFOW*);
typedef const char*(CDECL* WineVersionCall)();
typedef void(CDECL* WineHostCall)(const char** system, const char** release);

static void ReadSystem(ReportFacts* facts) {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const GetVersionCall getVersion = reinterpret_cast<GetVersionCall>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (getVersion != NULL && getVersion(&info) == 0) {
        char servicePack[128];
        WideToUtf8(info.szCSDVersion, servicePack, sizeof servicePack);
        snprintf(facts->system, sizeof facts->system, "Windows %lu.%lu.%lu%s%s%s",
                 info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber,
                 servicePack[0] != '\0' ? " (" : "", servicePack,
                 servicePack[0] != '\0' ? ")" : "");
    } else {
        lstrcpynA(facts->system, "Windows (version unknown)", sizeof facts->system);
    }
    const WineVersionCall wineVersion = reinterpret_cast<WineVersionCall>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")));
    const WineHostCall wineHost = reinterpret_cast<WineHostCall>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_host_version")));
    facts->wine[0] = '\0';
    if (wineVersion == NULL)
        return;
    const char* system = NULL;
    const char* release = NULL;
    if (wineHost != NULL)
        wineHost(&system, &release);
    snprintf(facts->wine, sizeof facts->wine, "Wine %s%s%s%s%s", wineVersion(),
             system != NULL ? " on " : "", system != NULL ? system : "", release != NULL ? " " : "",
             release != NULL ? release : "");
}

void GatherReportFacts(const char* plugin, ReportFacts* facts) {
    *facts = ReportFacts();
    DWORD size = 0;
    const BYTE* bytes = MapFileBytes(plugin, &size);
    facts->fileRead = bytes != NULL;
    if (bytes != NULL) {
        facts->fileSize = size;
        Sha256Hex(bytes, size, facts->sha256);
        UnmapViewOfFile(bytes);
    }
    DWORD error = 0;
    facts->hasVersion = PluginFileVersion(plugin, facts->version, sizeof facts->version, &error);
    ReadSystem(facts);
}

const char* ReportFactLine(const ReportFacts& facts, const char* plugin, int index) {
    static char line[MAX_PATH * 3 + 256];
    switch (index) {
    case 0:
        snprintf(line, sizeof line, "checker: padhost %s", FRAMEWRIGHT_VERSION_TEXT);
        return line;
    case 1:
        if (facts.fileRead)
            snprintf(line, sizeof line, "plug-in file: %s, %lu bytes, SHA-256 %s",
                     AnsiToUtf8(PathFileName(plugin)), facts.fileSize, facts.sha256);
        else
            snprintf(line, sizeof line, "plug-in file: %s, which cannot be read",
                     AnsiToUtf8(PathFileName(plugin)));
        return line;
    case 2:
        if (facts.hasVersion)
            snprintf(line, sizeof line, "version resource: %s", facts.version);
        else
            snprintf(line, sizeof line,
                     "version resource: none (warning: without one, users and hosts cannot tell "
                     "this file's version, and a report cannot name it)");
        return line;
    case 3:
        snprintf(line, sizeof line, "system: %s%s%s", facts.system,
                 facts.wine[0] != '\0' ? ", under " : "", facts.wine);
        return line;
    default:
        return NULL;
    }
}
