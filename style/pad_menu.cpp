// Menu captions, picks and check marks. A pick restyles the pad and records
// the style in the registry; the check marks describe the host's first pad.
#include "pad_menu.h"

#include "frame_style.h"
#include "pad_queries.h"
#include "style_persistence.h"

// Each caption is zero-filled to its full record; the host receives all of it.
static const char MenuCaptionTable[MenuItemCount][MenuCaptionSize] = {
    "スタイル変更(&S)", "標準(&S)", "ダイアログ(&D)", "細線(&B)", "無し(&Z)",
};

LONG CopyMenuCaption(LONG index, BYTE* caption) {
    if (index < 0 || index >= MenuItemCount || caption == NULL)
        return 0;
    const char* source = MenuCaptionTable[index];
    for (int i = 0; i < MenuCaptionSize; ++i)
        caption[i] = static_cast<BYTE>(source[i]);
    return 1;
}

LONG PickPadStyle(LONG index, HWND padWindow) {
    if (!IsFrameStyle(index))
        return 0;
    // A pick that could not be remembered would leave a frame behind that the
    // end of the plug-in never gives back, so such a pick is refused up front.
    if (!PadStylesStarted() || !HostCanIdentifyPads())
        return 0;
    if (!ApplyFrameStyle(index, padWindow))
        return 0;
    LONG padId = 0;
    HostPadId(padWindow, &padId);
    PadStyleRecord* record = FindPadStyle(padId);
    if (record != NULL) {
        record->style = index;
    } else if (AppendPadStyle(padId, index) == NULL) {
        // A pad without a record counts as standard; make the window agree.
        ApplyFrameStyle(FrameStandard, padWindow);
        return 0;
    }
    return 1;
}

LONG IsPadStyleChecked(LONG index) {
    if (!IsFrameStyle(index))
        return 0;
    // The host names no window here, so the marks describe its first pad.
    LONG firstPad = 0;
    const BOOL hostAnswered = HostNextPadId(0, &firstPad);
    if (padStyleList == NULL || !hostAnswered)
        return 0;
    const PadStyleRecord* record = FindPadStyle(firstPad);
    if (record != NULL)
        return record->style == index ? 1 : 0;
    return index == FrameStandard ? 1 : 0;
}
