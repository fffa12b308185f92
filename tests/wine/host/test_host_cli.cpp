// padhost.exe from a command line, as a new user tries it: --help and /?
// list every option and step, --version names both versions, and whatever
// the host cannot use (a plug-in file, a settings path, a tour step) is named
// with the reason and what to do, with a non-zero exit and nothing changed.
#include "../../../res/version.h"
#include "fw_test.h"
#include "host_run.h"

static char output[65536];

static const char* const HelpOptions[] = {
    "--ini PATH",        "--tour FILE",   "--steps",
    "--out FOLDER",      "--frame N",     "--allow-session-frame",
    "--backdrop",        "--no-backdrop", "--help, /?",
    "--version",         "Exit codes:",   "--report FILE.md",
    "--json FILE.json",  "--strict",      "--seed N",
    "--call-timeout MS", "--only CHECK",  "--habits",
};

static const char* const HelpSteps[] = {
    "open ID L T R B",
    "close ID",
    "pick ID ITEM [P]",
    "menu ID [NAME]",
    "options [NAME]",
    "about [NAME]",
    "start",
    "stop",
    "restart",
    "shot NAME [L T R B]",
    "list",
    "frame N",
    "wait MS",
    "quit",
};

TEST(HelpListsEveryOptionAndStep) {
    static const char* const Spellings[] = {"--help", "/?"};
    for (const char* spelling : Spellings) {
        SetCase("%s", spelling);
        CHECK_EQ(0, RunHost(spelling, output, sizeof output));
        for (const char* option : HelpOptions)
            CHECK_OUTPUT_HAS(output, option);
        for (const char* step : HelpSteps) {
            char line[64];
            snprintf(line, sizeof line, "\n  %s", step); // a line of the step list
            CHECK_OUTPUT_HAS(output, line);
        }
        CHECK(strstr(output, "cannot load") == NULL); // "/?" is no plug-in path
    }
}

TEST(VersionNamesTheHostAndThePlugin) {
    CHECK_EQ(0, RunHost("Framewright.vqx --version", output, sizeof output));
    printf("%s", output);
    CHECK_OUTPUT(output, "padhost " FRAMEWRIGHT_VERSION_TEXT);
    CHECK_OUTPUT(output, "Framewright.vqx " FRAMEWRIGHT_VERSION_TEXT);
}

// Every wrong word of the command line is named, with the usage lines after
// it (--help has the rest), and exit code 2 before anything starts.
static const struct {
    const char* arguments;
    const char* words;
} WrongCommandLines[] = {
    {"--no-such-option",
     "padhost: unknown option --no-such-option; padhost --help lists every option and step"},
    {"Framewright.vqx --ini", "padhost: --ini needs a value after it;"},
    {"Framewright.vqx --frame abc", "padhost: --frame abc: N must be a whole number;"},
    {"Framewright.vqx --frame 7x", "padhost: --frame 7x: N must be a whole number;"},
    {"Framewright.vqx --frame 500", "padhost: --frame 500: no sizing frame of 500 px here;"},
    {"Framewright.vqx Other.vqx",
     "padhost: only one plug-in file can be named (here Framewright.vqx and Other.vqx);"},
};

// The host's usage has both forms; the checker's, only its own.
enum Usage { HostUsage, CheckerUsage };

static void CheckRefusedWithTheUsage(const char* arguments, const char* words, Usage usage) {
    CHECK_EQ(2, RunHost(arguments, output, sizeof output));
    printf("%s", output);
    CHECK(strncmp(output, words, strlen(words)) == 0);
    if (usage == HostUsage)
        CHECK_OUTPUT_HAS(output, "\nusage: padhost [PLUGIN.vqx] [--ini PATH]");
    CHECK_OUTPUT_HAS(output, usage == HostUsage ? "\n       padhost --check PLUGIN.vqx"
                                                : "\nusage: padhost --check PLUGIN.vqx");
    CHECK(strstr(output, "padhost: done") == NULL);
}

