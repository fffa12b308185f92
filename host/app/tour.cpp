// The tour steps and how they run. Each step is checked whole before it acts
// (its word count, its numbers, the pad it names), so a step that fails says
// why and leaves everything as it was. The plug-ins begin before the first
// step other than "open" and "frame", so the pads of the opening steps are
// there when saved frames are applied.
#include "tour.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "frame_setting.h"
#include "host_text.h"
#include "host_ui.h"
#include "pad_host.h"
#include "plugin_session.h"
#include "tour_actions.h"
#include "tour_shots.h"

constexpr int MaxStepWords = 10;
constexpr int MaxStepBytes = 512;
constexpr int WhyBytes = 2048;
constexpr int MaxWait = 60000;
constexpr int MaxMenuBarItems = 20;

static BOOL autoStartDone;

typedef BOOL (*StepFn)(const char* const* word, int words, char* why);

struct StepKind {
    const char* verb;
    int minWords; // the verb included
    int maxWords;
    BOOL beginsPlugins;
    StepFn run;
    const char* usage;
    const char* meaning;
};

static BOOL Fail(char* why, const char* format, ...) __attribute__((format(printf, 2, 3)));
static BOOL Fail(char* why, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(why, WhyBytes, format, arguments);
    va_end(arguments);
    return FALSE;
}

// A whole decimal number, nothing else; `what` names it in the reason.
static BOOL Number(const char* word, const char* what, long* value, char* why) {
    char* end = NULL;
    *value = strtol(word, &end, 10);
    if (end == word || *end != '\0')
        return Fail(why, "%s must be a whole number, not \"%s\"", what, word);
    return TRUE;
}

static BOOL OpenPadNumber(const char* word, LONG* padId, char* why) {
    long value = 0;
    if (!Number(word, "the pad ID", &value, why))
        return FALSE;
    *padId = value;
    if (PadWindow(*padId) == NULL)
        return Fail(why, "no pad %ld is open%s", value, OpenPadCount() == 0 ? " (none is)" : "");
    return TRUE;
}

// After the rectangle: "menu N" (a menu bar of N items), "maximised",
// "minimised".
static BOOL OpenOptions(const char* const* word, int words, PadOptions* options, char* why) {
    for (int i = 6; i < words; ++i) {
        long items = 0;
        if (lstrcmpA(word[i], "menu") == 0 && i + 1 < words) {
            if (!Number(word[++i], "the menu bar's item count N", &items, why))
                return FALSE;
            if (items < 0 || items > MaxMenuBarItems)
                return Fail(why, "a menu bar has 0 to %d items, not %ld", MaxMenuBarItems, items);
            options->menuItems = static_cast<int>(items);
        } else if (lstrcmpA(word[i], "maximised") == 0) {
            options->show = SW_SHOWMAXIMIZED;
        } else if (lstrcmpA(word[i], "minimised") == 0) {
            options->show = SW_SHOWMINNOACTIVE;
        } else {
            return Fail(why,
                        "after the rectangle come \"menu N\", \"maximised\" or "
                        "\"minimised\", not \"%s\"",
                        word[i]);
        }
    }
    return TRUE;
}

static BOOL OpenStep(const char* const* word, int words, char* why) {
    long n[5];
    static const char* const What[5] = {"the pad ID", "L", "T", "R", "B"};
    for (int i = 0; i < 5; ++i) {
        if (!Number(word[i + 1], What[i], &n[i], why))
            return FALSE;
    }
    if (n[0] < 0)
        return Fail(why, "the pad ID must be 0 (the next free one) or more, not %ld", n[0]);
    if (n[0] != 0 && PadWindow(n[0]) != NULL)
        return Fail(why, "pad %ld is already open", n[0]);
    PadOptions options = StandardPadOptions(n[1], n[2], n[3], n[4]);
    options.id = n[0];
    if (!OpenOptions(word, words, &options, why))
        return FALSE;
    const LONG padId = HostOpenPad(options);
    HostPrint("  opened pad %ld", padId);
    return padId != 0 || Fail(why, "the window could not be made (error %lu)", GetLastError());
}

static BOOL CloseStep(const char* const* word, int, char* why) {
    LONG padId = 0;
    if (!OpenPadNumber(word[1], &padId, why))
        return FALSE;
    ClosePad(padId);
    return TRUE;
}

static BOOL PickStep(const char* const* word, int words, char* why) {
    LONG padId = 0;
    long item = 0;
    long plugin = 1;
    if (!OpenPadNumber(word[1], &padId, why) || !Number(word[2], "ITEM", &item, why) ||
        (words == 4 && !Number(word[3], "the plug-in number P", &plugin, why)))
        return FALSE;
    if (plugin < 1 || plugin > PluginCount())
        return Fail(why, "plug-in %ld does not exist; P is 1 to %d", plugin, PluginCount());
    const HostPlugin* host = PluginAt(plugin - 1);
    if (host->loadError != 0)
        return Fail(why, "plug-in %ld could not be loaded", plugin);
    if (!PluginsRunning() || host->entry.module == NULL)
        return Fail(why, "plug-in %ld is not running", plugin);
    if (host->entry.menuClick == NULL)
        return Fail(why, "plug-in %ld has no menu picks", plugin);
    if (item < 1 || item >= host->captionCount)
        return Fail(why, "plug-in %ld has no item %ld; ITEM is 1 to %d", plugin, item,
                    host->captionCount - 1);
    const LONG answer = PluginMenuClick(plugin - 1, item, PadWindow(padId));
    HostPrint("  answer %ld, frame %s", answer, FrameName(PadWindow(padId)));
    return answer >= 0 || Fail(why, "the plug-in could not pick it");
}

