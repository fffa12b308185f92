// The name and explanation texts and the host's buffer rule: at most size - 2
// bytes and a NUL, the last byte of the buffer never written, only the low 16
// bits of the size counted. Expected bytes come from expected_texts.txt.
#include "expected_texts.h"
#include "fw_test.h"

static const unsigned char Fill = 0xCC;
constexpr int BufferSize = 256;

// The explanation as the host shows it: the head, an empty line, then the
// three maker lines, each closed by CR LF.
static int ComposeExplanation(char* text) {
    snprintf(text, BufferSize, "%s\r\n\r\n%s\r\n%s\r\n%s\r\n", ExpectedExplanationHead,
             ExpectedRightsLine, ExpectedUrlLine, ExpectedMailLine);
    return static_cast<int>(strlen(text));
}

enum WhichText { NameText, ExplanationText };

// Bytes of text before the NUL, or this when the buffer must stay untouched.
constexpr int Untouched = -1000;

struct BufferRow {
    const char* label;
    WhichText text;
    bool fromLength; // size and copied are offsets from the text's length
    UINT size;
    LONG answer;
    int copied;
};

static const BufferRow BufferRows[] = {
    {"name, size 21", NameText, false, 21, 1, 19},
    {"name, size 300", NameText, false, 300, 1, 19},
    {"name, size 20 cuts the full stop", NameText, false, 20, 1, 18},
    {"name, size 3", NameText, false, 3, 1, 1},
    {"name, size 2 gives an empty string", NameText, false, 2, 1, 0},
    {"name, size 1 writes nothing", NameText, false, 1, 1, Untouched},
    {"name, size 2^16 + 20 acts as 20", NameText, false, 0x10000 + 20, 1, 18},
    {"name, size 2^16 + 1 acts as 1", NameText, false, 0x10001, 1, Untouched},
    {"name, size 0 is refused", NameText, false, 0, 0, Untouched},
    {"name, size 2^16 is refused", NameText, false, 0x10000, 0, Untouched},
    {"explanation, size 24 gives the head alone", ExplanationText, false, 24, 1, 22},
    {"explanation, size 23 keeps a lead byte", ExplanationText, false, 23, 1, 21},
    {"explanation, size 5 keeps a character and a lead byte", ExplanationText, false, 5, 1, 3},
    {"explanation, size 4 keeps one character", ExplanationText, false, 4, 1, 2},
    {"explanation, length + 2 gives the whole text", ExplanationText, true, 2, 1, 0},
    {"explanation, length + 40 gives the whole text", ExplanationText, true, 40, 1, 0},
    {"explanation, length + 1 drops the last LF", ExplanationText, true, 1, 1, -1},
    {"explanation, size 2^16 + 24 acts as 24", ExplanationText, false, 0x10000 + 24, 1, 22},
    {"explanation, size 1 writes nothing", ExplanationText, false, 1, 1, Untouched},
    {"explanation, size 0 is refused", ExplanationText, false, 0, 0, Untouched},
};

TEST(TextsHaveTheExpectedBytes) {
    char explanation[BufferSize];
    const int length = ComposeExplanation(explanation);
    CHECK_EQ(19, ExpectedNameSize);
    CHECK_EQ(22, ExpectedExplanationHeadSize);
    // Head, two line breaks, three lines each with its ideographic space.
    CHECK_EQ(22 + 4 + ExpectedRightsLineSize + ExpectedUrlLineSize + ExpectedMailLineSize + 6,
             length);
    CHECK_BYTES("\x81\x40", ExpectedRightsLine, 2);
    CHECK_BYTES("\x81\x40"
                "URL    : ",
                ExpectedUrlLine, 11);
    CHECK_BYTES("\x81\x40"
                "E-Mail : ",
                ExpectedMailLine, 11);
}