TEST(WrongCommandLineIsNamedWithTheUsage) {
    for (const auto& row : WrongCommandLines) {
        SetCase("%s", row.arguments);
        CheckRefusedWithTheUsage(row.arguments, row.words, HostUsage);
    }
}

// A Windows user's spelling of an option, the host's or the checker's, is said
// to be one, unless a file of that name exists: then it is the path it names.
static const struct {
    const char* arguments;
    const char* slashed;
    const char* words;
    const char* asPath; // what is said where a file of that name exists
    Usage usage = HostUsage;
} SlashedOptions[] = {
    {"/check Framewright.vqx", "/check",
     "padhost: /check: options start with \"--\" (--check); a word that starts with \"/\" is "
     "taken as a path, and there is no such file;",
     "padhost: only one plug-in file can be named (here /check and Framewright.vqx);"},
    {"Framewright.vqx /ini x.ini", "/ini", "padhost: /ini: options start with \"--\" (--ini);",
     "padhost: only one plug-in file can be named (here Framewright.vqx and /ini);"},
    {"/HELP", "/HELP", "padhost: /HELP: options start with \"--\" (--help);",
     "padhost: cannot load the plug-in /HELP: "},
    {"--check Framewright.vqx /report r.md", "/report",
     "padhost: /report: options start with \"--\" (--report);",
     "padhost: only one plug-in file can be checked at a time (here Framewright.vqx and /report)",
     CheckerUsage},
};

TEST(SlashedOptionsAreSaidToBeOptions) {
    for (const auto& row : SlashedOptions) {
        SetCase("%s", row.arguments);
        // Wine reads "/check" as the machine's own /check, wherever the
        // program runs, and a machine may keep one (a checkout put there).
        if (GetFileAttributesA(row.slashed) != INVALID_FILE_ATTRIBUTES) {
            printf("%s names a file here, so the host takes it as a path\n", row.slashed);
            char arguments[256];
            snprintf(arguments, sizeof arguments, "%s --steps quit", row.arguments);
            CHECK(RunHost(arguments, output, sizeof output) != ProgramTimedOut);
            printf("%s", output);
            CHECK_OUTPUT_HAS(output, row.asPath);
            CHECK(strstr(output, "options start with") == NULL);
            continue;
        }
        CheckRefusedWithTheUsage(row.arguments, row.words, row.usage);
        CHECK(strstr(output, "only one plug-in") == NULL);
    }
}

// A path that starts with "/" is a path, for the plug-in as for --ini and --tour.
TEST(SlashPathsAreNoOptions) {
    CHECK_EQ(3, RunHost("/tmp/none.vqx --steps \"list\"", output, sizeof output));
    printf("%s", output);
    CHECK_OUTPUT_HAS(output, "padhost: cannot load the plug-in /tmp/none.vqx: ");
    CHECK(strstr(output, "unknown option") == NULL);
    CHECK_EQ(2, RunHost("Framewright.vqx --tour /tmp/none.txt", output, sizeof output));
    CHECK_OUTPUT_HAS(output, "padhost: cannot read the tour /tmp/none.txt: ");
    CHECK(strstr(output, "unknown option") == NULL);
}

// The system's own text for an error, as the host must show it.
static void SystemText(DWORD error, const char* file, char* text, size_t size) {
    WCHAR wide[512];
    WCHAR name[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, file, -1, name, MAX_PATH);
    DWORD_PTR arguments[9];
    for (DWORD_PTR& argument : arguments)
        argument = reinterpret_cast<DWORD_PTR>(name);
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY, NULL, error, 0, wide,
                   512, reinterpret_cast<va_list*>(arguments));
    for (WCHAR* c = wide + lstrlenW(wide) - 1; c >= wide && (*c == L'\r' || *c == L'\n'); --c)
        *c = L'\0';
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, int(size), NULL, NULL);
}

// A path as the host prints it: UTF-8, whatever the ANSI code page.
static const char* Utf8Path(const char* path, char* text, int size) {
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, size, NULL, NULL);
    return text;
}

