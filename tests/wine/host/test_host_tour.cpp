// padhost.exe run end to end, as a separate process with a tour: its printed
// steps, the settings file it leaves, and its screenshots, whose pixels show
// each pad's pattern in place with the frame the plug-in saved and restored.
// A plug-in lacking entry points is handled without a crash.
#include "fw_test.h"
#include "host_run.h"
#include "png_reader.h"
#include "placement_examples.h"
#include "screen_checks.h"

struct TourPad {
    LONG id;
    RECT outer;
    int style; // picked before the restart
};

// With a 7-pixel sizing frame every style has its own ring width.
static const TourPad TourPads[] = {
    {1, {240, 180, 480, 340}, 2},
    {2, {0, 0, 200, 150}, 4},
    {3, {824, 618, 1024, 768}, 3},
};
static const char* const FrameNames[5] = {"", "standard", "dialog", "thin", "none"};

static void CheckShot(const char* folder, const char* name, bool restored) {
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\%s.png", folder, name);
    ScreenImage image;
    PngFacts facts;
    char error[256] = "";
    CHECK(ReadPng(path, &image, &facts, error, sizeof error));
    CHECK_TEXT("", error);
    for (const TourPad& pad : TourPads) {
        SetCase("shot %s, pad %ld", name, pad.id);
        const int frame = FrameThickness(WS_THICKFRAME);
        RECT client = pad.outer;
        InflateRect(&client, -frame, -frame);
        CHECK_PATTERN(image, pad.id, client);
        CHECK_LABEL(image, pad.id, client, FrameNames[restored ? pad.style : 1]);
        CHECK_FRAME_RING(image, client,
                         FrameThickness(restored ? FrameBitsOfStyle[pad.style] : WS_THICKFRAME));
    }
    FreeScreenImage(&image);
}

TEST(TourSavesFramesAndRestoresThemAfterRestart) {
    CHECK(SetSizingFrameThickness(7));
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    static char arguments[2048];
    snprintf(arguments, sizeof arguments,
             "Framewright.vqx --ini \"%s\\padhost.ini\" --out \"%s\" --steps \"open 1 240 180 480 "
             "340; open 2 0 0 200 150; open 3 824 618 1024 768; pick 1 2; pick 2 4; pick 3 3; "
             "menu 1; options; stop; shot ended; start; shot restored; quit\"",
             folder, folder);
    static char output[65536];
    CHECK_EQ(0, RunHost(arguments, output, sizeof output));
    printf("%s", output);
    CHECK_OUTPUT(output, "  [ ] (disabled) スタイル変更(&S)");
    CHECK_OUTPUT(output, "  [x] ダイアログ(&D)");
    CHECK_OUTPUT(output, "  [ ] 無し(&Z)");
    CHECK_OUTPUT(output, "  box caption: 確認");
    CHECK_OUTPUT(output, "  box text: 設定項目はありません。");
    CHECK_OUTPUT(output, "  options answered 1");
    char ini[MAX_PATH];
    snprintf(ini, sizeof ini, "%s\\padhost.ini", folder);
    CHECK_EQ(3, GetPrivateProfileIntA("GeneralSetting", "DataCnt", -1, ini));
    for (int k = 0; k < 3; ++k) {
        SetCase("settings entry %d", k);
        char key[16];
        snprintf(key, sizeof key, "Pad%05d", k);
        CHECK_EQ(TourPads[k].id, GetPrivateProfileIntA("PadStyle", key, -1, ini));
        snprintf(key, sizeof key, "Style%05d", k);
        CHECK_EQ(TourPads[k].style, GetPrivateProfileIntA("PadStyle", key, -1, ini));
    }
    CheckShot(folder, "ended", false);
    CheckShot(folder, "restored", true);
    RestoreSizingFrame();
}

TEST(PluginLackingEntryPointsLeavesItsItemsOut) {
    RestoreSizingFrame();
    char folder[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    static char arguments[1024];
    snprintf(arguments, sizeof arguments,
             "Partial.vqx --ini \"%s\\padhost.ini\" --out \"%s\" --steps \"open 1 100 100 300 "
             "250; menu 1; pick 1 1; options; about; list; quit\"",
             folder, folder);
    static char output[65536];
    CHECK_EQ(1, RunHost(arguments, output, sizeof output));
    printf("%s", output);
    CHECK_OUTPUT(output, "  [ ] (disabled) Partial group");
    CHECK_OUTPUT(output, "  [ ] (disabled) Only item");
    CHECK_OUTPUT(output, "  [ ] (disabled) Plug-in &options...");
    CHECK_OUTPUT(output, "  step 3 failed: pick 1 1: plug-in 1 has no menu picks");
    CHECK_OUTPUT(output, "  step 4 failed: options: plug-in 1 has no options");
    CHECK_OUTPUT(output, "  box caption: About Partial.vqx");
    CHECK_OUTPUT(output, "  pad 1: outer (100, 100, 300, 250) client (103, 103, 297, 247) "
                         "frame standard");
    CHECK(strstr(output, "\npadhost: done, 2 step(s) failed;") != NULL);
}
