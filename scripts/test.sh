#!/bin/bash
# Runs every test: the native tests of the pure rules (with sanitizers and the
# format check), then the Windows tests under Wine. Ends with the summary of
# the test runner; fails when any test failed.
set -u
cd "$(dirname "$0")/.."
scripts/install-deps.sh || exit 1

status=0
cmake --preset native >/dev/null && cmake --build --preset native || exit 1
ctest --preset native || status=1
cmake --preset win32 >/dev/null && cmake --build --preset win32 || exit 1
ctest --preset win32 || status=1
exit $status
