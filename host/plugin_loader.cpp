// Loading a plug-in file and finding its entry points by name.
#include <stddef.h>

#include <type_traits>

#include "pad_host.h"

template <typename Fn> static void Find(HMODULE module, const char* name, Fn* entry) {
    *entry = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Each field of Plugin is named with its entry point here, which the compiler
// holds to pad_plugin.h: the field's type is the entry point's, the fields
// come in the list's order, and none is left out.
#define PLUGIN_FIELDS(X)                                                                           \
    X(getName, VQXGetName)                                                                         \
    X(getExplanation, VQXGetExplanation)                                                           \
    X(setInitFile, VQXSetInitFile)                                                                 \
    X(beginPlugin, VQXBeginPlugin)                                                                 \
    X(endPlugin, VQXEndPlugin)                                                                     \
    X(changeOptions, VQXChangeOptions)                                                             \
    X(getMenu, VQXGetMenu)                                                                         \
    X(menuClick, VQXMenuClick)                                                                     \
    X(menuCheck, VQXMenuCheck)

#define FIELD_AGREES(field, name)                                                                  \
    static_assert(std::is_same<decltype(Plugin::field), name##Fn>::value,                          \
                  #field " is not typed as " #name);                                               \
    static_assert(offsetof(Plugin, field) ==                                                       \
                      offsetof(Plugin, getName) + PadEntry_##name * sizeof(void*),                 \
                  #field " is not at " #name "'s place in the list");
PLUGIN_FIELDS(FIELD_AGREES)
#undef FIELD_AGREES
static_assert(sizeof(Plugin) == offsetof(Plugin, getName) + PadEntryCount * sizeof(void*),
              "Plugin holds a field for each entry point and nothing after them");

BOOL LoadPlugin(const char* path, Plugin* plugin) {
    *plugin = Plugin();
    HMODULE module = LoadLibraryA(path);
    if (module == NULL)
        return FALSE;
    plugin->module = module;
#define FIND_FIELD(field, name) Find(module, #name, &plugin->field);
    PLUGIN_FIELDS(FIND_FIELD)
#undef FIND_FIELD
    return TRUE;
}

void UnloadPlugin(Plugin* plugin) {
    if (plugin->module != NULL)
        FreeLibrary(plugin->module);
    *plugin = Plugin();
}
