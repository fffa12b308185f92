// Prints the output code page of the console this program is attached to
// (0 without one), for the kit's test to see what a program run in a console
// window leaves behind for the programs after it.
#include <stdio.h>
#include <windows.h>

int main() {
    printf("%u\n", GetConsoleOutputCP());
    return 0;
}
