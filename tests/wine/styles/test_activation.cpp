// Begin and End restyle pads in the background: the window the user works in
// keeps the activation, the foreground and the keyboard focus, no pad moves
// in the z-order, and a hidden pad stays hidden. Pads 7 (the user's), 8 and 9
// have saved frames, so Begin and End restyle all three.
#include "style_support.h"

static const char SavedFrames[] = "[GeneralSetting]\r\nDataCnt=3\r\n[PadStyle]\r\n"
                                  "Pad00000=7\r\nStyle00000=2\r\nPad00001=8\r\nStyle00001=3\r\n"
                                  "Pad00002=9\r\nStyle00002=4\r\n";

struct StateOfPads {
    HWND active, foreground, focus;
    int zOrder[3]; // of pads 7, 8 and 9 among the top-level windows, 0 on top
    bool visible[3];
};

static const LONG PadIds[] = {7, 8, 9};

static int ZIndex(HWND window) {
    int index = 0;
    for (HWND w = GetTopWindow(NULL); w != NULL && w != window; w = GetWindow(w, GW_HWNDNEXT))
        ++index;
    return index;
}

static StateOfPads CapturedState() {
    PumpMessages();
    StateOfPads state = {GetActiveWindow(), GetForegroundWindow(), GetFocus(), {}, {}};
    for (int i = 0; i < 3; ++i) {
        state.zOrder[i] = ZIndex(PadWindow(PadIds[i]));
        state.visible[i] = IsWindowVisible(PadWindow(PadIds[i])) != 0;
    }
    return state;
}

static bool SameState(const StateOfPads& a, const StateOfPads& b) {
    return memcmp(&a, &b, sizeof a) == 0;
}

// Wine restacks windows again when it handles what the X server sends back,
// a little after the call that changed them: the state counts once three
// captures in a row agree, each taken after the messages that came
// meanwhile. The limit only turns a state that never settles into a failure.
static StateOfPads CurrentState() {
    StateOfPads last = CapturedState();
    for (int same = 0, round = 0; same < 2; ++round) {
        if (!CHECK(round < 400)) // 20 s; it settles within 0.1 s here
            break;
        MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT);
        const StateOfPads now = CapturedState();
        same = SameState(now, last) ? same + 1 : 0;
        last = now;
    }
    return last;
}

// The pad IDs from the top of the z-order down, "9 8 7", leaving out pad
// `left` (0: none).
static const char* ZOrderText(const StateOfPads& state, LONG left, char* text) {
    text[0] = '\0';
    for (int place = 0, found = 0; found < 3 && place < 1000; ++place) {
        for (int i = 0; i < 3; ++i) {
            if (state.zOrder[i] == place && ++found && PadIds[i] != left)
                snprintf(text + strlen(text), 8, text[0] == '\0' ? "%ld" : " %ld", PadIds[i]);
        }
    }
    return text;
}

// Wine raises a shown maximised pad that gets a new frame above the pad
// over it, SWP_NOZORDER notwithstanding. It happens after Begin or End, when
// the host next reads its X events: SetWindowPlacement moves the pad to its
// maximised position put on the screen, (0,0), before the move to its place
// off the screen by the frame, and Wine reads the X exposures of the first
// move at the place of the second, so they overlap the pad above by the
// frame and its server raises the pad over that one (measured; a pad with
// no frame before or after keeps its place). No call inside Begin or End
// can put it back, so the place of such a pad is Wine's; the others keep
// their order.
static void CheckStateKept(const StateOfPads& before, LONG raisedByWine) {
    const StateOfPads now = CurrentState();
    CHECK_EQ(PadIdOf(before.active), PadIdOf(now.active));
    CHECK_EQ(PadIdOf(before.foreground), PadIdOf(now.foreground));
    CHECK_EQ(PadIdOf(before.focus), PadIdOf(now.focus));
    char expected[32], found[32];
    CHECK_TEXT(ZOrderText(before, raisedByWine, expected), ZOrderText(now, raisedByWine, found));
    for (int i = 0; i < 3; ++i)
        CHECK_EQ(before.visible[i], now.visible[i]);
}

