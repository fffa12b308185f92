// A strict JSON reader: recursive descent over the grammar, nothing more.
#include "json_reader.h"

#include <stdio.h>
#include <string.h>

// Parses a NUL-terminated text in one pass and stores each scalar with its path in the caller's
// document. ReadJson sets up the cursor; ReadValue chooses by the first byte between ReadMembers,
// ReadString, a literal word and ReadNumber, and ReadMembers calls ReadValue again with a longer
// path. They share one Reader and move `at` past what they accept. A failure returns false up the
// whole chain.
struct Reader {
    const unsigned char* at;
    JsonDocument* document;
};

// Only the first message is kept, so the innermost cause survives when callers fail in turn: a bad
// escape inside a key is not replaced by "expected a key".
static bool Failed(Reader* reader, const char* what) {
    if (reader->document->error[0] == '\0')
        snprintf(reader->document->error, sizeof reader->document->error, "%s at \"%.20s\"", what,
                 reinterpret_cast<const char*>(reader->at));
    return false;
}

static void SkipSpace(Reader* reader) {
    while (*reader->at == ' ' || *reader->at == '\t' || *reader->at == '\n' || *reader->at == '\r')
        ++reader->at;
}

// `text` need not end at `length`: a number is passed as a pointer into the input. Path and text
// are cut to fit their fields.
static bool Keep(Reader* reader, const char* path, const char* text, size_t length, bool isString) {
    JsonDocument* document = reader->document;
    if (document->count == MaxJsonValues)
        return Failed(reader, "too many values");
    JsonValue& value = document->values[document->count++];
    snprintf(value.path, sizeof value.path, "%s", path);
    snprintf(value.text, sizeof value.text, "%.*s", static_cast<int>(length), text);
    value.isString = isString;
    return true;
}

// One UTF-8 sequence of 2 to 4 bytes, no overlong form, no surrogate.
static int Utf8Length(const unsigned char* s) {
    int length = s[0] >= 0xF0 && s[0] <= 0xF4 ? 4 : s[0] >= 0xE0 ? 3 : s[0] >= 0xC2 ? 2 : 0;
    if (length == 0 || s[0] > 0xF4)
        return 0;
    // A NUL is no continuation byte, so a sequence cut off by the end of the text is refused
    // before anything beyond it is read.
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
    }
    // Limits on the second byte: E0 80 and F0 80 would be overlong, ED A0 starts a surrogate, and
    // F4 90 lies above U+10FFFF.
    if ((s[0] == 0xE0 && s[1] < 0xA0) || (s[0] == 0xED && s[1] >= 0xA0) ||
        (s[0] == 0xF0 && s[1] < 0x90) || (s[0] == 0xF4 && s[1] >= 0x90))
        return 0;
    return length;
}

static bool ReadString(Reader* reader, char* out, size_t size) {
    ++reader->at; // the opening quote
    size_t used = 0;
    for (;;) {
        const unsigned char c = *reader->at;
        if (c == '"')
            break;
        // This also catches the terminating NUL, so an unclosed string fails here.
        if (c < 0x20)
            return Failed(reader, "control character in a string");
        char piece[8] = {static_cast<char>(c), 0};
        int length = 1;
        if (c == '\\') {
            const unsigned char e = reader->at[1];
            const char* plain = strchr("\"\\/bfnrt", e);
            if (e == 'u') {
                // strchr finds the terminator when asked for a NUL, hence the separate zero test,
                // which also stops the loop at the end of the text.
                for (int i = 2; i < 6; ++i) {
                    if (strchr("0123456789abcdefABCDEF", reader->at[i]) == NULL ||
                        reader->at[i] == 0)
                        return Failed(reader, "bad \\u escape");
                }
                unsigned code = 0;
                sscanf(reinterpret_cast<const char*>(reader->at + 2), "%4x", &code);
                piece[0] = code < 0x80 ? static_cast<char>(code) : '?';
                reader->at += 6;
            } else if (e != 0 && plain != NULL) {
                piece[0] = "\"\\/\b\f\n\r\t"[plain - "\"\\/bfnrt"];
                reader->at += 2;
            } else {
                return Failed(reader, "bad escape");
            }
        } else {
            length = c < 0x80 ? 1 : Utf8Length(reader->at);
            if (length == 0)
                return Failed(reader, "invalid UTF-8");
            memcpy(piece, reader->at, length);
            reader->at += length;
        }
        // A piece goes in whole or not at all, so no UTF-8 sequence is split, and a byte stays
        // free for the NUL. What does not fit is dropped while parsing goes on.
        if (used + length < size) {
            memcpy(out + used, piece, length);
            used += length;
        }
    }
    ++reader->at;
    out[used] = '\0';
    return true;
}

