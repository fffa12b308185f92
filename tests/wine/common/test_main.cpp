// The entry of every Windows test program that has no main of its own.
#include "check.h"

int main(int argc, char** argv) {
    return RunTests(argc, argv);
}
