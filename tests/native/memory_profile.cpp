// The in-memory settings file behind the core's ProfileCalls.
#include "memory_profile.h"

#include "fake_host.h"
#include "system_calls.h"

#include <map>

namespace {

struct Value {
    long order; // when the key was first written, for the file order
    std::string name;
    std::string text;
};

// Sections and keys by their lower-case names.
typedef std::map<std::string, Value> Section;

bool exists;
std::map<std::string, Section> sections;
long nextOrder;
std::string lastPath;
int reads, writes;
std::string log;
bool logging = true;

std::string Lower(const char* name) {
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return lower;
}

Value* FindValue(const char* section, const char* key) {
    auto found = sections.find(Lower(section));
    if (found == sections.end())
        return nullptr;
    auto value = found->second.find(Lower(key));
    return value != found->second.end() ? &value->second : nullptr;
}

void Store(const char* section, const char* key, const char* text) {
    Value& value = sections[Lower(section)][Lower(key)];
    if (value.name.empty())
        value = {nextOrder++, key, text};
    else
        value.text = text;
}

void Note(const std::string& item) {
    if (!logging)
        return;
    if (!log.empty())
        log += ' ';
    log += item;
    NoteCombinedCall(item);
}

// As GetPrivateProfileIntA reads a number: blanks skipped, an optional sign,
// decimal digits up to the first other character, kept modulo 2^32.
UINT ParseNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    UINT value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + static_cast<UINT>(text[i] - '0');
    return negative ? 0u - value : value;
}

UINT WINAPI GetInt(const char* section, const char* key, INT fallback, const char* path) {
    lastPath = path;
    ++reads;
    if (logging)
        Note(std::string("read(") + key + ")");
    const Value* value = FindValue(section, key);
    if (value == nullptr || value->text.empty())
        return static_cast<UINT>(fallback);
    return ParseNumber(value->text);
}

DWORD WINAPI GetString(const char* section, const char* key, const char* fallback, char* text,
                       DWORD size, const char* path) {
    lastPath = path;
    ++reads;
    if (logging)
        Note(std::string("read(") + key + ")");
    const Value* value = FindValue(section, key);
    const std::string found = value != nullptr ? value->text : fallback;
    if (size == 0)
        return 0;
    const DWORD length = found.size() < size ? static_cast<DWORD>(found.size()) : size - 1;
    found.copy(text, length);
    text[length] = '\0';
    return length;
}

BOOL WINAPI WriteString(const char* section, const char* key, const char* value, const char* path) {
    lastPath = path;
    ++writes;
    exists = true;
    if (logging)
        Note(value != nullptr ? std::string("write(") + key + "=" + value + ")"
                              : std::string("delete(") + key + ")");
    if (value == nullptr) {
        auto found = sections.find(Lower(section));
        if (found != sections.end())
            found->second.erase(Lower(key));
    } else {
        Store(section, key, value);
    }
    return TRUE;
}

} // namespace

const ProfileCalls profileCalls = {GetInt, GetString, WriteString};

void ResetMemoryProfile() {
    exists = false;
    sections.clear();
    lastPath.clear();
    reads = writes = 0;
    log.clear();
    logging = true;
}

void SetMemoryProfileText(const std::string& text) {
    sections.clear();
    exists = true;
    std::string section;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const size_t equals = line.find('=');
        if (!line.empty() && line[0] == '[')
            section = line.substr(1, line.find(']') - 1);
        else if (equals != std::string::npos && !section.empty())
            Store(section.c_str(), line.substr(0, equals).c_str(), line.substr(equals + 1).c_str());
    }
}

bool MemoryProfileExists() {
    return exists;
}

std::string MemoryProfileValue(const std::string& section, const std::string& key) {
    const Value* value = FindValue(section.c_str(), key.c_str());
    return value != nullptr ? value->text : "(missing)";
}

std::string MemoryProfileSectionText(const std::string& name) {
    std::map<long, const Value*> inOrder;
    auto found = sections.find(Lower(name.c_str()));
    if (found != sections.end()) {
        for (const auto& pair : found->second)
            inOrder[pair.second.order] = &pair.second;
    }
    std::string text;
    for (const auto& pair : inOrder)
        text += (text.empty() ? "" : " ") + pair.second->name + "=" + pair.second->text;
    return text;
}

std::string MemoryProfileLastPath() {
    return lastPath;
}

int MemoryProfileReads() {
    return reads;
}

int MemoryProfileWrites() {
    return writes;
}

std::string MemoryProfileLog() {
    return log;
}

void ResetMemoryProfileLog() {
    log.clear();
}

void SetMemoryProfileLogging(bool on) {
    logging = on;
}
