// A host that exports none of the pad queries. The plug-in still loads and
// answers; it calls nothing it did not find: no pads are registered, no saved
// frame is applied, picks are refused, no item is checked, and End keeps
// every saved record because it cannot tell closed pads from open ones.
#include "fw_test.h"

// Runs the plug-in in a host executable that exports none of the five names below and checks what
// its calls answer and leave behind. The first test proves that precondition, which the others
// rest on. Tests that call Begin run setInitFile, beginPlugin and endPlugin in that order and
// compare each pad's style and outer rectangle with a snapshot. The settings file is then read
// back through the profile functions to see which records End wrote.
static const char* const HostQueryNames[] = {"VQAGetPadCount", "VQAGetPadID", "VQAGetNextPadID",
                                             "VQAGetPadWnd", "VQAGetPadInit"};

struct PadState {
    DWORD style;
    RECT outer;
};

static PadState StateOf(HWND window) {
    PadState state = {static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), WindowOuter(window)};
    return state;
}

static void CheckUnchanged(const PadState& before, HWND window) {
    const PadState now = StateOf(window);
    CHECK_EQ(before.style, now.style);
    CHECK_RECT(before.outer, now.outer);
}

// Only the path is made here; a test that wants saved entries must write the file itself before
// setInitFile.
static void MakeSettingsPath(char* path, size_t size) {
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    snprintf(path, size, "%s\\settings.ini", folder);
}

// Entries for pads 7 and 9 (open) and 12 (not open), with frames that Begin
// would give pads 7 and 9 if it could find their windows.
static const char SavedEntries[] = "[GeneralSetting]\r\nDataCnt=3\r\n[PadStyle]\r\n"
                                   "Pad00000=7\r\nStyle00000=4\r\nPad00001=9\r\nStyle00001=2\r\n"
                                   "Pad00002=12\r\nStyle00002=3\r\n";

// The ID is set by hand so that it can match a saved entry. Pads are 200 wide, so lefts of 100 and
// 400 span 100 to 300 and 400 to 600 without overlap.
static LONG OpenPadWithId(LONG id, int left) {
    PadOptions options = StandardPadOptions(left, 200, left + 200, 320);
    options.id = id;
    return OpenPad(options);
}

TEST(HostExportsNoQueries) {
    HMODULE host = GetModuleHandleA(NULL);
    for (const char* name : HostQueryNames) {
        SetCase("%s", name);
        CHECK(GetProcAddress(host, name) == NULL);
    }
}

TEST(LoadsAndAnswersWithoutHostQueries) {
    Plugin plugin;
    LoadFramewright(&plugin);
    CHECK(plugin.module != NULL);
    char name[32] = {};
    CHECK_EQ(1, plugin.getName(name, sizeof name));
    CHECK_TEXT("Framewright Plugin.", name);
    UnloadPlugin(&plugin);
}

TEST(WithoutEntriesBeginRegistersNoPadAndEndWritesOnlyTheCount) {
    Plugin plugin;
    LoadFramewright(&plugin);
    char path[MAX_PATH];
    MakeSettingsPath(path, sizeof path);
    const LONG pad = OpenPadWithId(7, 100);
    const PadState before = StateOf(PadWindow(pad));
    CHECK_EQ(1, plugin.setInitFile(path));
    CHECK_EQ(1, plugin.beginPlugin());
    CHECK_EQ(1, plugin.endPlugin());
    // The default of -1 tells a missing key from a stored 0; the function returns UINT, so the
    // cast makes the comparison signed.
    CHECK_EQ(0, static_cast<INT>(GetPrivateProfileIntA("GeneralSetting", "DataCnt", -1, path)));
    char section[64];
    // A length of 0 means the section is missing or empty: pad 7 is open, yet it left no record.
    CHECK_EQ(0, GetPrivateProfileSectionA("PadStyle", section, sizeof section, path));
    CheckUnchanged(before, PadWindow(pad));
    ClosePad(pad);
    UnloadPlugin(&plugin);
}

