// The private-profile behaviour the core relies on, as one table: the native
// tests run it against the in-memory settings file, the Wine tests against
// the real GetPrivateProfileIntA and WritePrivateProfileStringA, so the fake
// cannot drift from the real functions.
#pragma once

#include <stdint.h>

struct ProfileWrite {
    const char* section; // null: no write
    const char* key;
    const char* value; // null deletes the key
};

struct ProfileCase {
    const char* label;
    ProfileWrite writes[2]; // made in order on an empty file
    const char* section;    // then this key is read
    const char* key;
    int32_t fallback;
    uint32_t expected;
};

static const ProfileCase ProfileCases[] = {
    {"a missing key reads as the default 0", {}, "PadStyle", "Pad00000", 0, 0},
    {"a missing key reads as the default 1", {}, "PadStyle", "Style00000", 1, 1},
    {"a missing key reads as a negative default, unsigned",
     {{"PadStyle", "Pad00001", "3"}},
     "PadStyle",
     "Pad00000",
     INT32_MIN,
     0x80000000u},
    {"-1 reads as 4294967295",
     {{"GeneralSetting", "DataCnt", "-1"}},
     "GeneralSetting",
     "DataCnt",
     0,
     4294967295u},
    {"a negative number reads modulo 2^32",
     {{"PadStyle", "Pad00000", "-7"}},
     "PadStyle",
     "Pad00000",
     0,
     4294967289u},
    {"a plain number", {{"PadStyle", "Style00000", "4"}}, "PadStyle", "Style00000", 1, 4},
    {"a number above 2^31",
     {{"GeneralSetting", "DataCnt", "2147483648"}},
     "GeneralSetting",
     "DataCnt",
     0,
     2147483648u},
    {"4294967295 as written",
     {{"GeneralSetting", "DataCnt", "4294967295"}},
     "GeneralSetting",
     "DataCnt",
     0,
     4294967295u},
    {"an explicit plus sign", {{"PadStyle", "Pad00000", "+12"}}, "PadStyle", "Pad00000", 0, 12},
    {"digits stop at the first other character",
     {{"PadStyle", "Pad00000", "12abc"}},
     "PadStyle",
     "Pad00000",
     0,
     12},
    {"no digits read as 0", {{"PadStyle", "Pad00000", "abc"}}, "PadStyle", "Pad00000", 5, 0},
    {"an empty value reads as the default",
     {{"PadStyle", "Style00000", ""}},
     "PadStyle",
     "Style00000",
     1,
     1},
    {"a null value deletes the key",
     {{"PadStyle", "Pad00000", "7"}, {"PadStyle", "Pad00000", nullptr}},
     "PadStyle",
     "Pad00000",
     0,
     0},
    {"deleting a missing key leaves the others",
     {{"PadStyle", "Pad00000", "7"}, {"PadStyle", "Pad00001", nullptr}},
     "PadStyle",
     "Pad00000",
     0,
     7},
    {"a second write replaces the value",
     {{"PadStyle", "Pad00000", "7"}, {"PadStyle", "Pad00000", "9"}},
     "PadStyle",
     "Pad00000",
     0,
     9},
    {"key names compare without case",
     {{"PadStyle", "pad00000", "8"}},
     "PadStyle",
     "PAD00000",
     0,
     8},
    {"section names compare without case",
     {{"padstyle", "Pad00000", "8"}},
     "PadStyle",
     "Pad00000",
     0,
     8},
    {"the same key in another section is another key",
     {{"GeneralSetting", "Pad00000", "8"}},
     "PadStyle",
     "Pad00000",
     3,
     3},
};

// GetPrivateProfileStringA, with which the core reads the entry count.
struct ProfileTextCase {
    const char* label;
    ProfileWrite writes[2]; // made in order on an empty file
    const char* section;    // then this key is read
    const char* key;
    const char* fallback;
    uint32_t size; // of the buffer
    const char* expected;
    uint32_t expectedLength; // the answer
};

static const ProfileTextCase ProfileTextCases[] = {
    {"a missing key reads as the fallback", {}, "GeneralSetting", "DataCnt", "none", 32, "none", 4},
    {"an empty value reads as empty, not as the fallback",
     {{"GeneralSetting", "DataCnt", ""}},
     "GeneralSetting",
     "DataCnt",
     "none",
     32,
     "",
     0},
    {"a word reads as written",
     {{"GeneralSetting", "DataCnt", "two"}},
     "GeneralSetting",
     "DataCnt",
     "",
     32,
     "two",
     3},
    {"code page 932 bytes read as written",
     {{"GeneralSetting", "DataCnt", "\x82\x51"}},
     "GeneralSetting",
     "DataCnt",
     "",
     32,
     "\x82\x51",
     2},
    {"a value longer than the buffer is cut to fit",
     {{"GeneralSetting", "DataCnt", "123456"}},
     "GeneralSetting",
     "DataCnt",
     "",
     4,
     "123",
     3},
    {"a deleted key reads as the fallback",
     {{"GeneralSetting", "DataCnt", "2"}, {"GeneralSetting", "DataCnt", nullptr}},
     "GeneralSetting",
     "DataCnt",
     "",
     32,
     "",
     0},
};

// Entry counts as a person may write them. The core reads the count as text
// and takes the number GetPrivateProfileIntA would read; where there is no
// number to read (`readable` false), GetPrivateProfileIntA answers 0, as for
// a count of 0, so the core takes the count as damage instead.
struct CountTextCase {
    const char* text;
    bool readable;
    uint32_t count;
};

static const CountTextCase CountTextCases[] = {
    {"3", true, 3},
    {"+12", true, 12},
    {"12abc", true, 12},
    {"0", true, 0},
    {"0two", true, 0},
    {"-1", true, 4294967295u},
    {"4294967295", true, 4294967295u},
    {"4294967296", true, 0},
    {"", false, 0},
    {"two", false, 0},
    {"\x82\x51", false, 0}, // full-width 2
    {"-", false, 0},
    {"+x", false, 0},
};
