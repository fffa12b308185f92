// A host whose window procedure calls the plug-in back while the plug-in
// changes one of its windows: each pad's window procedure is wrapped by one
// that calls VQXEndPlugin (or VQXBeginPlugin) from WM_WINDOWPOSCHANGED.
#include "style_support.h"

static Plugin* callingBack;
static VQXVoidFn callBack;
static WNDPROC padProcedure;
static int callBacks;

static LRESULT CALLBACK CallingBackProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_WINDOWPOSCHANGED && callingBack != NULL) {
        ++callBacks;
        callBack();
    }
    return CallWindowProcA(padProcedure, window, message, w, l);
}

// From now on the pad's window calls `call` of `plugin` back, counted from 0.
static void CallBackFrom(LONG pad, Plugin* plugin, VQXVoidFn call) {
    padProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        PadWindow(pad), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CallingBackProcedure)));
    callingBack = plugin;
    callBack = call;
    callBacks = 0;
}

static void StopCallingBack(LONG pad) {
    callingBack = NULL;
    SetWindowLongPtrA(PadWindow(pad), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(padProcedure));
}

// End from inside a pick: the pick records nothing and the pad keeps the
// frame it had before, so the End left it as the host made it.
TEST(EndDuringAPickLeavesThePadAsTheHostMadeIt) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, NULL);
    OpenSlotPad(7, 0, StyleStandard);
    const RECT client = WindowClientOnScreen(PadWindow(7));
    CHECK_EQ(1, session.plugin.beginPlugin());
    CallBackFrom(7, &session.plugin, session.plugin.endPlugin);
    CHECK_EQ(0, session.plugin.menuClick(StyleNone, PadWindow(7)));
    StopCallingBack(7);
    CHECK(callBacks >= 1);
    CHECK_TEXT("7:1", FramesText(shown, sizeof shown));
    CHECK_RECT(client, WindowClientOnScreen(PadWindow(7)));
    CHECK_TEXT("Pad00000=7 Style00000=1", PadSectionText(session.ini, shown, sizeof shown));
    SetCase("the next session");
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_EQ(1, session.plugin.endPlugin());
    CHECK_TEXT("1", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
    CHECK_TEXT("Pad00000=7 Style00000=1", PadSectionText(session.ini, shown, sizeof shown));
    EndSession(&session);
}

// End from inside a pick on a pad the session had restyled: End gives it its
// standard frame, which stays; the pick does not put the dialog frame back.
TEST(EndDuringAPickOnARestyledPadLeavesItStandard) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, "[GeneralSetting]\r\nDataCnt=1\r\n[PadStyle]\r\nPad00000=7\r\n"
                           "Style00000=2\r\n");
    OpenSlotPad(7, 0, StyleStandard);
    const RECT client = WindowClientOnScreen(PadWindow(7));
    CHECK_EQ(1, session.plugin.beginPlugin());
    CHECK_TEXT("7:2", FramesText(shown, sizeof shown));
    CallBackFrom(7, &session.plugin, session.plugin.endPlugin);
    CHECK_EQ(0, session.plugin.menuClick(StyleNone, PadWindow(7)));
    StopCallingBack(7);
    CHECK(callBacks >= 1);
    CHECK_TEXT("7:1", FramesText(shown, sizeof shown));
    CHECK_RECT(client, WindowClientOnScreen(PadWindow(7)));
    CHECK_TEXT("Pad00000=7 Style00000=2", PadSectionText(session.ini, shown, sizeof shown));
    EndSession(&session);
}

// End from inside Begin's restyling: carried out after Begin, which read
// every entry, so End writes them all and gives the standard frames back.
TEST(EndDuringBeginIsCarriedOutAfterIt) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, "[GeneralSetting]\r\nDataCnt=2\r\n[PadStyle]\r\nPad00000=7\r\n"
                           "Style00000=2\r\nPad00001=8\r\nStyle00001=3\r\n");
    OpenSlotPad(7, 0, StyleStandard);
    OpenSlotPad(8, 1, StyleStandard);
    CallBackFrom(7, &session.plugin, session.plugin.endPlugin);
    CHECK_EQ(1, session.plugin.beginPlugin());
    StopCallingBack(7);
    CHECK(callBacks >= 1);
    CHECK_TEXT("7:1 8:1", FramesText(shown, sizeof shown));
    CHECK_TEXT("Pad00000=7 Style00000=2 Pad00001=8 Style00001=3",
               PadSectionText(session.ini, shown, sizeof shown));
    CHECK_EQ(0, session.plugin.menuClick(StyleNone, PadWindow(8)));
    EndSession(&session);
}