static BOOL MenuStep(const char* const* word, int words, char* why) {
    LONG padId = 0;
    if (!OpenPadNumber(word[1], &padId, why))
        return FALSE;
    char name[64];
    snprintf(name, sizeof name, "menu-%s", word[1]);
    return ShowMenuForShot(padId, words == 3 ? word[2] : name) ||
           Fail(why, "the menu did not open");
}

static BOOL RunningPluginOne(char* why) {
    if (PluginCount() == 0)
        return Fail(why, "no plug-in was named or found");
    if (PluginAt(0)->loadError != 0)
        return Fail(why, "plug-in 1 (%s) could not be loaded", PluginAt(0)->path);
    if (!PluginsRunning() || PluginAt(0)->entry.module == NULL)
        return Fail(why, "plug-in 1 (%s) is not running", PluginAt(0)->path);
    return TRUE;
}

static BOOL OptionsStep(const char* const* word, int words, char* why) {
    if (!RunningPluginOne(why))
        return FALSE;
    if (PluginAt(0)->entry.changeOptions == NULL)
        return Fail(why, "plug-in 1 has no options");
    return ShowBoxForShot(words == 2 ? word[1] : word[0], FALSE) ||
           Fail(why, "no options box appeared");
}

static BOOL AboutStep(const char* const* word, int words, char* why) {
    if (!RunningPluginOne(why))
        return FALSE;
    return ShowBoxForShot(words == 2 ? word[1] : word[0], TRUE) || Fail(why, "no box appeared");
}

static BOOL StartStep(const char* const*, int, char*) {
    StartPlugins();
    return TRUE;
}

static BOOL StopStep(const char* const*, int, char*) {
    StopPlugins();
    return TRUE;
}

static BOOL RestartStep(const char* const*, int, char*) {
    StopPlugins();
    StartPlugins();
    return TRUE;
}