TEST(SavedEntriesAreKeptWithoutApplyingOrGivingBackFrames) {
    Plugin plugin;
    LoadFramewright(&plugin);
    char path[MAX_PATH];
    MakeSettingsPath(path, sizeof path);
    WriteWholeFile(path, SavedEntries);
    const LONG pads[] = {OpenPadWithId(7, 100), OpenPadWithId(9, 400)};
    // Taken before setInitFile, so a change made by Begin or by End shows against the same
    // starting state.
    const PadState before[] = {StateOf(PadWindow(pads[0])), StateOf(PadWindow(pads[1]))};
    CHECK_EQ(1, plugin.setInitFile(path));
    CHECK_EQ(1, plugin.beginPlugin());
    for (int i = 0; i < 2; ++i) {
        SetCase("after begin, pad %ld", pads[i]);
        CheckUnchanged(before[i], PadWindow(pads[i]));
    }
    SetCase("end");
    CHECK_EQ(1, plugin.endPlugin());
    // Pad ID and style of each record in SavedEntries, in file order; 12 is expected back although
    // this test opens no such pad.
    const LONG expected[][2] = {{7, 4}, {9, 2}, {12, 3}};
    CHECK_EQ(3, GetPrivateProfileIntA("GeneralSetting", "DataCnt", -1, path));
    for (int entry = 0; entry < 3; ++entry) {
        SetCase("entry %d", entry);
        char padKey[16], styleKey[16];
        // Five digits with leading zeros: entry 1 reads Pad00001 and Style00001, which must hold 9
        // and 2.
        snprintf(padKey, sizeof padKey, "Pad%05d", entry);
        snprintf(styleKey, sizeof styleKey, "Style%05d", entry);
        CHECK_EQ(expected[entry][0], GetPrivateProfileIntA("PadStyle", padKey, -1, path));
        CHECK_EQ(expected[entry][1], GetPrivateProfileIntA("PadStyle", styleKey, -1, path));
    }
    for (int i = 0; i < 2; ++i) {
        SetCase("after end, pad %ld", pads[i]);
        CheckUnchanged(before[i], PadWindow(pads[i]));
    }
    CloseAllPads();
    UnloadPlugin(&plugin);
}

TEST(PicksAreRefusedAndNoItemIsChecked) {
    Plugin plugin;
    LoadFramewright(&plugin);
    char path[MAX_PATH];
    MakeSettingsPath(path, sizeof path);
    WriteWholeFile(path, SavedEntries);
    PadOptions frameless = StandardPadOptions(100, 400, 300, 500);
    // WS_POPUP alone has no caption or border bits, so pick 1 meets a window without a frame.
    frameless.style = WS_POPUP;
    const LONG framelessPad = OpenPad(frameless);
    const LONG standardPad = OpenPadWithId(7, 400);
    CHECK_EQ(1, plugin.setInitFile(path));
    CHECK_EQ(1, plugin.beginPlugin());
    // Each pick would change its window if it were made.
    const struct {
        LONG index;
        LONG pad;
    } picks[] = {{1, framelessPad}, {2, standardPad}, {3, standardPad}, {4, standardPad}};
    for (const auto& pick : picks) {
        SetCase("pick %ld on pad %ld", pick.index, pick.pad);
        HWND window = PadWindow(pick.pad);
        // Read anew for each pick, because three picks share one window and each is judged by its
        // own effect.
        const PadState before = StateOf(window);
        CHECK_EQ(0, plugin.menuClick(pick.index, window));
        CheckUnchanged(before, window);
    }
    // The registry holds the saved records, yet no item can be checked.
    for (LONG index = 1; index <= 4; ++index) {
        SetCase("check %ld", index);
        CHECK_EQ(0, plugin.menuCheck(index));
    }
    SetCase("end");
    CHECK_EQ(1, plugin.endPlugin());
    // Pad 7 was saved with style 4 and was the target of picks 2 to 4; the refused picks left its
    // record alone.
    CHECK_EQ(4, GetPrivateProfileIntA("PadStyle", "Style00000", -1, path));
    CloseAllPads();
    UnloadPlugin(&plugin);
}
