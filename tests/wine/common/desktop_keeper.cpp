// Stays on the Wine desktop for a whole test session. Wine's desktop process
// ends a second after its last user, and the next test program would start
// it again with that test's output inherited, so every test would wait that
// second for its output to close. wine-run.sh starts this detached and
// --stop ends it with the Wine server.
#include <windows.h>

int main() {
    GetDesktopWindow();
    Sleep(INFINITE);
    return 0;
}
