// A host whose window procedure calls the plug-in back while the plug-in
// changes its windows: every pad's window procedure is wrapped by one that
// calls VQXEndPlugin (or VQXBeginPlugin) from one message, and each rule
// holds for every message Wine sends inside the window calls of a pick, a
// Begin and an End. Pad 7 is a normal pad, pad 8 a maximised one, and pad 9
// is active before a pick, so the pick's activation messages come too.
#include "style_support.h"

// Every message a pad receives inside those window calls under Wine
// (measured: the first seven in every restyle, WM_MOVE for the maximised
// pad, WM_GETMINMAXINFO for a sizing frame, the rest when a pick activates
// its pad and deactivates pad 9). No WM_SIZE comes, as the client area keeps
// its size; WM_ACTIVATEAPP and WM_IME_SELECT came only for a pick while no
// window of the program was active, which a host's menu never leaves.
static const UINT CallBackMessages[] = {
    WM_STYLECHANGING, WM_STYLECHANGED, WM_WINDOWPOSCHANGING, WM_NCCALCSIZE,
    WM_NCPAINT,       WM_ERASEBKGND,   WM_WINDOWPOSCHANGED,  WM_MOVE,
    WM_GETMINMAXINFO, WM_NCACTIVATE,   WM_ACTIVATE,          WM_QUERYNEWPALETTE,
    WM_KILLFOCUS,     WM_SETFOCUS,     WM_IME_SETCONTEXT,
};
constexpr int CallBackMessageCount = sizeof CallBackMessages / sizeof CallBackMessages[0];

static Plugin* callingBack;
static UINT callBackOn;
static VQXVoidFn callBack;
static bool callBackOnce;
static WNDPROC padProcedure;
static int callBacks;
// Which messages came while armed, and which of them called back, over the
// whole program: each must be one of the table's, and each of the table's
// must have called back in some row.
static UINT messagesSeen[64];
static int messagesSeenCount;
static bool calledBackOn[CallBackMessageCount];

static void NoteSeen(UINT message) {
    for (int i = 0; i < messagesSeenCount; ++i) {
        if (messagesSeen[i] == message)
            return;
    }
    if (messagesSeenCount < 64)
        messagesSeen[messagesSeenCount++] = message;
}

static LRESULT CALLBACK CallingBackProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (callingBack != NULL) {
        // Messages a window gets at any time (painting, timers) are not the
        // plug-in's window calls; only those the table's rows watch count.
        if (message != WM_PAINT && message != WM_TIMER)
            NoteSeen(message);
        if (message == callBackOn) {
            for (int i = 0; i < CallBackMessageCount; ++i)
                calledBackOn[i] |= CallBackMessages[i] == message;
            ++callBacks;
            VQXVoidFn call = callBack;
            if (callBackOnce)
                callingBack = NULL;
            call();
        }
    }
    return CallWindowProcA(padProcedure, window, message, w, l);
}

static const LONG Pads[] = {7, 8, 9};
// The pads a pick is made on: the normal and the maximised one.
static const LONG PickedPads[] = {7, 8};

// From now on every pad calls `call` back from `message`; with `once`, only
// the first time.
static void CallBackFrom(UINT message, Plugin* plugin, VQXVoidFn call, bool once = false) {
    for (LONG pad : Pads)
        padProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            PadWindow(pad), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CallingBackProcedure)));
    callingBack = plugin;
    callBackOn = message;
    callBack = call;
    callBackOnce = once;
    callBacks = 0;
}

static void StopCallingBack() {
    callingBack = NULL;
    for (LONG pad : Pads)
        SetWindowLongPtrA(PadWindow(pad), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(padProcedure));
}

// A message's name, for the case labels.
static const char* MessageName(UINT message) {
    static const struct {
        UINT message;
        const char* name;
    } names[] = {
        {WM_STYLECHANGING, "WM_STYLECHANGING"},
        {WM_STYLECHANGED, "WM_STYLECHANGED"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_NCPAINT, "WM_NCPAINT"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_MOVE, "WM_MOVE"},
        {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_QUERYNEWPALETTE, "WM_QUERYNEWPALETTE"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_IME_SETCONTEXT, "WM_IME_SETCONTEXT"},
    };
    for (const auto& entry : names) {
        if (entry.message == message)
            return entry.name;
    }
    return "another message";
}

// What a pad shows: its style and where its frame and client area are.
struct PadLook {
    DWORD style;
    RECT outer, client;
};

static PadLook LookOf(LONG pad) {
    HWND window = PadWindow(pad);
    return {static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), WindowOuter(window),
            WindowClientOnScreen(window)};
}

