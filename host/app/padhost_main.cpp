// padhost.exe, the reference pad host: loads Framewright-style plug-ins, shows
// pads with a context menu, and runs interactively or through a scripted tour.
// Without a plug-in file it loads every .vqx in the plugins folder next to it.
// Everything it cannot use is named, with what to do, and a non-zero exit.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../../res/version.h"
#include "command_words.h"
#include "host_text.h"
#include "frame_setting.h"
#include "host_ui.h"
#include "pad_host.h"
#include "path_parts.h"
#include "plugin_check.h"
#include "plugin_path.h"
#include "plugin_session.h"
#include "settings_check.h"
#include "tour.h"
#include "tour_shots.h"

// Exit codes.
constexpr int ExitDone = 0;
constexpr int ExitStepsFailed = 1;
constexpr int ExitUsage = 2;
constexpr int ExitPluginNotLoaded = 3;
constexpr int ExitSettingsUnusable = 4;

struct HostCommandLine {
    const char* plugin;
    int pluginArgument; // its index on the command line, for its UTF-16 form
    const char* ini;
    const char* tourFile;
    const char* steps;
    const char* out;
    const char* frame;
    int backdrop; // -1: only for a tour
    BOOL allowSessionFrame;
    BOOL help;
    BOOL version;
};

static const char Usage[] =
    "usage: padhost [PLUGIN.vqx] [--ini PATH] [--tour FILE | --steps \"S1; S2\"] [--out FOLDER]\n"
    "               [--frame N [--allow-session-frame]] [--backdrop | --no-backdrop]\n"
    "               | --help | --version\n"
    "       " CHECK_USAGE "\n"
    "\n"
    "  PLUGIN.vqx      the plug-in to load; without one, every .vqx in plugins\\ beside\n"
    "                  padhost.exe\n"
    "  --ini PATH      the plug-in's settings file (padhost.ini beside padhost.exe by\n"
    "                  default); its folder must exist and the file be writable\n"
    "  --tour FILE     run the steps of FILE, then end\n"
    "  --steps \"...\"   run these steps, separated by \";\", then end\n"
    "  --out FOLDER    where the tour's pictures go (made if missing); without it the\n"
    "                  tour takes no pictures\n"
    "  --frame N       make the sizing frame N pixels thick while the host runs\n"
    "  --allow-session-frame   on Windows, where the sizing frame is the whole\n"
    "                  session's, let --frame and the frame step change it; it is put\n"
    "                  back however the host ends (under Wine it is the Wine server's)\n"
    "  --backdrop, --no-backdrop   a plain backdrop behind the pads (default: for a tour)\n"
    "  --help, /?      this text\n"
    "  --version       the host's version and each plug-in's\n"
    "  --check PLUGIN.vqx   hold the plug-in to the pad interface, each check in a\n"
    "                  process of its own; one line per check and a summary; exit 0\n"
    "                  when no check failed\n"
    "  --report FILE.md     the same as a Markdown table, to send to the plug-in's author\n"
    "  --json FILE.json     the same as JSON, for a build to read\n"
    "  --strict        exit 1 also when a check only warned\n"
    "  --habits        fail also on a thread, timer or window of the plug-in's own\n"
    "                  between its calls\n"
    "  --seed N        the random life of seed N (each run prints its seed)\n"
    "  --call-timeout MS    the limit of one plug-in call (5000 by default)\n"
    "  --only CHECK,...     these checks alone\n"
    "\n"
    "Without a tour the host opens four pads: right-click one for its menu, drag one\n"
    "with the left button, and end with Quit in the menu or by closing every pad.\n"
    "\n"
    "Tour steps (one a line or separated by \";\", \"#\" starts a comment):\n";

static const char ExitCodes[] =
    "\nExit codes: 0 done, 1 a tour step failed, 2 a wrong command line "
    "or an unreadable tour,\n3 a plug-in could not be loaded, 4 the "
    "settings file cannot be used.\n";

static BOOL IsHelp(const char* arg) {
    return lstrcmpA(arg, "--help") == 0 || lstrcmpA(arg, "-h") == 0 || lstrcmpA(arg, "/?") == 0 ||
           lstrcmpA(arg, "-?") == 0;
}

// The options' names without their "--", for the slash spelling of one.
static const char* const OptionNames[] = {"check", "ini",      "tour",        "steps", "out",
                                          "frame", "backdrop", "no-backdrop", "help",  "version"};
constexpr int OptionCount = sizeof OptionNames / sizeof OptionNames[0];

static BOOL IsWholeNumber(const char* text) {
    char* end = NULL;
    strtol(text, &end, 10);
    return end != text && *end == '\0';
}

// A word that starts with "-" and is no option; "/" starts a path as often
// as an option (/tmp/x.vqx), so only /? is taken for one, and the slash
// spelling of an option that names no file is said to be one.
static const char* UnknownOption(const char* arg) {
    static char text[MAX_PATH + 64];
    snprintf(text, sizeof text, "unknown option %s", AnsiToUtf8(arg));
    return text;
}