static bool ReadNumber(Reader* reader, const char* path) {
    const unsigned char* start = reader->at;
    if (*reader->at == '-')
        ++reader->at;
    // A leading 0 stands alone: in 01 the cursor stops at the 1, which the caller then refuses.
    if (*reader->at == '0')
        ++reader->at;
    else if (*reader->at >= '1' && *reader->at <= '9')
        while (*reader->at >= '0' && *reader->at <= '9')
            ++reader->at;
    else
        return Failed(reader, "bad number");
    static const char* const Parts[] = {".", "eE"};
    // Fraction first, then exponent, each at most once: -1.5e+3 is taken as -1, .5 and e+3.
    for (const char* part : Parts) {
        if (strchr(part, *reader->at) == NULL || *reader->at == 0)
            continue;
        ++reader->at;
        if (part[0] == 'e' && (*reader->at == '+' || *reader->at == '-'))
            ++reader->at;
        if (*reader->at < '0' || *reader->at > '9')
            return Failed(reader, "bad number");
        while (*reader->at >= '0' && *reader->at <= '9')
            ++reader->at;
    }
    return Keep(reader, path, reinterpret_cast<const char*>(start), reader->at - start, false);
}

static bool ReadValue(Reader* reader, const char* path);

static bool ReadMembers(Reader* reader, const char* path, bool object) {
    ++reader->at;
    SkipSpace(reader);
    const char close = object ? '}' : ']';
    // An empty object or array stores nothing, so JsonAt finds no value at its path.
    if (*reader->at == close) {
        ++reader->at;
        return true;
    }
    for (int index = 0;; ++index) {
        char inner[96];
        if (object) {
            char key[64];
            if (*reader->at != '"' || !ReadString(reader, key, sizeof key))
                return Failed(reader, "expected a key");
            SkipSpace(reader);
            if (*reader->at++ != ':')
                return Failed(reader, "expected ':'");
            // The root path is empty and gets no dot: "checks" grows to "checks[2]" and then
            // "checks[2].name".
            snprintf(inner, sizeof inner, "%s%s%s", path, path[0] != '\0' ? "." : "", key);
        } else {
            snprintf(inner, sizeof inner, "%s[%d]", path, index);
        }
        if (!ReadValue(reader, inner))
            return false;
        SkipSpace(reader);
        if (*reader->at == close) {
            ++reader->at;
            return true;
        }
        if (*reader->at++ != ',')
            return Failed(reader, "expected ',' or the end");
        // The closing bracket is not accepted after a comma, so [1,] fails in ReadValue.
        SkipSpace(reader);
    }
}

static bool ReadValue(Reader* reader, const char* path) {
    SkipSpace(reader);
    const unsigned char c = *reader->at;
    if (c == '{' || c == '[')
        return ReadMembers(reader, path, c == '{');
    if (c == '"') {
        // One buffer serves every string value, since Keep copies it before the next is read.
        static char text[1024];
        return ReadString(reader, text, sizeof text) &&
               Keep(reader, path, text, strlen(text), true);
    }
    static const char* const Words[] = {"true", "false", "null"};
    for (const char* word : Words) {
        const size_t length = strlen(word);
        if (strncmp(reinterpret_cast<const char*>(reader->at), word, length) == 0) {
            reader->at += length;
            return Keep(reader, path, word, length, false);
        }
    }
    return ReadNumber(reader, path);
}

bool ReadJson(const char* text, JsonDocument* document) {
    document->count = 0;
    document->error[0] = '\0';
    Reader reader = {reinterpret_cast<const unsigned char*>(text), document};
    if (!ReadValue(&reader, ""))
        return false;
    SkipSpace(&reader);
    return *reader.at == '\0' || Failed(&reader, "text after the value");
}

// The search runs in reading order, so the first of two duplicate keys wins. The pointer leads
// into `document` and is good only until that is parsed into again or goes away.
const JsonValue* JsonAt(const JsonDocument& document, const char* path) {
    for (int i = 0; i < document.count; ++i) {
        if (strcmp(document.values[i].path, path) == 0)
            return &document.values[i];
    }
    return NULL;
}
