// Loading a plug-in file and finding its entry points by name.
#include "pad_host.h"

template <typename Fn> static void Find(HMODULE module, const char* name, Fn* entry) {
    *entry = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

BOOL LoadPlugin(const char* path, Plugin* plugin) {
    *plugin = Plugin();
    HMODULE module = LoadLibraryA(path);
    if (module == NULL)
        return FALSE;
    plugin->module = module;
    Find(module, "VQXGetName", &plugin->getName);
    Find(module, "VQXGetExplanation", &plugin->getExplanation);
    Find(module, "VQXSetInitFile", &plugin->setInitFile);
    Find(module, "VQXBeginPlugin", &plugin->beginPlugin);
    Find(module, "VQXEndPlugin", &plugin->endPlugin);
    Find(module, "VQXChangeOptions", &plugin->changeOptions);
    Find(module, "VQXGetMenu", &plugin->getMenu);
    Find(module, "VQXMenuClick", &plugin->menuClick);
    Find(module, "VQXMenuCheck", &plugin->menuCheck);
    return TRUE;
}

void UnloadPlugin(Plugin* plugin) {
    if (plugin->module != NULL)
        FreeLibrary(plugin->module);
    *plugin = Plugin();
}