struct LoadRow {
    const char* label;
    const char* file;
    const char* content; // written into the scratch folder first; NULL: no file
    DWORD error;
    const char* words;   // what the error means for the plug-in's author
    bool folder = false; // a folder of that name, made first
};

// "ソフト.vqx" in code page 932: the second byte of ソ is a backslash.
#define SOFT "\x83\x5C\x83\x74\x83\x67"

static const LoadRow LoadRows[] = {
    {"a missing file", "Missing.vqx", NULL, ERROR_MOD_NOT_FOUND, "there is no such file"},
    {"a folder", "Plugins.vqx", NULL, ERROR_ACCESS_DENIED,
     "it is a folder; name the plug-in's .vqx file in it", true},
    {"a text file", "NotADll.vqx", "not a program\r\n", ERROR_BAD_EXE_FORMAT,
     "the file is not a Windows DLL at all"},
    {"a text file with a double-byte name", SOFT ".vqx", "not a program\r\n", ERROR_BAD_EXE_FORMAT,
     "the file is not a Windows DLL at all"},
};

// A plug-in file that cannot be loaded is named with the system's reason;
// the pads' menu offers neither its items nor its about box; exit code 3.
TEST(UnloadablePluginIsNamedAndOffersNothing) {
    for (const LoadRow& row : LoadRows) {
        SetCase("%s", row.label);
        char folder[MAX_PATH];
        MakeScratchFolder(folder, sizeof folder);
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s\\%s", folder, row.file);
        if (row.content != NULL)
            WriteWholeFile(path, row.content);
        if (row.folder)
            CreateDirectoryA(path, NULL);
        static char arguments[2048];
        snprintf(arguments, sizeof arguments,
                 "\"%s\" --ini \"%s\\padhost.ini\" --steps \"open 1 100 100 300 250; menu 1; "
                 "about\"",
                 path, folder);
        CHECK_EQ(3, RunHost(arguments, output, sizeof output));
        printf("%s", output);
        char reason[1024];
        SystemText(row.error, row.file, reason, sizeof reason);
        char shown[3 * MAX_PATH];
        Utf8Path(path, shown, sizeof shown);
        char wanted[2048];
        snprintf(wanted, sizeof wanted,
                 "padhost: cannot load the plug-in %s: %s; the system says: %s (error %lu); it "
                 "is left out",
                 shown, row.words, reason, row.error);
        CHECK_OUTPUT(output, wanted);
        // The last line says the host stopped short, not that all was done.
        CHECK_OUTPUT_HAS(output, "\npadhost: stopped: 1 plug-in file(s) could not be loaded, 1 "
                                 "step(s) failed; settings file ");
        CHECK(strstr(output, "padhost: done") == NULL);
        CHECK(strstr(output, "About") == NULL);
        CHECK(strstr(output, "options") == NULL);
        CHECK_OUTPUT(output, "  [ ] &New pad");
        snprintf(wanted, sizeof wanted,
                 "  step 3 failed: about: plug-in 1 (%s) could not be "
                 "loaded",
                 shown);
        CHECK_OUTPUT(output, wanted);
    }
}

// The headers of a 64-bit DLL (machine AMD64), enough for the loader to
// refuse it in a 32-bit process and for the host to read what it is.
static void Write64BitHeaders(const char* path) {
    BYTE bytes[512] = {};
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[0x3C] = 0x40;                // e_lfanew
    memcpy(bytes + 0x40, "PE\0\0", 4); // the signature
    bytes[0x44] = 0x64;                // Machine: 0x8664
    bytes[0x45] = 0x86;
    bytes[0x54] = 0xF0; // SizeOfOptionalHeader
    bytes[0x56] = 0x22; // Characteristics: executable, DLL
    bytes[0x57] = 0x20;
    bytes[0x58] = 0x0B; // optional header magic 0x20B
    bytes[0x59] = 0x02;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    WriteFile(file, bytes, sizeof bytes, &written, NULL);
    CloseHandle(file);
}

