// A host that exports its pad queries: the binding found every one of them,
// so Begin, a pick, a menu check and End reach the host through its exports,
// with the arguments the plug-in means. The pad initialisation query is
// looked up but never called.
#include "fw_test.h"

static void CheckCall(int position, HostQuery query, LONG argument) {
    SetCase("call %d", position);
    if (!CHECK(position < HostCallCount()))
        return;
    CHECK_EQ(query, HostCalls()[position].query);
    CHECK_EQ(argument, HostCalls()[position].argument);
}

TEST(EveryQueryIsReachedThroughTheExports) {
    Plugin plugin;
    LoadFramewright(&plugin);
    char folder[MAX_PATH], path[MAX_PATH];
    MakeScratchFolder(folder, sizeof folder);
    snprintf(path, sizeof path, "%s\\binding.ini", folder);
    const LONG first = OpenPad(StandardPadOptions(100, 200, 300, 320));
    const LONG second = OpenPad(StandardPadOptions(400, 200, 600, 320));
    HWND secondWindow = PadWindow(second);
    CHECK_EQ(1, plugin.setInitFile(path));

    ResetHostCallLog();
    CHECK_EQ(1, plugin.beginPlugin());
    CHECK_EQ(3, HostCallCount());
    CheckCall(0, QueryPadCount, 0);
    CheckCall(1, QueryNextPadId, 0);
    CheckCall(2, QueryNextPadId, first);

    ResetHostCallLog();
    CHECK_EQ(1, plugin.menuClick(4, secondWindow));
    CHECK_EQ(2, HostCallCount());
    CheckCall(0, QueryPadId, static_cast<LONG>(reinterpret_cast<INT_PTR>(secondWindow)));
    CheckCall(1, QueryPadWnd, second);

    ResetHostCallLog();
    CHECK_EQ(1, plugin.menuCheck(1));
    CHECK_EQ(1, HostCallCount());
    CheckCall(0, QueryNextPadId, 0);

    ResetHostCallLog();
    CHECK_EQ(1, plugin.endPlugin());
    SetCase("end");
    CHECK(CountHostCalls(QueryPadWnd) >= 2);
    CHECK_EQ(0, CountHostCalls(QueryPadInit));
    CHECK_EQ(HostCallCount(), CountHostCalls(QueryPadWnd));
    // The answers were used: both pads written, the second with its pick,
    // and its standard frame given back.
    CHECK_EQ(2, GetPrivateProfileIntA("GeneralSetting", "DataCnt", -1, path));
    CHECK_EQ(second, GetPrivateProfileIntA("PadStyle", "Pad00001", -1, path));
    CHECK_EQ(4, GetPrivateProfileIntA("PadStyle", "Style00001", -1, path));
    CHECK_EQ(WS_THICKFRAME, GetWindowLongA(secondWindow, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
    CloseAllPads();
    UnloadPlugin(&plugin);
}