static void CheckLooks(const PadLook (&expected)[3]) {
    for (int i = 0; i < 3; ++i) {
        const PadLook now = LookOf(Pads[i]);
        CHECK_EQ(expected[i].style, now.style);
        CHECK_RECT(expected[i].outer, now.outer);
        CHECK_RECT(expected[i].client, now.client);
    }
}

static void OpenThePads() {
    OpenSlotPad(7, 0, StyleStandard);
    OpenSlotPad(8, 1, StyleStandard);
    OpenSlotPad(9, 2, StyleStandard);
    ShowWindow(PadWindow(8), SW_SHOWMAXIMIZED);
    SetActiveWindow(PadWindow(9));
    SetFocus(PadWindow(9));
    PumpMessages();
}

static const char EntriesOfAllThree[] =
    "[GeneralSetting]\r\nDataCnt=3\r\n[PadStyle]\r\n"
    "Pad00000=7\r\nStyle00000=2\r\nPad00001=8\r\nStyle00001=3\r\n"
    "Pad00002=9\r\nStyle00002=4\r\n";

// End from inside a pick on a pad the session never restyled: the pick
// records nothing, and every pad looks as before the pick, so End left them
// as the host made them.
TEST(EndDuringAPickLeavesThePadAsTheHostMadeIt) {
    char shown[TextSize];
    for (UINT message : CallBackMessages) {
        for (LONG picked : PickedPads) {
            StyleSession session;
            StartSession(&session, NULL);
            OpenThePads();
            CHECK_EQ(1, session.plugin.beginPlugin());
            const PadLook before[] = {LookOf(7), LookOf(8), LookOf(9)};
            SetCase("%s, pick on pad %ld", MessageName(message), picked);
            CallBackFrom(message, &session.plugin, session.plugin.endPlugin);
            const LONG answer = session.plugin.menuClick(StyleNone, PadWindow(picked));
            StopCallingBack();
            if (callBacks == 0) {
                // Not sent in this pick: an ordinary pick.
                CHECK_EQ(1, answer);
                EndSession(&session);
                continue;
            }
            CHECK_EQ(0, answer);
            CheckLooks(before);
            CHECK_TEXT("Pad00000=7 Style00000=1 Pad00001=8 Style00001=1 Pad00002=9 Style00002=1",
                       PadSectionText(session.ini, shown, sizeof shown));
            EndSession(&session);
        }
    }
}

// End (or End and Begin at once) from inside a pick on a pad the session had
// restyled: End gives every pad its standard frame, which stays, and every
// pad looks as it did before Begin; after End and Begin, as after Begin.
TEST(EndDuringAPickOnARestyledPadLeavesItAsTheSessionGaveIt) {
    char shown[TextSize];
    for (UINT message : CallBackMessages) {
        for (int restart = 0; restart < 2; ++restart) {
            for (LONG picked : PickedPads) {
                StyleSession session;
                StartSession(&session, EntriesOfAllThree);
                OpenThePads();
                const PadLook hostMade[] = {LookOf(7), LookOf(8), LookOf(9)};
                CHECK_EQ(1, session.plugin.beginPlugin());
                const PadLook begun[] = {LookOf(7), LookOf(8), LookOf(9)};
                SetCase("%s, %s, pick on pad %ld", MessageName(message),
                        restart ? "End and Begin" : "End", picked);
                if (restart)
                    CallBackFrom(message, &session.plugin, session.plugin.endPlugin, true);
                else
                    CallBackFrom(message, &session.plugin, session.plugin.endPlugin);
                const LONG answer = session.plugin.menuClick(StyleNone, PadWindow(picked));
                const bool calledBack = callBacks != 0;
                StopCallingBack();
                if (restart && calledBack)
                    CHECK_EQ(1, session.plugin.beginPlugin());
                if (!calledBack) {
                    CHECK_EQ(1, answer);
                    EndSession(&session);
                    continue;
                }
                CHECK_EQ(0, answer);
                CheckLooks(restart ? begun : hostMade);
                CHECK_TEXT("Pad00000=7 Style00000=2 Pad00001=8 Style00001=3 Pad00002=9 "
                           "Style00002=4",
                           PadSectionText(session.ini, shown, sizeof shown));
                EndSession(&session);
            }
        }
    }
}

