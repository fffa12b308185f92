// The settings file is a plug-in's only configuration: a life writes no
// registry key. Reading leaves no trace; a write or a new key under the
// user's or the machine's keys raises the registry's own change notification.
#include "check_protocol.h"
#include "checks.h"
#include "plugin_life.h"

struct WatchedRoot {
    HKEY root;
    const char* name;
    HKEY key;
    HANDLE changed;
};

static BOOL ArmRoot(WatchedRoot* watch) {
    watch->key = NULL;
    watch->changed = CreateEventA(NULL, TRUE, FALSE, NULL);
    return RegOpenKeyExA(watch->root, NULL, 0, KEY_NOTIFY, &watch->key) == ERROR_SUCCESS &&
           RegNotifyChangeKeyValue(watch->key, TRUE,
                                   REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET,
                                   watch->changed, TRUE) == ERROR_SUCCESS;
}

static void DisarmRoot(WatchedRoot* watch) {
    if (watch->key != NULL)
        RegCloseKey(watch->key);
    CloseHandle(watch->changed);
}

void CheckRegistry(const char* pluginPath) {
    CheckedPlugin plugin;
    if (!OpenLife(pluginPath, 2, &plugin))
        return;
    WatchedRoot roots[] = {{HKEY_CURRENT_USER, "HKEY_CURRENT_USER", NULL, NULL},
                           {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", NULL, NULL}};
    for (WatchedRoot& root : roots) {
        if (!ArmRoot(&root))
            NotApplicable("the registry's changes under %s cannot be watched here", root.name);
    }
    char ini[MAX_PATH];
    ScratchPath("registry.ini", ini);
    RunLife(plugin, ini);
    RunLife(plugin, ini);
    CloseLife(&plugin);
    for (WatchedRoot& root : roots) {
        if (WaitForSingleObject(root.changed, 0) == WAIT_OBJECT_0)
            Fail("a key or value under %s was written during two lives", root.name);
        DisarmRoot(&root);
    }
    Info("HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE watched through two lives");
}
