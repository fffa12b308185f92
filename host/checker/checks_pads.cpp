// What a plug-in may touch of the host's windows: of a pad only its style,
// position and size, and the window the host passes to the options as the
// owner of a modal box.
#include <string.h>

#include "check_protocol.h"
#include "checks.h"
#include "observed_life.h"
#include "options_watch.h"
#include "pad_host.h"
#include "plugin_life.h"

// ---- the pads' other attributes ---------------------------------------------------

// What the host owns in a pad beyond its style, position and size, which
// are the only things a plug-in may change.
struct PadAttributes {
    LONG_PTR procedure;
    LONG_PTR userData;
    HWND owner;
    HMENU menu;
    char title[128];
};

static PadAttributes ReadPadAttributes(HWND pad) {
    PadAttributes attributes = {};
    attributes.procedure = GetWindowLongPtrA(pad, GWLP_WNDPROC);
    attributes.userData = GetWindowLongPtrA(pad, GWLP_USERDATA);
    attributes.owner = GetWindow(pad, GW_OWNER);
    attributes.menu = GetMenu(pad);
    GetWindowTextA(pad, attributes.title, sizeof attributes.title);
    return attributes;
}

// The first attribute that differs, or NULL.
static const char* ChangedAttribute(const PadAttributes& made, const PadAttributes& now) {
    if (now.procedure != made.procedure)
        return "window procedure";
    if (now.userData != made.userData)
        return "user data";
    if (now.owner != made.owner)
        return "owner";
    if (now.menu != made.menu)
        return "menu";
    if (strcmp(now.title, made.title) != 0)
        return "title";
    return NULL;
}

struct AttributeWatch {
    int count;
    HWND pads[4];
    PadAttributes made[4];
    BOOL reported;
};

static void AfterCallAttributes(Entry entry, void* context) {
    AttributeWatch* watch = static_cast<AttributeWatch*>(context);
    for (int p = 0; p < watch->count && !watch->reported; ++p) {
        const char* changed = ChangedAttribute(watch->made[p], ReadPadAttributes(watch->pads[p]));
        if (changed == NULL)
            continue;
        Fail("after %s, pad %ld (window 0x%08lx) has another %s than the host gave it",
             EntryNames[entry], PadIdOf(watch->pads[p]),
             static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(watch->pads[p])), changed);
        watch->reported = TRUE;
    }
}

void CheckPadAttributes(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 2, &plugin))
        return;
    static AttributeWatch watch;
    watch.count = OpenPadCount();
    for (int p = 0; p < watch.count; ++p) {
        watch.pads[p] = PadWindow(PadIdAt(p));
        watch.made[p] = ReadPadAttributes(watch.pads[p]);
    }
    char ini[MAX_PATH];
    ScratchPath("attributes.ini", ini);
    RunWatchedLife(plugin, ini, {NULL, AfterCallAttributes, &watch});
    CloseLife(&plugin);
    Info("window procedure, user data, owner, menu and title of %d pads after every call",
         watch.count);
}

// ---- the options box ------------------------------------------------------------

struct OptionsSeen {
    HWND owner; // the window the host passed
    int shown;
    BOOL reported;
};

static OptionsSeen* optionsSeen;

// A window other than a pad comes forward while the options call runs: it
// must be owned by the window the host passed, and that window disabled.
static LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && optionsSeen != NULL && PadIdOf(window) == 0 &&
        !optionsSeen->reported) {
        ++optionsSeen->shown;
        char name[64] = "";
        GetClassNameA(window, name, sizeof name);
        const HWND owner = GetWindow(window, GW_OWNER);
        if (owner != optionsSeen->owner) {
            Fail("the options window (class \"%s\") is owned by 0x%08lx, not by the window the "
                 "host passed (0x%08lx)",
                 name, static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(owner)),
                 static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(optionsSeen->owner)));
            optionsSeen->reported = TRUE;
        } else if (IsWindowEnabled(owner)) {
            Fail("the window the host passed stays enabled while the options window (class "
                 "\"%s\") is shown: it is not modal",
                 name);
            optionsSeen->reported = TRUE;
        }
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

void CheckOptionsOwned(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 2, &plugin))
        return;
    if (!NeedEntries(plugin, 1u << EntryChangeOptions)) {
        CloseLife(&plugin);
        return;
    }
    char ini[MAX_PATH];
    BeginLife(plugin, "options.ini", ini);
    HHOOK hook = SetWindowsHookExA(WH_CBT, WatchActivation, NULL, GetCurrentThreadId());
    static OptionsSeen seen;
    for (int p = 0; p < OpenPadCount(); ++p) {
        seen.owner = PadWindow(PadIdAt(p));
        optionsSeen = &seen;
        CallChangeOptions(plugin, seen.owner);
        optionsSeen = NULL;
    }
    UnhookWindowsHookEx(hook);
    CallEntry(plugin, EntryEnd);
    CloseLife(&plugin);
    Info("the options shown on 2 pads: %d window(s) came forward", seen.shown);
}
