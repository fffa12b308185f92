// Private-profile access to the settings file. The path is read again at
// every call, so a new path from the host takes effect at the next access.
#include "settings_file.h"

#include "frame_rules.h"
#include "system_calls.h"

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
            for (int i = 0; i <= length; ++i)
                settingsPath[i] = path[i];
            return TRUE;
        }
    }
    return FALSE;
}

BOOL HasSettingsFile() {
    return settingsPath[0] != '\0';
}

// "%d" with at least `minDigits` digits, zero-padded: "-5", "00012". Written
// here rather than with wsprintfA so the same text comes out natively.
static void FormatNumber(char* text, LONG value, int minDigits) {
    UINT magnitude = value < 0 ? 0u - static_cast<UINT>(value) : static_cast<UINT>(value);
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *text++ = '-';
    for (int pad = count; pad < minDigits; ++pad)
        *text++ = '0';
    while (count > 0)
        *text++ = digits[--count];
    *text = '\0';
}

static const char PadKeyPrefix[] = "Pad";
static const char StyleKeyPrefix[] = "Style";
constexpr int EntryKeyDigits = 5;

static void FormatEntryKey(char* key, const char* prefix, DWORD entry) {
    while (*prefix != '\0')
        *key++ = *prefix++;
    FormatNumber(key, static_cast<LONG>(entry), EntryKeyDigits);
}

static UINT ReadInt(const char* section, const char* key, INT fallback) {
    if (!HasSettingsFile())
        return static_cast<UINT>(fallback);
    return profileCalls.getInt(section, key, fallback, settingsPath);
}

static void WriteValue(const char* section, const char* key, const char* value) {
    if (HasSettingsFile())
        profileCalls.writeString(section, key, value, settingsPath);
}

// Reads a number as GetPrivateProfileIntA does: blanks skipped, an optional
// sign, decimal digits up to the first other character, kept modulo 2^32.
// Answers FALSE when there is no digit to read.
static BOOL ParseNumber(const char* text, DWORD* number) {
    while (*text != '\0' && static_cast<unsigned char>(*text) <= ' ')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (*text < '0' || *text > '9')
        return FALSE;
    DWORD value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + static_cast<DWORD>(*text - '0');
    *number = negative ? 0u - value : value;
    return TRUE;
}

// Room for any count a person would write; a longer value is no count.
constexpr DWORD CountTextSize = 32;

// Read as text: GetPrivateProfileIntA answers 0 alike for "0", "two", "",
// full-width digits and a missing key.
BOOL ReadEntryCount(DWORD* count) {
    if (!HasSettingsFile())
        return FALSE;
    char text[CountTextSize];
    const DWORD length =
        profileCalls.getString(GeneralSection, CountKey, "", text, CountTextSize, settingsPath);
    return length < CountTextSize - 1 && ParseNumber(text, count);
}

void WriteEntryCount(DWORD count) {
    char value[KeySize];
    FormatNumber(value, static_cast<LONG>(count), 1);
    WriteValue(GeneralSection, CountKey, value);
}

static UINT ReadEntryKey(const char* keyPrefix, DWORD entry, INT fallback) {
    char key[KeySize];
    FormatEntryKey(key, keyPrefix, entry);
    return ReadInt(PadSection, key, fallback);
}

// A null value deletes the key.
static void WriteEntryKey(const char* keyPrefix, DWORD entry, const char* value) {
    char key[KeySize];
    FormatEntryKey(key, keyPrefix, entry);
    WriteValue(PadSection, key, value);
}

static void WriteEntryNumber(const char* keyPrefix, DWORD entry, LONG number) {
    char value[KeySize];
    FormatNumber(value, number, 1);
    WriteEntryKey(keyPrefix, entry, value);
}

LONG ReadEntryPadId(DWORD entry) {
    return static_cast<LONG>(ReadEntryKey(PadKeyPrefix, entry, 0));
}

BOOL ReadPresentEntryPadId(DWORD entry, LONG* padId) {
    // No pad ID is this value in practice; reading it means the key is missing.
    const INT missing = static_cast<INT>(0x80000000u);
    const LONG value = static_cast<LONG>(ReadEntryKey(PadKeyPrefix, entry, missing));
    if (value == missing)
        return FALSE;
    *padId = value;
    return TRUE;
}

LONG ReadEntryStyle(DWORD entry) {
    return static_cast<LONG>(ReadEntryKey(StyleKeyPrefix, entry, FrameStandard));
}

void WriteEntry(DWORD entry, LONG padId, LONG style) {
    WriteEntryNumber(PadKeyPrefix, entry, padId);
    WriteEntryNumber(StyleKeyPrefix, entry, style);
}

void DeleteEntry(DWORD entry) {
    WriteEntryKey(PadKeyPrefix, entry, NULL);
    WriteEntryKey(StyleKeyPrefix, entry, NULL);
}
