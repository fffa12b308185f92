// Stays on the Wine desktop for a whole test session. Wine's desktop process
// ends a second after its last user, and the next test program would start
// it again with that test's output inherited, so every test would wait that
// second for its output to close. wine-run.sh starts this detached and
// --stop ends it with the Wine server. It says "ready" on its output once it
// holds the desktop: wine-run.sh waits for that, since a test started before
// would start the desktop itself, and hold that test's output open.
#include <windows.h>

int main() {
    GetDesktopWindow();
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "ready\n", 6, &written, NULL);
    Sleep(INFINITE);
    return 0;
}
