// padhost.exe, the reference pad host: loads Framewright-style plug-ins, shows
// pads with a context menu, and runs interactively or through a scripted tour.
//   padhost.exe [PLUGIN.vqx] [--ini PATH] [--tour FILE | --steps "S1; S2"]
//               [--out FOLDER] [--backdrop | --no-backdrop]
//   padhost.exe --check PLUGIN.vqx [--report FILE.md]   (the plug-in checker)
// Without a plug-in file it loads every .vqx in the plugins folder next to it.
#include <stdio.h>
#include <string.h>

#include "host_text.h"
#include "host_ui.h"
#include "pad_host.h"
#include "plugin_check.h"
#include "plugin_session.h"
#include "tour.h"

struct HostCommandLine {
    const char* plugin;
    const char* ini;
    const char* tourFile;
    const char* steps;
    const char* out;
    int backdrop; // -1: only for a tour
};

static BOOL ParseCommandLine(int argc, char** argv, HostCommandLine* line) {
    *line = HostCommandLine();
    line->backdrop = -1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const BOOL hasValue = i + 1 < argc;
        if (lstrcmpA(arg, "--ini") == 0 && hasValue)
            line->ini = argv[++i];
        else if (lstrcmpA(arg, "--tour") == 0 && hasValue)
            line->tourFile = argv[++i];
        else if (lstrcmpA(arg, "--steps") == 0 && hasValue)
            line->steps = argv[++i];
        else if (lstrcmpA(arg, "--out") == 0 && hasValue)
            line->out = argv[++i];
        else if (lstrcmpA(arg, "--backdrop") == 0)
            line->backdrop = 1;
        else if (lstrcmpA(arg, "--no-backdrop") == 0)
            line->backdrop = 0;
        else if (arg[0] != '-' && line->plugin == NULL)
            line->plugin = arg;
        else
            return FALSE;
    }
    return TRUE;
}

// The folder of padhost.exe, without a trailing backslash.
static void HostFolder(char* folder) {
    GetModuleFileNameA(NULL, folder, MAX_PATH);
    char* slash = strrchr(folder, '\\');
    if (slash != NULL)
        *slash = '\0';
}

static void FindPlugins(const HostCommandLine& line) {
    char folder[MAX_PATH];
    HostFolder(folder);
    char path[MAX_PATH];
    if (line.plugin != NULL) {
        AddPluginFile(line.plugin);
    } else {
        snprintf(path, sizeof path, "%s\\plugins", folder);
        AddPluginFolder(path);
    }
    if (line.ini != NULL) {
        GetFullPathNameA(line.ini, MAX_PATH, path, NULL);
    } else {
        snprintf(path, sizeof path, "%s\\padhost.ini", folder);
    }
    SetSettingsFile(path);
    HostPrint("padhost: %d plug-in(s), settings file %s", PluginCount(), SettingsFile());
}

static void RunInteractively() {
    HostOpenPad(StandardPadOptions(120, 120, 420, 340));
    HostOpenPad(StandardPadOptions(480, 160, 760, 400));
    HostOpenPad(StandardPadOptions(260, 420, 560, 620));
    StartPlugins();
    HostPrint("padhost: right-click a pad for its menu");
    MSG message;
    while (!HostQuitRequested() && GetMessageA(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

int main(int argc, char** argv) {
    if (IsCheckCommand(argc, argv))
        return RunCheckCommand(argc, argv);
    InitHostOutput();
    HostCommandLine line;
    if (!ParseCommandLine(argc, argv, &line)) {
        HostPrint("usage: padhost [PLUGIN.vqx] [--ini PATH] [--tour FILE | --steps \"S1; S2\"] "
                  "[--out FOLDER] [--backdrop | --no-backdrop]");
        HostPrint("       padhost --check PLUGIN.vqx [--report FILE.md] [--call-timeout MS] "
                  "[--only CHECK,CHECK]");
        return 2;
    }
    FindPlugins(line);
    const BOOL tour = line.tourFile != NULL || line.steps != NULL;
    if (line.backdrop == 1 || (line.backdrop == -1 && tour))
        ShowBackdrop();
    int failed = 0;
    if (tour) {
        if (line.out != NULL) {
            CreateDirectoryA(line.out, NULL);
            SetShotFolder(line.out);
        }
        failed = line.tourFile != NULL ? RunTourFile(line.tourFile) : RunTourText(line.steps);
        if (failed < 0)
            HostPrint("padhost: cannot read %s", line.tourFile);
    } else {
        RunInteractively();
    }
    StopPlugins();
    CloseAllPads();
    HideBackdrop();
    RestoreSizingFrameSetting();
    HostPrint("padhost: done, %d step(s) failed; settings file %s", failed < 0 ? 1 : failed,
              SettingsFile());
    return failed == 0 ? 0 : 1;
}
