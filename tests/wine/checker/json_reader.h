// A small strict JSON reader for the checker's machine-readable report: it
// accepts only what RFC 8259 allows (valid UTF-8 included) and keeps every
// scalar under its path, "checks[2].name", as its text (strings unescaped).
#pragma once

#include <stddef.h>

constexpr int MaxJsonValues = 4096;

struct JsonValue {
    char path[96];
    char text[1024];
    bool isString;
};

struct JsonDocument {
    JsonValue values[MaxJsonValues];
    int count;
    char error[128]; // empty when the whole text parsed
};

// Parses `text`; answers false (with `error` said) unless it is one JSON value.
bool ReadJson(const char* text, JsonDocument* document);
// The value at `path`, or NULL.
const JsonValue* JsonAt(const JsonDocument& document, const char* path);
