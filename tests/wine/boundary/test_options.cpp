// The options call: a modal information box owned by the host's window, with
// the message and caption in code page 932 and one OK button; the call
// answers 1 only once the box is closed.
#include "expected_texts.h"
#include "fw_test.h"
#include "options_box.h"

TEST(OptionsShowAModalInformationBoxUntilOk) {
    Plugin plugin;
    LoadFramewright(&plugin);
    const LONG pad = OpenPad(StandardPadOptions(200, 200, 400, 320));
    HWND owner = PadWindow(pad);

    OptionsBoxWatch watch;
    StartOptionsBoxWatch(&watch);
    const LONG answer = plugin.changeOptions(owner);
    FinishOptionsBoxWatch(&watch);
    const OptionsBoxSeen& seen = watch.seen;

    CHECK(seen.found);
    CHECK(seen.pendingWhenFound);
    CHECK(seen.pendingAfterWait);
    CHECK_TEXT("#32770", seen.className);
    CHECK_EQ(ExpectedOptionsCaptionSize, strlen(seen.caption));
    CHECK_BYTES(ExpectedOptionsCaption, seen.caption, ExpectedOptionsCaptionSize + 1);
    CHECK_EQ(ExpectedOptionsMessageSize, strlen(seen.text));
    CHECK_BYTES(ExpectedOptionsMessage, seen.text, ExpectedOptionsMessageSize + 1);
    CHECK(seen.owner == owner);
    // Modal: the owner is disabled while the box is up.
    CHECK(!seen.ownerEnabled);
    CHECK_EQ(1, seen.visibleButtons);
    CHECK_EQ(IDOK, seen.buttonId);
    CHECK_EQ(1, seen.iconControls);
    CHECK(seen.icon != NULL && seen.icon == LoadIcon(NULL, IDI_INFORMATION));

    CHECK_EQ(1, answer);
    CHECK(!IsWindow(seen.box));
    CHECK(IsWindowEnabled(owner));
    ClosePad(pad);
    UnloadPlugin(&plugin);
}
