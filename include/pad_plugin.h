/* pad_plugin.h: the pad plug-in interface, for plug-ins and hosts alike: the
 * nine entry points a plug-in exports, the five pad queries a host exports,
 * the menu record and the limits. Plain C or C++, any Win32 compiler; what
 * each call means is in docs/plugin-interface.md. */
#ifndef PAD_PLUGIN_H
#define PAD_PLUGIN_H

#include <windows.h>

/* A menu record: the caption in code page 932, NUL-terminated, and zeros up
 * to the end of the record the host passes. Index 0 is the group caption. */
#define PAD_MENU_RECORD_BYTES 128
#define PAD_MENU_GROUP_CAPTION 0
/* A host asks for the records at index 0 to 4, the group caption and four
 * items, and no further: a record past them is never shown. */
#define PAD_MENU_RECORDS_SHOWN 5
/* Only the low 16 bits of a text buffer's size count, and the buffer's last
 * byte is never written: at most size - 2 bytes of text and a NUL. */
#define PAD_TEXT_SIZE(size) ((UINT)(size)&0xFFFFu)
#define PAD_TEXT_MAX_BYTES(size) (PAD_TEXT_SIZE(size) < 2 ? 0u : PAD_TEXT_SIZE(size) - 2u)
/* The settings file's path, with its NUL, fits in MAX_PATH bytes. */
#define PAD_SETTINGS_PATH_BYTES MAX_PATH

/* X(result, name, parameters, argumentBytes), in the order hosts look them
 * up. Every entry point is WINAPI (__stdcall, the callee removes its
 * argumentBytes from the stack) and exported by its plain name. */
#define PAD_PLUGIN_ENTRIES(X)                                                                      \
    X(LONG, VQXGetName, (char* buffer, UINT size), 8)                                              \
    X(LONG, VQXGetExplanation, (char* buffer, UINT size), 8)                                       \
    X(LONG, VQXSetInitFile, (const char* path), 4)                                                 \
    X(LONG, VQXBeginPlugin, (void), 0)                                                             \
    X(LONG, VQXEndPlugin, (void), 0)                                                               \
    X(LONG, VQXChangeOptions, (HWND owner), 4)                                                     \
    X(LONG, VQXGetMenu, (LONG index, BYTE * record), 8)                                            \
    X(LONG, VQXMenuClick, (LONG index, HWND padWindow), 8)                                         \
    X(LONG, VQXMenuCheck, (LONG index), 4)

/* The host's pad queries, exported from its executable by plain name; a
 * plug-in finds them with GetProcAddress(GetModuleHandleA(NULL), name), and
 * any of them may be missing. */
#define PAD_HOST_QUERIES(X)                                                                        \
    X(DWORD, VQAGetPadCount, (void), 0)                                                            \
    X(LONG, VQAGetPadID, (HWND padWindow), 4)                                                      \
    X(LONG, VQAGetNextPadID, (LONG padId), 4)                                                      \
    X(HWND, VQAGetPadWnd, (LONG padId), 4)                                                         \
    X(LONG, VQAGetPadInit, (LONG padId), 4)

#ifdef __cplusplus
extern "C" {
#endif

/* The prototypes: a definition that leaves out WINAPI does not compile in C,
 * and takes WINAPI from here in C++ and under Visual C++. */
#define PAD_DECLARE(result, name, parameters, argumentBytes) result WINAPI name parameters;
PAD_PLUGIN_ENTRIES(PAD_DECLARE)
PAD_HOST_QUERIES(PAD_DECLARE)
#undef PAD_DECLARE

/* A pointer type for each: VQXGetNameFn, ..., VQAGetPadWndFn. */
#define PAD_POINTER_TYPE(result, name, parameters, argumentBytes)                                  \
    typedef result(WINAPI* name##Fn) parameters;
PAD_PLUGIN_ENTRIES(PAD_POINTER_TYPE)
PAD_HOST_QUERIES(PAD_POINTER_TYPE)
#undef PAD_POINTER_TYPE

/* Each entry point's position in the list: PadEntry_VQXGetName, ... */
#define PAD_ENTRY_POSITION(result, name, parameters, argumentBytes) PadEntry_##name,
enum PadEntryPosition { PAD_PLUGIN_ENTRIES(PAD_ENTRY_POSITION) PadEntryCount };
#undef PAD_ENTRY_POSITION

#ifdef __cplusplus
}

/* C++ (11 or later) holds the argument bytes to the prototypes: each
 * parameter takes whole 4-byte stack slots. */
template <typename... Parameters> struct PadStackBytes { static const unsigned value = 0; };
template <typename First, typename... Rest> struct PadStackBytes<First, Rest...> {
    static const unsigned value = ((sizeof(First) + 3u) & ~3u) + PadStackBytes<Rest...>::value;
};
template <typename Fn> struct PadArgumentBytes;
template <typename Result, typename... Parameters>
struct PadArgumentBytes<Result(WINAPI*)(Parameters...)> : PadStackBytes<Parameters...> {};
#define PAD_BYTES_AGREE(result, name, parameters, argumentBytes)                                   \
    static_assert(PadArgumentBytes<name##Fn>::value == argumentBytes,                              \
                  #name " takes other argument bytes than its prototype");
PAD_PLUGIN_ENTRIES(PAD_BYTES_AGREE)
PAD_HOST_QUERIES(PAD_BYTES_AGREE)
#undef PAD_BYTES_AGREE
#endif

#endif