TEST(A64BitDllIsSaidToBeOne) {
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\Wide.vqx", folder);
    Write64BitHeaders(path);
    static char arguments[2048];
    snprintf(arguments, sizeof arguments, "\"%s\" --ini \"%s\\padhost.ini\" --steps \"list\"", path,
             folder);
    CHECK_EQ(3, RunHost(arguments, output, sizeof output));
    printf("%s", output);
    CHECK_OUTPUT_HAS(output, ": the file is a 64-bit DLL; this host loads 32-bit (x86) DLLs only; "
                             "the system says: ");
}

struct SettingsRow {
    const char* label;
    const char* ini; // %s: the scratch folder
    const char* problem;
};

static const SettingsRow SettingsRows[] = {
    {"empty", "", "the path is empty; give --ini a file name, such as padhost.ini"},
    {"in a missing folder", "%s\\missing\\padhost.ini", "\\missing does not exist; make it"},
    {"a folder", "%s", " is a folder; give --ini a file in it, such as "},
    {"read-only", "%s\\locked.ini", "\\locked.ini cannot be written; make it writable"},
};

// A settings path the plug-in could not use is named before the plug-in
// starts, with what to do; exit code 4; no settings file is written.
TEST(UnusableSettingsPathIsNamedBeforeThePluginStarts) {
    for (const SettingsRow& row : SettingsRows) {
        SetCase("%s", row.label);
        char folder[MAX_PATH];
        MakeScratchFolder(folder, sizeof folder);
        char locked[MAX_PATH];
        snprintf(locked, sizeof locked, "%s\\locked.ini", folder);
        WriteWholeFile(locked, "[GeneralSetting]\r\nDataCnt=0\r\n");
        SetFileAttributesA(locked, FILE_ATTRIBUTE_READONLY);
        char ini[MAX_PATH];
        snprintf(ini, sizeof ini, row.ini, folder);
        static char arguments[2048];
        snprintf(arguments, sizeof arguments,
                 "Framewright.vqx --ini \"%s\" --steps \"open 1 100 100 300 250; pick 1 2\"", ini);
        CHECK_EQ(4, RunHost(arguments, output, sizeof output));
        printf("%s", output);
        CHECK_OUTPUT_HAS(output, "padhost: the settings file cannot be used: ");
        CHECK_OUTPUT_HAS(output, row.problem);
        CHECK(strstr(output, "begin") == NULL); // the plug-in never started
        CHECK(strstr(output, "> open") == NULL);
        char text[256];
        ReadWholeFile(locked, text, sizeof text);
        CHECK_TEXT("[GeneralSetting]\r\nDataCnt=0\r\n", text);
    }
}

struct StepRow {
    const char* label;
    const char* step;
    const char* failure; // the whole line the host prints for step 2
};

static const StepRow StepRows[] = {
    {"a frame too thick", "frame 5000",
     "  step 2 failed: frame 5000: no sizing frame of 5000 px here; N is 3 to 52"},
    {"a frame that is no number", "frame thick",
     "  step 2 failed: frame thick: N must be a whole number, not \"thick\""},
    {"a missing pad", "pick 7 2", "  step 2 failed: pick 7 2: no pad 7 is open"},
    {"an item the plug-in lacks", "pick 1 9",
     "  step 2 failed: pick 1 9: plug-in 1 has no item 9; ITEM is 1 to 4"},
    {"a pad ID in use", "open 1 0 0 50 50",
     "  step 2 failed: open 1 0 0 50 50: pad 1 is already open"},
    {"too few words", "open 2 0 0",
     "  step 2 failed: open 2 0 0: wrong number of words; write it "
     "as: open ID L T R B [menu N] [maximised|minimised]"},
    {"a pad option that does not exist", "open 2 0 0 50 50 tall",
     "  step 2 failed: open 2 0 0 50 50 tall: after the rectangle come \"menu N\", \"maximised\" "
     "or \"minimised\", not \"tall\""},
    {"a picture without --out", "shot picture",
     "  step 2 failed: shot picture: pictures need a folder: give padhost --out FOLDER"},
    {"an unknown step", "paint 1",
     "  step 2 failed: paint 1: there is no step \"paint\"; the "
     "steps are:"},
};

