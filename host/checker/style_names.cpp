// The names of the style bits, from the Windows headers.
#include "style_names.h"

#include <stdio.h>
#include <string.h>

struct StyleBit {
    DWORD bit;
    const char* name;
};

// WS_CAPTION is WS_BORDER | WS_DLGFRAME and is said as those two.
static const StyleBit WindowBits[] = {
    {WS_POPUP, "WS_POPUP"},
    {WS_CHILD, "WS_CHILD"},
    {WS_MINIMIZE, "WS_MINIMIZE"},
    {WS_VISIBLE, "WS_VISIBLE"},
    {WS_DISABLED, "WS_DISABLED"},
    {WS_CLIPSIBLINGS, "WS_CLIPSIBLINGS"},
    {WS_CLIPCHILDREN, "WS_CLIPCHILDREN"},
    {WS_MAXIMIZE, "WS_MAXIMIZE"},
    {WS_BORDER, "WS_BORDER"},
    {WS_DLGFRAME, "WS_DLGFRAME"},
    {WS_VSCROLL, "WS_VSCROLL"},
    {WS_HSCROLL, "WS_HSCROLL"},
    {WS_SYSMENU, "WS_SYSMENU"},
    {WS_THICKFRAME, "WS_THICKFRAME"},
    {WS_MINIMIZEBOX, "WS_MINIMIZEBOX"},
    {WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX"},
};

static const StyleBit ExtendedBits[] = {
    {WS_EX_DLGMODALFRAME, "WS_EX_DLGMODALFRAME"},
    {WS_EX_NOPARENTNOTIFY, "WS_EX_NOPARENTNOTIFY"},
    {WS_EX_TOPMOST, "WS_EX_TOPMOST"},
    {WS_EX_ACCEPTFILES, "WS_EX_ACCEPTFILES"},
    {WS_EX_TRANSPARENT, "WS_EX_TRANSPARENT"},
    {WS_EX_MDICHILD, "WS_EX_MDICHILD"},
    {WS_EX_TOOLWINDOW, "WS_EX_TOOLWINDOW"},
    {WS_EX_WINDOWEDGE, "WS_EX_WINDOWEDGE"},
    {WS_EX_CLIENTEDGE, "WS_EX_CLIENTEDGE"},
    {WS_EX_CONTEXTHELP, "WS_EX_CONTEXTHELP"},
    {WS_EX_RIGHT, "WS_EX_RIGHT"},
    {WS_EX_RTLREADING, "WS_EX_RTLREADING"},
    {WS_EX_LEFTSCROLLBAR, "WS_EX_LEFTSCROLLBAR"},
    {WS_EX_CONTROLPARENT, "WS_EX_CONTROLPARENT"},
    {WS_EX_STATICEDGE, "WS_EX_STATICEDGE"},
    {WS_EX_APPWINDOW, "WS_EX_APPWINDOW"},
    {WS_EX_LAYERED, "WS_EX_LAYERED"},
    {WS_EX_NOINHERITLAYOUT, "WS_EX_NOINHERITLAYOUT"},
    {0x00200000, "WS_EX_NOREDIRECTIONBITMAP"},
    {WS_EX_LAYOUTRTL, "WS_EX_LAYOUTRTL"},
    {WS_EX_COMPOSITED, "WS_EX_COMPOSITED"},
    {WS_EX_NOACTIVATE, "WS_EX_NOACTIVATE"},
};

static const StyleBit ClassBits[] = {
    {CS_VREDRAW, "CS_VREDRAW"},
    {CS_HREDRAW, "CS_HREDRAW"},
    {CS_DBLCLKS, "CS_DBLCLKS"},
    {CS_OWNDC, "CS_OWNDC"},
    {CS_CLASSDC, "CS_CLASSDC"},
    {CS_PARENTDC, "CS_PARENTDC"},
    {CS_NOCLOSE, "CS_NOCLOSE"},
    {CS_SAVEBITS, "CS_SAVEBITS"},
    {CS_BYTEALIGNCLIENT, "CS_BYTEALIGNCLIENT"},
    {CS_BYTEALIGNWINDOW, "CS_BYTEALIGNWINDOW"},
    {CS_GLOBALCLASS, "CS_GLOBALCLASS"},
    {CS_IME, "CS_IME"},
    {CS_DROPSHADOW, "CS_DROPSHADOW"},
};

void NameStyleChange(StyleKind kind, DWORD before, DWORD after, char* text, size_t size) {
    const StyleBit* bits = kind == WindowStyle     ? WindowBits
                           : kind == ExtendedStyle ? ExtendedBits
                                                   : ClassBits;
    const size_t count = kind == WindowStyle     ? sizeof WindowBits / sizeof WindowBits[0]
                         : kind == ExtendedStyle ? sizeof ExtendedBits / sizeof ExtendedBits[0]
                                                 : sizeof ClassBits / sizeof ClassBits[0];
    text[0] = '\0';
    DWORD named = 0;
    for (size_t i = 0; i < count; ++i) {
        if (((before ^ after) & bits[i].bit) == 0)
            continue;
        const size_t used = strlen(text);
        snprintf(text + used, size - used, "%s%c%s", used > 0 ? " " : "",
                 (after & bits[i].bit) != 0 ? '+' : '-', bits[i].name);
        named |= bits[i].bit;
    }
    if (((before ^ after) & ~named) != 0) {
        const size_t used = strlen(text);
        snprintf(text + used, size - used, "%sother bits 0x%08lx", used > 0 ? " " : "",
                 static_cast<unsigned long>((before ^ after) & ~named));
    }
}