// End from inside Begin's restyling: carried out after Begin, which read
// every entry, so End writes them all and gives the standard frames back.
// Begin from inside End's: carried out after End, from the file End wrote.
TEST(EndDuringBeginAndBeginDuringEndAreCarriedOutAfterThem) {
    char shown[TextSize];
    for (UINT message : CallBackMessages) {
        StyleSession session;
        StartSession(&session, EntriesOfAllThree);
        OpenThePads();
        const PadLook hostMade[] = {LookOf(7), LookOf(8), LookOf(9)};
        SetCase("%s, End during Begin", MessageName(message));
        CallBackFrom(message, &session.plugin, session.plugin.endPlugin);
        CHECK_EQ(1, session.plugin.beginPlugin());
        bool calledBack = callBacks != 0;
        StopCallingBack();
        if (calledBack) {
            CheckLooks(hostMade);
            CHECK_EQ(0, session.plugin.menuClick(StyleNone, PadWindow(7)));
            CHECK_TEXT("Pad00000=7 Style00000=2 Pad00001=8 Style00001=3 Pad00002=9 Style00002=4",
                       PadSectionText(session.ini, shown, sizeof shown));
            CHECK_EQ(1, session.plugin.beginPlugin());
        }
        const PadLook begun[] = {LookOf(7), LookOf(8), LookOf(9)};
        CHECK_TEXT("7:2 8:3 9:4", FramesText(shown, sizeof shown));
        SetCase("%s, Begin during End", MessageName(message));
        CallBackFrom(message, &session.plugin, session.plugin.beginPlugin);
        CHECK_EQ(1, session.plugin.endPlugin());
        calledBack = callBacks != 0;
        StopCallingBack();
        if (calledBack) {
            CheckLooks(begun);
            CHECK_EQ(1, session.plugin.endPlugin());
        }
        CheckLooks(hostMade);
        CHECK_TEXT("Pad00000=7 Style00000=2 Pad00001=8 Style00001=3 Pad00002=9 Style00002=4",
                   PadSectionText(session.ini, shown, sizeof shown));
        EndSession(&session);
    }
}

// The table is Wine's: every message that came inside the plug-in's window
// calls is one of its rows, and every row called back at least once.
TEST(TheTableHoldsEveryMessageOfTheWindowCalls) {
    for (int i = 0; i < messagesSeenCount; ++i) {
        SetCase("message 0x%04x (%s)", messagesSeen[i], MessageName(messagesSeen[i]));
        bool inTable = false;
        for (UINT message : CallBackMessages)
            inTable |= message == messagesSeen[i];
        CHECK(inTable);
    }
    for (int i = 0; i < CallBackMessageCount; ++i) {
        SetCase("%s", MessageName(CallBackMessages[i]));
        CHECK(calledBackOn[i]);
    }
}

// A pick on pad 8 that the host passes on from inside Begin's restyling,
// and what it answered.
static Plugin* pickingPlugin;
static LONG pickAnswer;

static LONG WINAPI PickNoFrameOnPadEight() {
    pickAnswer = pickingPlugin->menuClick(StyleNone, PadWindow(8));
    return pickAnswer;
}

// A pick during Begin, while Begin restyles pad 7 and has not read pad 8's
// entry yet (or later, when the message comes only then): the user's pick is
// the later choice. Pad 8 keeps the picked frame, has one record, and End
// writes it once, so the next start gives the pick again.
TEST(APickDuringBeginOutranksThePadsSavedEntry) {
    char shown[TextSize];
    for (UINT message : CallBackMessages) {
        StyleSession session;
        StartSession(&session, EntriesOfAllThree);
        OpenThePads();
        const PadLook hostMade[] = {LookOf(7), LookOf(8), LookOf(9)};
        SetCase("%s, pick on pad 8 during Begin", MessageName(message));
        pickingPlugin = &session.plugin;
        pickAnswer = -1;
        CallBackFrom(message, &session.plugin, PickNoFrameOnPadEight, true);
        CHECK_EQ(1, session.plugin.beginPlugin());
        const bool calledBack = callBacks != 0;
        StopCallingBack();
        if (!calledBack) {
            // Not sent in Begin's window calls: an ordinary Begin.
            EndSession(&session);
            continue;
        }
        CHECK_EQ(1, pickAnswer);
        CHECK_TEXT("7:2 8:4 9:4", FramesText(shown, sizeof shown));
        CHECK_EQ(1, session.plugin.endPlugin());
        CheckLooks(hostMade);
        CHECK_TEXT("3", IniValue(session.ini, "GeneralSetting", "DataCnt", shown, sizeof shown));
        CHECK_TEXT("Pad00000=7 Style00000=2 Pad00001=8 Style00001=4 Pad00002=9 Style00002=4",
                   PadSectionText(session.ini, shown, sizeof shown));
        CHECK_EQ(1, session.plugin.beginPlugin());
        CHECK_TEXT("7:2 8:4 9:4", FramesText(shown, sizeof shown));
        EndSession(&session);
    }
}