static BOOL ShotStep(const char* const* word, int words, char* why) {
    if (words != 2 && words != 6)
        return Fail(why, "give a name alone, or a name and four numbers L T R B");
    RECT crop = {};
    long n[4] = {};
    for (int i = 0; words == 6 && i < 4; ++i) {
        if (!Number(word[i + 2], "L T R B", &n[i], why))
            return FALSE;
    }
    crop = {n[0], n[1], n[2], n[3]};
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const RECT screen = {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                         top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT inside;
    if (words == 6 && (IsRectEmpty(&crop) || !IntersectRect(&inside, &crop, &screen) ||
                       !EqualRect(&inside, &crop)))
        return Fail(why, "the rectangle must lie on the screen (%ld %ld %ld %ld) and not be empty",
                    screen.left, screen.top, screen.right, screen.bottom);
    if (!HasShotFolder())
        return Fail(why, "pictures need a folder: give padhost --out FOLDER");
    return TakeShot(word[1], words == 6 ? &crop : NULL) || Fail(why, "the picture was not written");
}

static BOOL ListStep(const char* const*, int, char*) {
    ListPads();
    return TRUE;
}

static BOOL FrameStep(const char* const* word, int, char* why) {
    long thickness = 0;
    return Number(word[1], "N", &thickness, why) &&
           SetSizingFrame(static_cast<int>(thickness), why, WhyBytes);
}

static BOOL WaitStep(const char* const* word, int, char* why) {
    long ms = 0;
    if (!Number(word[1], "MS", &ms, why))
        return FALSE;
    if (ms < 0 || ms > MaxWait)
        return Fail(why, "MS is 0 to %d, not %ld", MaxWait, ms);
    Sleep(static_cast<DWORD>(ms));
    return TRUE;
}

static BOOL QuitStep(const char* const*, int, char*) {
    RequestHostQuit();
    return TRUE;
}

static const StepKind Steps[] = {
    {"open", 6, 10, FALSE, OpenStep, "open ID L T R B [menu N] [maximised|minimised]",
     "open a pad with that ID (0: the next free one) and outer rectangle, with a menu bar of "
     "N items, maximised or minimised from that rectangle"},
    {"close", 2, 2, TRUE, CloseStep, "close ID", "close a pad"},
    {"pick", 3, 4, TRUE, PickStep, "pick ID ITEM [P]",
     "pick menu item ITEM (1 to 4) of plug-in P (1 by default) on a pad"},
    {"menu", 2, 3, TRUE, MenuStep, "menu ID [NAME]",
     "open a pad's context menu, print it, take picture NAME (with --out), close it"},
    {"options", 1, 2, TRUE, OptionsStep, "options [NAME]",
     "the plug-in's options box: print it, take picture NAME (with --out), press OK"},
    {"about", 1, 2, TRUE, AboutStep, "about [NAME]", "the host's box about the plug-in, likewise"},
    {"start", 1, 1, TRUE, StartStep, "start", "begin the plug-ins"},
    {"stop", 1, 1, TRUE, StopStep, "stop", "end and unload the plug-ins"},
    {"restart", 1, 1, TRUE, RestartStep, "restart", "stop, then start"},
    {"shot", 2, 6, TRUE, ShotStep, "shot NAME [L T R B]",
     "a PNG of the screen, or of that rectangle, in the --out folder"},
    {"list", 1, 1, TRUE, ListStep, "list", "print every pad with its rectangles and frame"},
    {"frame", 2, 2, FALSE, FrameStep, "frame N",
     "make the sizing frame N pixels thick (undone when the host ends)"},
    {"wait", 2, 2, TRUE, WaitStep, "wait MS", "wait MS milliseconds (0 to 60000)"},
    {"quit", 1, 1, TRUE, QuitStep, "quit", "end the tour and the host"},
};

const char* TourStepHelp() {
    static char help[4096];
    if (help[0] == '\0') {
        for (const StepKind& kind : Steps) {
            char line[400];
            // A long step form gets a line of its own, its meaning the next.
            if (lstrlenA(kind.usage) > 22)
                snprintf(line, sizeof line, "  %s\n  %-22s %s\n", kind.usage, "", kind.meaning);
            else
                snprintf(line, sizeof line, "  %-22s %s\n", kind.usage, kind.meaning);
            lstrcatA(help, line);
        }
    }
    return help;
}

static const StepKind* FindStep(const char* verb) {
    for (const StepKind& kind : Steps) {
        if (lstrcmpA(kind.verb, verb) == 0)
            return &kind;
    }
    return NULL;
}

static BOOL RunWords(const char* const* word, int words, char* why) {
    const StepKind* kind = FindStep(word[0]);
    if (kind == NULL)
        return Fail(why, "there is no step \"%s\"; the steps are:\n%s", word[0], TourStepHelp());
    if (words < kind->minWords || words > kind->maxWords)
        return Fail(why, "wrong number of words; write it as: %s", kind->usage);
    if (kind->beginsPlugins && !autoStartDone) {
        autoStartDone = TRUE;
        StartPlugins();
    }
    return kind->run(word, words, why);
}

// Runs a step; `number` (from 1) names it in the reason when it fails.
static BOOL RunNumberedStep(const char* step, int number) {
    char line[MaxStepBytes];
    lstrcpynA(line, step, MaxStepBytes);
    char* comment = strchr(line, '#');
    if (comment != NULL)
        *comment = '\0';
    const char* word[MaxStepWords + 1];
    int words = 0;
    for (char* token = strtok(line, " \t\r\n"); token != NULL && words <= MaxStepWords;
         token = strtok(NULL, " \t\r\n"))
        word[words++] = token;
    if (words == 0)
        return TRUE;
    char shown[MaxStepBytes] = {};
    for (int i = 0; i < words; ++i) {
        lstrcatA(shown, i == 0 ? "" : " ");
        lstrcatA(shown, word[i]);
    }
    HostPrint("> %s", AnsiToUtf8(shown));
    char why[WhyBytes] = {};
    const BOOL ok = words <= MaxStepWords ? RunWords(word, words, why)
                                          : Fail(why, "a step has at most %d words", MaxStepWords);
    SettleScreen();
    if (!ok && number > 0)
        HostPrint("  step %d failed: %s: %s", number, AnsiToUtf8(shown), AnsiToUtf8(why));
    else if (!ok)
        HostPrint("  step failed: %s: %s", AnsiToUtf8(shown), AnsiToUtf8(why));
    return ok;
}

BOOL RunTourStep(const char* step) {
    return RunNumberedStep(step, 0);
}

int RunTourText(const char* text) {
    int failed = 0;
    int number = 0;
    while (*text != '\0' && !HostQuitRequested()) {
        size_t length = strcspn(text, ";#\n");
        // A comment runs to the end of its line, ";" included.
        if (text[length] == '#')
            length += strcspn(text + length, "\n");
        char step[MaxStepBytes];
        const size_t kept = length < MaxStepBytes - 1 ? length : MaxStepBytes - 1;
        memcpy(step, text, kept);
        step[kept] = '\0';
        // Only steps with words count, so the numbers are the ones a reader counts.
        if (strspn(step, " \t\r\n") != strlen(step) && step[strspn(step, " \t\r\n")] != '#')
            ++number;
        failed += RunNumberedStep(step, number) ? 0 : 1;
        text += length;
        if (*text != '\0')
            ++text;
    }
    return failed;
}

int RunTourFile(const char* path) {
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return -1;
    static char text[1 << 16];
    const size_t size = fread(text, 1, sizeof text - 1, file);
    fclose(file);
    text[size] = '\0';
    return RunTourText(text);
}
