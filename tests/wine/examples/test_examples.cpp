// The example plug-in as an author checks it: padhost.exe --check PadPin.vqx
// --report, which must end with no check failed, every check passed (only
// gui-objects may be not applicable, where the system counts no GUI objects),
// and a report with the same summary; for the mingw-w64 build and for the
// build with clang-cl and lld-link, Visual C++'s ABI. The timing check's
// result is the machine's as much as the plug-in's, so it is never asserted.
// And PadPin's settings path as a host may pass it: null, too long, valid.
#include "fw_test.h"

// The example's two builds, beside the test program, and the linker each
// comes from, as its PE header's linker version shows it (GNU ld writes its
// own 2.x; lld-link writes Visual C++'s 14.0).
static const struct {
    const char* label;
    const char* file;
    BYTE linkerMajor;
} Builds[] = {
    {"mingw-w64", "PadPin.vqx", 2},
    {"clang-cl and lld-link", "msvc\\PadPin.vqx", 14},
};

// The checks of today at least, each on its row of the report.
static const char* const TodaysChecks[] = {"load",
                                           "exports",
                                           "calling-convention",
                                           "name-buffer",
                                           "explanation-buffer",
                                           "menu-records",
                                           "life-20-pads",
                                           "leaks",
                                           "no-pad-queries",
                                           "closed-pad",
                                           "destroyed-window",
                                           "indexes-out-of-range",
                                           "settings-empty-path",
                                           "settings-read-only"};

static char output[1 << 17];
static char report[1 << 17];

static bool StartsWith(const char* text, const char* prefix) {
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

// The check's name on a console line "RESULT NAME TEXT", after the result.
static void CheckNameOf(const char* line, const char* result, char* name, size_t size) {
    const char* at = line + strlen(result);
    while (*at == ' ')
        ++at;
    size_t length = 0;
    while (at[length] != ' ' && at[length] != '\n' && at[length] != '\0')
        ++length;
    snprintf(name, size, "%.*s", static_cast<int>(length), at);
}

// Each console line that reports a check: its result is allowed for its name.
static int CheckLines(const char* build) {
    static const char* const Results[] = {"passed ", "failed ", "warning ", "not applicable "};
    int lines = 0;
    for (const char* at = output; *at != '\0';) {
        const char* end = strchr(at, '\n');
        for (const char* result : Results) {
            if (!StartsWith(at, result))
                continue;
            char name[64];
            CheckNameOf(at, result, name, sizeof name);
            SetCase("%s: %s: %.*s", build, name,
                    static_cast<int>(end != NULL ? end - at : strlen(at)), at);
            ++lines;
            if (strcmp(name, "timing") == 0)
                CHECK(strcmp(result, "failed ") != 0);
            else if (strcmp(name, "gui-objects") == 0)
                CHECK(strcmp(result, "passed ") == 0 || strcmp(result, "not applicable ") == 0);
            else
                CHECK(strcmp(result, "passed ") == 0);
        }
        at = end != NULL ? end + 1 : at + strlen(at);
    }
    return lines;
}

static BYTE LinkerMajorVersion(const char* path) {
    static char image[1 << 16];
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    DWORD read = 0;
    if (file != INVALID_HANDLE_VALUE) {
        ReadFile(file, image, sizeof image, &read, NULL);
        CloseHandle(file);
    }
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    if (read < sizeof *dos || dos->e_magic != IMAGE_DOS_SIGNATURE ||
        static_cast<DWORD>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS32) > read)
        return 0;
    const IMAGE_NT_HEADERS32* nt =
        reinterpret_cast<const IMAGE_NT_HEADERS32*>(image + dos->e_lfanew);
    return nt->OptionalHeader.MajorLinkerVersion;
}

TEST(PadPinGetsACleanReport) {
    char folder[MAX_PATH];
    GetModuleFileNameA(NULL, folder, MAX_PATH);
    *strrchr(folder, '\\') = '\0';
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    for (const auto& build : Builds) {
        char plugin[MAX_PATH];
        snprintf(plugin, sizeof plugin, "%s\\%s", folder, build.file);
        SetCase("%s: the linker", build.label);
        CHECK_EQ(static_cast<int>(build.linkerMajor), static_cast<int>(LinkerMajorVersion(plugin)));

        char reportPath[MAX_PATH];
        snprintf(reportPath, sizeof reportPath, "%s\\PadPin-%d-report.md", scratch,
                 static_cast<int>(&build - Builds));
        char command[3 * MAX_PATH];
        snprintf(command, sizeof command,
                 "\"%s\\padhost.exe\" --check \"%s\" --report \"%s\" --seed 1", folder, plugin,
                 reportPath);
        SetCase("%s: the checker's exit code", build.label);
        CHECK_EQ(0u, RunProgram(command, folder, output, sizeof output));
        printf("%s: %s", build.label, output);
        ReadWholeFile(reportPath, report, sizeof report);

        const int lines = CheckLines(build.label);
        SetCase("%s: summary and report", build.label);
        for (const char* name : TodaysChecks) {
            char row[64];
            snprintf(row, sizeof row, "| `%s` | passed | ", name);
            CHECK(strstr(report, row) != NULL);
        }
        CHECK(lines >= 19);
        CHECK(strstr(output, ", 0 failed, ") != NULL);
        CHECK(StartsWith(report, "# Plug-in check: PadPin.vqx\n"));
        CHECK(strstr(report, "\n**Summary:** ") != NULL);
        CHECK(strstr(report, "3 caption(s): \"Pin(&P)\", \"Normal(&N)\", "
                             "\"Keep on top(&T)\"") != NULL);
    }
}

static bool FileExists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// A null settings path and one too long to copy whole are no paths: PadPin
// answers 0 and writes no file at End, neither the path cut short (a file
// of another name) nor any other; a valid path answers 1 and is written.
TEST(PadPinRefusesAPathItCannotKeepWhole) {
    char folder[MAX_PATH];
    GetModuleFileNameA(NULL, folder, MAX_PATH);
    *strrchr(folder, '\\') = '\0';
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    // MAX_PATH - 1 characters and 20 more: cut to MAX_PATH - 1 it names a file in scratch.
    char cut[MAX_PATH];
    snprintf(cut, sizeof cut, "%s\\", scratch);
    memset(cut + strlen(cut), 'p', MAX_PATH - 1 - strlen(cut));
    cut[MAX_PATH - 1] = '\0';
    char tooLong[MAX_PATH + 20];
    snprintf(tooLong, sizeof tooLong, "%s%s", cut, "-and-twenty-more.ini");
    char valid[MAX_PATH];
    snprintf(valid, sizeof valid, "%s\\PadPin.ini", scratch);
    const struct {
        const char* label;
        const char* path;
        LONG answer;
    } Paths[] = {
        {"a null path", NULL, 0},
        {"a path of more than MAX_PATH bytes", tooLong, 0},
        {"a valid path", valid, 1},
    };
    char plugin[MAX_PATH];
    snprintf(plugin, sizeof plugin, "%s\\PadPin.vqx", folder);
    for (const auto& row : Paths) {
        SetCase("%s", row.label);
        Plugin pin;
        CHECK(LoadPlugin(plugin, &pin));
        if (pin.setInitFile == NULL) {
            UnloadPlugin(&pin);
            continue;
        }
        CHECK_EQ(row.answer, pin.setInitFile(row.path));
        CHECK_EQ(1, pin.beginPlugin());
        CHECK_EQ(1, pin.endPlugin());
        UnloadPlugin(&pin);
        CHECK(!FileExists(cut));
        CHECK_EQ(row.answer == 1, FileExists(valid));
    }
}
