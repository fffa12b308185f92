// padhost-bare.exe: the checker's child without the pad queries exported, for
// the check of a plug-in in a host that lacks them.
#include <windows.h>

#include "plugin_check.h"

int main(int argc, char** argv) {
    return RunCheckCommand(argc, argv);
}