// Answers NULL, or what is wrong with the command line.
static const char* ParseCommandLine(int argc, char** argv, HostCommandLine* line) {
    *line = HostCommandLine();
    line->backdrop = -1;
    static const char* const Valued[] = {"--ini", "--tour", "--steps", "--out", "--frame"};
    const char** values[] = {&line->ini, &line->tourFile, &line->steps, &line->out, &line->frame};
    const char* slashed = NULL;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        BOOL taken = FALSE;
        for (int v = 0; v < 5 && !taken; ++v) {
            if (lstrcmpA(arg, Valued[v]) != 0)
                continue;
            if (i + 1 == argc) {
                static char text[64];
                snprintf(text, sizeof text, "%s needs a value after it", Valued[v]);
                return text;
            }
            *values[v] = argv[++i];
            taken = TRUE;
        }
        if (taken)
            continue;
        if (IsHelp(arg))
            line->help = TRUE;
        else if (lstrcmpA(arg, "--version") == 0)
            line->version = TRUE;
        else if (lstrcmpA(arg, "--allow-session-frame") == 0)
            line->allowSessionFrame = TRUE;
        else if (lstrcmpA(arg, "--backdrop") == 0 || lstrcmpA(arg, "--no-backdrop") == 0)
            line->backdrop = arg[2] == 'b' ? 1 : 0;
        else if (arg[0] == '-')
            return UnknownOption(arg);
        else if ((slashed = SlashedOption(arg, OptionNames, OptionCount)) != NULL)
            return slashed;
        else if (line->plugin != NULL) {
            static char text[2 * 3 * MAX_PATH + 64];
            snprintf(text, sizeof text, "only one plug-in file can be named (here %s and %s)",
                     AnsiToUtf8(line->plugin), AnsiToUtf8(arg));
            return text;
        } else {
            line->plugin = arg;
            line->pluginArgument = i;
        }
    }
    if (line->tourFile != NULL && line->steps != NULL)
        return "--tour and --steps cannot be used together";
    if (line->frame != NULL && !IsWholeNumber(line->frame)) {
        static char text[MAX_PATH + 64];
        snprintf(text, sizeof text, "--frame %s: N must be a whole number",
                 AnsiToUtf8(line->frame));
        return text;
    }
    return NULL;
}

static void FindPlugins(const HostCommandLine& line) {
    char folder[MAX_PATH];
    ExecutableFolder(folder, sizeof folder);
    char path[MAX_PATH];
    if (line.plugin != NULL) {
        AddPluginFile(line.plugin);
    } else {
        snprintf(path, sizeof path, "%s\\plugins", folder);
        if (AddPluginFolder(path) == 0)
            HostError("no plug-in (.vqx) in %s; the pads get the host's items only",
                      AnsiToUtf8(path));
    }
}

// Answers the exit code: a plug-in file without a readable version counts as not loaded.
static int PrintVersions() {
    HostPrint("padhost %s", FRAMEWRIGHT_VERSION_TEXT);
    int code = ExitDone;
    for (int i = 0; i < PluginCount(); ++i) {
        char version[64];
        DWORD error = 0;
        if (PluginFileVersion(PluginAt(i)->path, version, sizeof version, &error)) {
            HostPrint("%s %s", AnsiToUtf8(PluginAt(i)->path), version);
        } else {
            char reason[512];
            HostError("%s has no version: %s (error %lu)", AnsiToUtf8(PluginAt(i)->path),
                      SystemErrorText(error, reason, sizeof reason), error);
            code = ExitPluginNotLoaded;
        }
    }
    return code;
}

