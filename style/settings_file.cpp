// Private-profile access to the settings file. The path is read again at
// every call, so a new path from the host takes effect at the next access.
#include "settings_file.h"

#include "frame_rules.h"

static char settingsPath[SettingsPathSize];

static const char GeneralSection[] = "GeneralSetting";
static const char CountKey[] = "DataCnt";
static const char PadSection[] = "PadStyle";

// Room for the longest key, "Style" and ten digits, with its terminator.
constexpr int KeySize = 16;

BOOL StoreSettingsPath(const char* path) {
    settingsPath[0] = '\0';
    if (path == NULL)
        return FALSE;
    for (int length = 0; length < SettingsPathSize; ++length) {
        if (path[length] == '\0') {
            lstrcpyA(settingsPath, path);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL HasSettingsFile() {
    return settingsPath[0] != '\0';
}

static void FormatNumber(char* text, LONG value) {
    wsprintfA(text, "%d", value);
}

static const char PadKeyFormat[] = "Pad%05d";
static const char StyleKeyFormat[] = "Style%05d";

static void FormatEntryKey(char* key, const char* format, DWORD entry) {
    wsprintfA(key, format, entry);
}

static UINT ReadInt(const char* section, const char* key, INT fallback) {
    if (!HasSettingsFile())
        return static_cast<UINT>(fallback);
    return GetPrivateProfileIntA(section, key, fallback, settingsPath);
}

static void WriteValue(const char* section, const char* key, const char* value) {
    if (HasSettingsFile())
        WritePrivateProfileStringA(section, key, value, settingsPath);
}

DWORD ReadEntryCount() {
    return ReadInt(GeneralSection, CountKey, 0);
}

void WriteEntryCount(DWORD count) {
    char value[KeySize];
    FormatNumber(value, static_cast<LONG>(count));
    WriteValue(GeneralSection, CountKey, value);
}

static UINT ReadEntryKey(const char* keyFormat, DWORD entry, INT fallback) {
    char key[KeySize];
    FormatEntryKey(key, keyFormat, entry);
    return ReadInt(PadSection, key, fallback);
}

// A null value deletes the key.
static void WriteEntryKey(const char* keyFormat, DWORD entry, const char* value) {
    char key[KeySize];
    FormatEntryKey(key, keyFormat, entry);
    WriteValue(PadSection, key, value);
}

static void WriteEntryNumber(const char* keyFormat, DWORD entry, LONG number) {
    char value[KeySize];
    FormatNumber(value, number);
    WriteEntryKey(keyFormat, entry, value);
}

LONG ReadEntryPadId(DWORD entry) {
    return static_cast<LONG>(ReadEntryKey(PadKeyFormat, entry, 0));
}

BOOL ReadPresentEntryPadId(DWORD entry, LONG* padId) {
    // No pad ID is this value in practice; reading it means the key is missing.
    const INT missing = static_cast<INT>(0x80000000u);
    const LONG value = static_cast<LONG>(ReadEntryKey(PadKeyFormat, entry, missing));
    if (value == missing)
        return FALSE;
    *padId = value;
    return TRUE;
}

LONG ReadEntryStyle(DWORD entry) {
    return static_cast<LONG>(ReadEntryKey(StyleKeyFormat, entry, FrameStandard));
}

void WriteEntry(DWORD entry, LONG padId, LONG style) {
    WriteEntryNumber(PadKeyFormat, entry, padId);
    WriteEntryNumber(StyleKeyFormat, entry, style);
}

void DeleteEntry(DWORD entry) {
    WriteEntryKey(PadKeyFormat, entry, NULL);
    WriteEntryKey(StyleKeyFormat, entry, NULL);
}