struct ActivationRow {
    const char* label;
    int showOfEight, showOfNine; // ShowWindow commands after opening; 0: none
    bool hideNine;
    LONG maximisedShown; // the pad shown maximised, 0: none
};

static const ActivationRow ActivationRows[] = {
    {"all three shown in place", 0, 0, false, 0},
    {"pad 9 hidden", 0, 0, true, 0},
    {"pad 8 maximised", SW_SHOWMAXIMIZED, 0, false, 8},
    {"pad 9 minimised", 0, SW_SHOWMINNOACTIVE, false, 0},
    {"pad 8 maximised, pad 9 minimised and hidden", SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE, true, 8},
    {"pad 9 maximised, then hidden", 0, SW_SHOWMAXIMIZED, true, 0},
};

// Pad 9 minimised from maximised, so that it restores maximised.
static void MinimiseFromMaximised(HWND window) {
    ShowWindow(window, SW_SHOWMAXIMIZED);
    ShowWindow(window, SW_SHOWMINNOACTIVE);
}

// The user works in pad 7: it is active, in the foreground, has the focus,
// and lies above the others, 7 8 9 from the top, so that any pad a restyle
// raises shows in the order.
static void WorkInPadSeven() {
    for (int i = 2; i >= 0; --i)
        SetWindowPos(PadWindow(PadIds[i]), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetForegroundWindow(PadWindow(7));
    SetActiveWindow(PadWindow(7));
    SetFocus(PadWindow(7));
}

static void OpenPadsInState(const ActivationRow& row) {
    OpenSlotPad(7, 0, StyleStandard);
    OpenSlotPad(8, 1, StyleStandard);
    OpenSlotPad(9, 2, StyleStandard);
    if (row.showOfEight != 0)
        ShowWindow(PadWindow(8), row.showOfEight);
    if (row.showOfNine != 0)
        ShowWindow(PadWindow(9), row.showOfNine);
    if (row.hideNine)
        ShowWindow(PadWindow(9), SW_HIDE);
    WorkInPadSeven();
}

TEST(BeginAndEndLeaveActivationFocusAndZOrder) {
    char shown[TextSize], order[32];
    for (const ActivationRow& row : ActivationRows) {
        StyleSession session;
        StartSession(&session, SavedFrames);
        OpenPadsInState(row);
        SetCase("%s, before Begin", row.label);
        const StateOfPads before = CurrentState();
        CHECK(before.active == PadWindow(7) && before.focus == PadWindow(7));
        CHECK_TEXT("7 8 9", ZOrderText(before, 0, order));
        CHECK_EQ(1, session.plugin.beginPlugin());
        SetCase("%s, after Begin", row.label);
        CHECK_TEXT("7:2 8:3 9:4", FramesText(shown, sizeof shown));
        CheckStateKept(before, row.maximisedShown);
        CHECK_EQ(1, session.plugin.endPlugin());
        SetCase("%s, after End", row.label);
        CHECK_TEXT("7:1 8:1 9:1", FramesText(shown, sizeof shown));
        CheckStateKept(before, row.maximisedShown);
        EndSession(&session);
    }
}

// The minimised pad that is to restore maximised keeps that, also when End
// gives it its frame back in the background.
TEST(BeginAndEndLeaveAPadMinimisedFromMaximisedInactive) {
    char shown[TextSize];
    StyleSession session;
    StartSession(&session, SavedFrames);
    OpenPadsInState(ActivationRows[0]);
    MinimiseFromMaximised(PadWindow(9));
    WorkInPadSeven();
    const StateOfPads before = CurrentState();
    char order[32];
    CHECK_TEXT("7 8 9", ZOrderText(before, 0, order));
    CHECK_EQ(1, session.plugin.beginPlugin());
    SetCase("after Begin");
    CheckStateKept(before, 0);
    CHECK_EQ(1, session.plugin.endPlugin());
    SetCase("after End");
    CHECK_TEXT("7:1 8:1 9:1", FramesText(shown, sizeof shown));
    CheckStateKept(before, 0);
    CHECK(IsIconic(PadWindow(9)));
    ShowWindow(PadWindow(9), SW_RESTORE);
    PumpMessages();
    CHECK(IsZoomed(PadWindow(9)));
    EndSession(&session);
}