static void RunInteractively() {
    HostOpenPad(StandardPadOptions(60, 80, 300, 260));
    HostOpenPad(StandardPadOptions(360, 80, 600, 260));
    HostOpenPad(StandardPadOptions(60, 340, 300, 520));
    HostOpenPad(StandardPadOptions(360, 340, 600, 520));
    StartPlugins();
    HostPrint("padhost: right-click a pad for its menu, drag a pad with the left button;");
    HostPrint("padhost: to end, choose Quit in a pad's menu or close every pad");
    MSG message;
    while (!HostQuitRequested() && GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Runs the tour or the interactive session; answers the exit code.
static int RunHost(const HostCommandLine& line) {
    const BOOL tour = line.tourFile != NULL || line.steps != NULL;
    if (line.backdrop == 1 || (line.backdrop == -1 && tour))
        ShowBackdrop();
    int failed = 0;
    if (tour) {
        failed = line.tourFile != NULL ? RunTourFile(line.tourFile) : RunTourText(line.steps);
        if (failed < 0) {
            HostError("cannot read the tour %s", AnsiToUtf8(line.tourFile));
            failed = 1;
        }
    } else {
        RunInteractively();
    }
    StopPlugins();
    CloseAllPads();
    HideBackdrop();
    RestoreSizingFrameSetting();
    if (FailedPluginCount() > 0) {
        HostPrint("padhost: stopped: %d plug-in file(s) could not be loaded, %d step(s) failed; "
                  "settings file %s",
                  FailedPluginCount(), failed, AnsiToUtf8(SettingsFile()));
        return ExitPluginNotLoaded;
    }
    HostPrint("padhost: done, %d step(s) failed; settings file %s", failed,
              AnsiToUtf8(SettingsFile()));
    return failed == 0 ? ExitDone : ExitStepsFailed;
}

// A wrong command line: the problem and the usage lines; --help has the rest.
// Answers the exit code.
static int SayWrongCommandLine(const char* wrong) {
    HostError("%s; padhost --help lists every option and step", wrong);
    const char* end = strstr(Usage, "\n\n");
    printf("%.*s\n", static_cast<int>(end - Usage), Usage);
    fflush(stdout);
    return ExitUsage;
}

// What must hold before any plug-in starts; answers 0 or the exit code.
static int Prepare(const HostCommandLine& line) {
    char folder[MAX_PATH];
    ExecutableFolder(folder, sizeof folder);
    char defaultIni[MAX_PATH];
    snprintf(defaultIni, sizeof defaultIni, "%s\\padhost.ini", folder);
    char ini[MAX_PATH];
    char problem[1024];
    if (!CheckSettingsPath(line.ini != NULL ? line.ini : defaultIni, ini, problem,
                           sizeof problem)) {
        HostError("the settings file cannot be used: %s", problem);
        return ExitSettingsUnusable;
    }
    SetSettingsFile(ini);
    if (line.tourFile != NULL && GetFileAttributesA(line.tourFile) == INVALID_FILE_ATTRIBUTES) {
        char reason[512];
        HostError("cannot read the tour %s: %s", AnsiToUtf8(line.tourFile),
                  SystemErrorText(GetLastError(), reason, sizeof reason));
        return ExitUsage;
    }
    if (line.out != NULL) {
        if (!CreateDirectoryA(line.out, NULL) && GetLastError() != ERROR_ALREADY_EXISTS) {
            char reason[512];
            HostError("cannot make the picture folder %s: %s", AnsiToUtf8(line.out),
                      SystemErrorText(GetLastError(), reason, sizeof reason));
            return ExitUsage;
        }
        SetShotFolder(line.out);
    }
    if (line.allowSessionFrame)
        AllowSessionFrameChange();
    char why[512] = "";
    if (line.frame != NULL &&
        !SetSizingFrame(static_cast<int>(strtol(line.frame, NULL, 10)), why, sizeof why)) {
        static char wrong[MAX_PATH + 600];
        snprintf(wrong, sizeof wrong, "--frame %s: %s", AnsiToUtf8(line.frame), why);
        return SayWrongCommandLine(wrong);
    }
    return 0;
}

// padhost.exe is a GUI program, so started from Explorer it opens no console
// window. Started from a console it writes into that one, and where its
// output goes to a pipe or a file (tests, "> out.txt") it keeps that.
static void UseParentConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (out == NULL || out == INVALID_HANDLE_VALUE)
        freopen("CONOUT$", "w", stdout);
    if (err == NULL || err == INVALID_HANDLE_VALUE)
        freopen("CONOUT$", "w", stderr);
}

// A plug-in named on the command line that no host can load from its path
// (too long, or a character the ANSI code page cannot write) is named
// before anything starts, in the checker's words; answers 0 or the exit code.
static int CheckPluginPath(const HostCommandLine& line) {
    char ansi[MAX_PATH];
    char problem[1024];
    if (line.plugin == NULL ||
        LoadablePluginPath(line.pluginArgument, ansi, problem, sizeof problem))
        return 0;
    HostError("cannot load the plug-in: %s", problem);
    return ExitPluginNotLoaded;
}

int main(int argc, char** argv) {
    UseParentConsole();
    if (IsCheckCommand(argc, argv))
        return RunCheckCommand(argc, argv);
    InitHostOutput();
    HostCommandLine line;
    const char* wrong = ParseCommandLine(argc, argv, &line);
    if (wrong != NULL)
        return SayWrongCommandLine(wrong);
    if (line.help) {
        printf("%s%s%s", Usage, TourStepHelp(), ExitCodes);
        fflush(stdout);
        return ExitDone;
    }
    const int unloadable = CheckPluginPath(line);
    if (unloadable != 0)
        return unloadable;
    FindPlugins(line);
    if (line.version)
        return PrintVersions();
    const int unusable = Prepare(line);
    if (unusable != 0)
        return unusable;
    HostPrint("padhost: %d plug-in file(s), settings file %s", PluginCount(),
              AnsiToUtf8(SettingsFile()));
    return RunHost(line);
}