// A bad step says which, why and what is valid, and changes nothing: the
// pad keeps its rectangle and frame, the sizing frame its thickness.
TEST(BadStepSaysWhyAndChangesNothing) {
    RestoreSizingFrame();
    for (const StepRow& row : StepRows) {
        SetCase("%s", row.label);
        char folder[MAX_PATH];
        MakeScratchFolder(folder, sizeof folder);
        static char arguments[2048];
        snprintf(arguments, sizeof arguments,
                 "Framewright.vqx --ini \"%s\\padhost.ini\" --steps \"open 1 100 100 300 250; %s; "
                 "list\"",
                 folder, row.step);
        CHECK_EQ(1, RunHost(arguments, output, sizeof output));
        printf("%s", output);
        CHECK_OUTPUT(output, row.failure);
        CHECK_OUTPUT(output, "  pad 1: outer (100, 100, 300, 250) client (103, 103, 297, 247) "
                             "frame standard");
        CHECK_OUTPUT_HAS(output, "\npadhost: done, 1 step(s) failed;");
        CHECK_EQ(3, SizingFrameThickness());
    }
    CHECK_OUTPUT(output, "  close ID               close a pad");
}

// Without --out the menu and box steps show and print but write no picture,
// in the current folder or anywhere else.
TEST(NoPicturesWithoutAnOutFolder) {
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    char programs[MAX_PATH];
    ProgramFolder(programs);
    static char arguments[2048];
    snprintf(arguments, sizeof arguments,
             "\"%s\\Framewright.vqx\" --ini \"%s\\padhost.ini\" --steps \"open 1 100 100 300 250; "
             "menu 1; options; about\"",
             programs, folder);
    CHECK_EQ(0, RunHost(arguments, output, sizeof output, folder));
    printf("%s", output);
    CHECK_OUTPUT(output, "  box text: 設定項目はありません。");
    CHECK(strstr(output, ".png") == NULL);
    const char* const Folders[] = {folder, programs};
    for (const char* where : Folders) {
        char pattern[MAX_PATH];
        snprintf(pattern, sizeof pattern, "%s\\*.png", where);
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(pattern, &found);
        CHECK(search == INVALID_HANDLE_VALUE);
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);
    }
}

// A path whose double-byte characters hold a backslash byte is one path:
// the settings file and the picture folder are used whole (cut at the byte,
// "x" SOFT ".ini" would lie in a folder "x").
TEST(DoubleBytePathsAreUsedWhole) {
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    char ini[MAX_PATH];
    snprintf(ini, sizeof ini, "%s\\x" SOFT ".ini", folder);
    char out[MAX_PATH];
    snprintf(out, sizeof out, "%s\\" SOFT, folder);
    static char arguments[2048];
    snprintf(arguments, sizeof arguments,
             "Framewright.vqx --ini \"%s\" --out \"%s\" --steps \"open 1 100 100 300 250; pick 1 "
             "2; shot " SOFT "\"",
             ini, out);
    CHECK_EQ(0, RunHost(arguments, output, sizeof output));
    printf("%s", output);
    CHECK_OUTPUT_HAS(output, "\\xソフト.ini"); // printed in UTF-8, as every line
    char text[4096];
    ReadWholeFile(ini, text, sizeof text);
    CHECK(strstr(text, "DataCnt=") != NULL);
    char picture[MAX_PATH];
    snprintf(picture, sizeof picture, "%s\\" SOFT ".png", out);
    CHECK(GetFileAttributesA(picture) != INVALID_FILE_ATTRIBUTES);
}

