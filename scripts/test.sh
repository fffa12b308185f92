#!/bin/bash
# Runs every test: the native tests of the pure rules (with sanitizers and the
# format check), then the Windows tests under Wine. Ends with one line that
# sums up both runs; fails when any test failed.
set -u
cd "$(dirname "$0")/.."
scripts/install-deps.sh || exit 1
mkdir -p build
log=build/test-summary.log

# Runs ctest with a preset, echoing its output, and prints "PASSED FAILED".
run_ctest() {
    ctest --preset "$1" 2>&1 | tee "$log" >&2
    local status=${PIPESTATUS[0]}
    local line
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
    if [[ -z $line ]]; then
        echo "0 1" # no summary: ctest itself failed
        return
    fi
    local failed total
    failed=$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$line")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    ((status != 0 && failed == 0)) && failed=1
    echo "$((total - failed)) $failed"
}

cmake --preset native >/dev/null && cmake --build --preset native || exit 1
read -r native_passed native_failed < <(run_ctest native)
cmake --preset win32 >/dev/null && cmake --build --preset win32 || exit 1
read -r win32_passed win32_failed < <(run_ctest win32)
rm -f "$log"
failed=$((native_failed + win32_failed))
echo "All tests: $native_passed native + $win32_passed win32 passed, $failed failed"
[[ $failed -eq 0 ]]