TEST(BufferRuleAsATable) {
    Plugin plugin;
    LoadFramewright(&plugin);
    char explanation[BufferSize];
    const int explanationLength = ComposeExplanation(explanation);
    int row = 0;
    for (const BufferRow& r : BufferRows) {
        SetCase("row %d (%s)", row++, r.label);
        const char* text = r.text == NameText ? ExpectedName : explanation;
        const int length =
            r.text == NameText ? static_cast<int>(ExpectedNameSize) : explanationLength;
        const UINT size = r.fromLength ? length + r.size : r.size;
        const int copied = r.fromLength ? length + r.copied : r.copied;
        unsigned char buffer[BufferSize];
        memset(buffer, Fill, sizeof buffer);
        VQXTextFn fn = r.text == NameText ? plugin.getName : plugin.getExplanation;
        CHECK_EQ(r.answer, fn(reinterpret_cast<char*>(buffer), size));
        unsigned char expected[BufferSize];
        memset(expected, Fill, sizeof expected);
        if (copied >= 0) {
            memcpy(expected, text, copied);
            expected[copied] = 0;
        }
        CHECK_BYTES(expected, buffer, sizeof buffer);
    }
    UnloadPlugin(&plugin);
}

TEST(NullBufferIsRefused) {
    Plugin plugin;
    LoadFramewright(&plugin);
    const UINT sizes[] = {0, 21, 0x10000, 400};
    for (UINT size : sizes) {
        SetCase("size %u", size);
        CHECK_EQ(0, plugin.getName(NULL, size));
        CHECK_EQ(0, plugin.getExplanation(NULL, size));
    }
    UnloadPlugin(&plugin);
}

// A buffer that ends where an inaccessible page begins. A vectored handler
// runs before any handler inside the system's string functions, so a write
// past the buffer is counted even if the copy itself swallows the fault.
static volatile LONG guardFaults;
static char* guardPage;

static LONG CALLBACK CountGuardFaults(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
        char* address = reinterpret_cast<char*>(record->ExceptionInformation[1]);
        if (address >= guardPage && address < guardPage + 4096)
            InterlockedIncrement(&guardFaults);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

struct GuardRow {
    const char* label;
    WhichText text;
    UINT size;
    int copied;
};

TEST(NothingIsWrittenPastTheBuffer) {
    Plugin plugin;
    LoadFramewright(&plugin);
    char explanation[BufferSize];
    const int explanationLength = ComposeExplanation(explanation);
    char* pages =
        static_cast<char*>(VirtualAlloc(NULL, 8192, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD oldProtect = 0;
    CHECK(pages != NULL && VirtualProtect(pages + 4096, 4096, PAGE_NOACCESS, &oldProtect));
    guardPage = pages + 4096;
    PVOID handler = AddVectoredExceptionHandler(1, CountGuardFaults);

    // The detector itself: a copy one byte too long must be seen.
    guardFaults = 0;
    lstrcpynA(guardPage - 4, ExpectedName, 6);
    CHECK_EQ(1, guardFaults);

    const UINT explanationSize = static_cast<UINT>(explanationLength + 2);
    const GuardRow rows[] = {
        {"name, size 21", NameText, 21, 19},
        {"name, size 20", NameText, 20, 18},
        {"name, size 2", NameText, 2, 0},
        {"name, size 1", NameText, 1, -1},
        {"explanation, size 24", ExplanationText, 24, 22},
        {"explanation, whole", ExplanationText, explanationSize, explanationLength},
    };
    for (const GuardRow& r : rows) {
        SetCase("%s", r.label);
        char* buffer = guardPage - r.size;
        memset(buffer, Fill, r.size);
        guardFaults = 0;
        VQXTextFn fn = r.text == NameText ? plugin.getName : plugin.getExplanation;
        CHECK_EQ(1, fn(buffer, r.size));
        CHECK_EQ(0, guardFaults);
        CHECK_EQ(Fill, static_cast<unsigned char>(buffer[r.size - 1]));
        if (r.copied >= 0) {
            CHECK_BYTES(r.text == NameText ? ExpectedName : explanation, buffer, r.copied);
            CHECK_EQ(0, buffer[r.copied]);
        }
    }
    RemoveVectoredExceptionHandler(handler);
    VirtualFree(pages, 0, MEM_RELEASE);
    UnloadPlugin(&plugin);
}
