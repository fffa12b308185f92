// The nine entry points the host calls. Each checks its arguments and hands
// the work to the functions behind it.
// Calls from inside other calls follow the rules in style/session.cpp.
#include <windows.h>

#include <type_traits>

#include "../style/pad_menu.h"
#include "../style/settings_file.h"
#include "../style/style_persistence.h"
#include "pad_plugin.h"
#include "texts.h"

// Exported by name through Framewright.def.
#define VQX_EXPORT extern "C" LONG WINAPI

// The core fills the records the host passes.
static_assert(MenuCaptionSize == PAD_MENU_RECORD_BYTES, "a menu record is the host's size");

// Copies a text by the host's buffer rule: at most size - 2 bytes and a NUL,
// the buffer's last byte never written. Only the low 16 bits of the size
// count. A null buffer or a size of 0 is refused, since size - 1 would then
// let the copy run past the buffer.
static LONG CopyTextToHost(const char* text, char* buffer, UINT size) {
    const WORD size16 = LOWORD(size);
    if (buffer == NULL || size16 == 0)
        return 0;
    lstrcpynA(buffer, text, size16 - 1);
    return 1;
}

VQX_EXPORT VQXGetName(char* buffer, UINT size) {
    return CopyTextToHost(PluginName, buffer, size);
}

VQX_EXPORT VQXGetExplanation(char* buffer, UINT size) {
    return CopyTextToHost(PluginExplanation, buffer, size);
}

VQX_EXPORT VQXSetInitFile(const char* path) {
    return StoreSettingsPath(path) ? 1 : 0;
}

VQX_EXPORT VQXBeginPlugin() {
    return BeginPadStyles();
}

VQX_EXPORT VQXEndPlugin() {
    return EndPadStyles();
}

VQX_EXPORT VQXChangeOptions(HWND owner) {
    MessageBoxA(owner, OptionsMessage, OptionsCaption, MB_ICONINFORMATION);
    return 1;
}

VQX_EXPORT VQXGetMenu(LONG index, BYTE* caption) {
    return CopyMenuCaption(index, caption);
}

VQX_EXPORT VQXMenuClick(LONG index, HWND padWindow) {
    return PickPadStyle(index, padWindow);
}

VQX_EXPORT VQXMenuCheck(LONG index) {
    return IsPadStyleChecked(index);
}

// Each definition above is the interface's prototype, WINAPI included.
#define EXPORT_AGREES(result, name, parameters, argumentBytes)                                     \
    static_assert(std::is_same<decltype(&::name), name##Fn>::value,                                \
                  #name " differs from pad_plugin.h");
PAD_PLUGIN_ENTRIES(EXPORT_AGREES)
#undef EXPORT_AGREES