// Runs padhost.exe with a UTF-16 command line, as Explorer or a console
// passes a name the ANSI code page cannot write; what it prints goes through
// a file in `folder`. Answers the exit code.
static DWORD RunHostWide(const WCHAR* arguments, const char* folder, char* text, size_t size) {
    char programs[MAX_PATH];
    ProgramFolder(programs);
    static WCHAR commandLine[4096];
    _snwprintf(commandLine, 4096, L"\"%hs\\padhost.exe\" %ls", programs, arguments);
    char printed[MAX_PATH];
    snprintf(printed, sizeof printed, "%s\\printed.txt", folder);
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, NULL, TRUE};
    HANDLE file =
        CreateFileA(printed, GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, NULL);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = file;
    startup.hStdError = file;
    PROCESS_INFORMATION process = {};
    DWORD exitCode = ProgramNotStarted;
    if (CreateProcessW(NULL, commandLine, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process)) {
        // The limit only turns a hang into a failure.
        if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0)
            TerminateProcess(process.hProcess, ProgramTimedOut);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(file);
    ReadWholeFile(printed, text, size);
    return exitCode;
}

// A plug-in in a folder whose name the ANSI code page (932 here) cannot
// write: the host and its checker say so in the same words, not "there is
// no such file".
TEST(PathOutsideTheCodePageIsNamedAlike) {
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    WCHAR plugin[MAX_PATH];
    _snwprintf(plugin, MAX_PATH, L"%hs\\M\u00FCller", folder);
    CHECK(CreateDirectoryW(plugin, NULL));
    lstrcatW(plugin, L"\\Framewright.vqx");
    char programs[MAX_PATH];
    ProgramFolder(programs);
    WCHAR built[MAX_PATH];
    _snwprintf(built, MAX_PATH, L"%hs\\Framewright.vqx", programs);
    CHECK(CopyFileW(built, plugin, FALSE));
    char shown[3 * MAX_PATH];
    WideCharToMultiByte(CP_UTF8, 0, plugin, -1, shown, sizeof shown, NULL, NULL);
    char words[1024];
    snprintf(words, sizeof words,
             "the plug-in's path %s holds \"\xC3\xBC\" (U+00FC), which the ANSI code page (932) "
             "cannot write: a host of this interface and the plug-in itself see the path through "
             "that code page, so rename the folder or file",
             shown);
    const struct {
        const char* label;
        const WCHAR* format;
        DWORD exitCode;
        const char* before; // what the line says before the words
    } Rows[] = {
        {"the host", L"\"%ls\" --steps \"list\"", 3, "padhost: cannot load the plug-in: "},
        {"the checker", L"--check \"%ls\"", 2, "padhost: "},
    };
    for (const auto& row : Rows) {
        SetCase("%s", row.label);
        WCHAR arguments[1024];
        _snwprintf(arguments, 1024, row.format, plugin);
        CHECK_EQ(row.exitCode, RunHostWide(arguments, folder, output, sizeof output));
        printf("%s", output);
        char line[2048];
        snprintf(line, sizeof line, "%s%s", row.before, words);
        CHECK_OUTPUT(output, line);
        CHECK(strstr(output, "no such file") == NULL);
        CHECK(strstr(output, "passed ") == NULL);
    }
}

// A plug-in path of MAX_PATH characters or more, which no host can load
// from, is named before anything starts, not left out without a word.
TEST(OverlongPluginPathIsNamed) {
    static char arguments[1024];
    char name[301];
    memset(name, 'a', 300);
    name[300] = '\0';
    snprintf(arguments, sizeof arguments, "\"%s.vqx\" --steps \"list\"", name);
    CHECK_EQ(3, RunHost(arguments, output, sizeof output));
    printf("%s", output);
    CHECK_OUTPUT_HAS(output, "padhost: cannot load the plug-in: the plug-in's path is ");
    CHECK_OUTPUT_HAS(output, " characters long; Windows loads a plug-in only from a path of fewer "
                             "than 260 (MAX_PATH): move it to a shorter path");
    CHECK(strstr(output, "padhost: done") == NULL);
}
