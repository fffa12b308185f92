// Menu captions, picks and check marks. A pick restyles the pad and records
// the style in the registry; the check marks describe the host's first pad.
#include "pad_menu.h"

#include "frame_style.h"
#include "pad_queries.h"
#include "session.h"

// The captions one after another, each with its NUL. The host receives each
// as a record of MenuCaptionSize bytes, zero-filled after the caption; the
// zeros are written, not stored, which keeps 600 bytes out of the module.
static const char MenuCaptions[] = "スタイル変更(&S)\0標準(&S)\0ダイアログ(&D)\0細線(&B)\0無し(&Z)";

LONG CopyMenuCaption(LONG index, BYTE* caption) {
    if (index < 0 || index >= MenuItemCount || caption == NULL)
        return 0;
    const char* source = MenuCaptions;
    for (LONG skipped = 0; skipped < index; ++skipped) {
        while (*source++ != '\0') {
        }
    }
    BYTE* const end = caption + MenuCaptionSize;
    while (*source != '\0')
        *caption++ = static_cast<BYTE>(*source++);
    while (caption != end)
        *caption++ = 0;
    return 1;
}

LONG PickPadStyle(LONG index, HWND padWindow) {
    // A pick that could not be remembered, or whose pad End could not find
    // again, would leave a frame behind that the end of the plug-in never
    // gives back, so such a pick is refused up front: so is one on a window
    // the host does not name as a pad. A window that already has the frame,
    // or is gone, is answered before the host is asked.
    if (!IsFrameStyle(index))
        return 0;
    const DWORD session = SessionForPick();
    if (session == 0 || !HostCanIdentifyPads() || !HostCanNamePadWindows())
        return 0;
    LONG padId = 0;
    if (!FrameStyleChangesWindow(index, padWindow) || !HostNamesPad(padWindow, &padId))
        return 0;
    return RunPick(index, padWindow, padId, session);
}

LONG IsPadStyleChecked(LONG index) {
    if (index == 0)
        return 0;
    // The host names no window here, so the marks describe its first pad.
    // Indexes beyond the frame items are asked about too: a stored style
    // outside 1 to 4 checks the item of its number.
    LONG firstPad = 0;
    const BOOL hostAnswered = HostNextPadId(0, &firstPad);
    if (padStyleList == NULL || !hostAnswered)
        return 0;
    const PadStyleRecord* record = FindPadStyle(firstPad);
    if (record != NULL)
        return record->style == index ? 1 : 0;
    return index == FrameStandard ? 1 : 0;
}
