// padhost-bare.exe: the checker's child without the pad queries exported, for
// the check of a plug-in in a host that lacks them.
#include <windows.h>

#include "host_text.h"
#include "plugin_check.h"

int main(int argc, char** argv) {
    // Started by hand (a double-click, no arguments), it says what it is for.
    if (!IsCheckCommand(argc, argv)) {
        InitHostOutput();
        HostError("padhost-bare.exe is the checker's own host; check a plug-in with");
        HostPrint("usage: " CHECK_USAGE);
        return CheckExitUsage;
    }
    return RunCheckCommand(argc, argv);
}
