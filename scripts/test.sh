#!/bin/bash
# Runs every test: the native tests of the pure rules (with sanitizers and the
# format check), then the Windows tests under Wine. Ends with one line that
# sums up both runs, naming every failed test and the log that holds its
# output; fails when any test failed.
set -u
cd "$(dirname "$0")/.."
scripts/install-deps.sh || exit 1
mkdir -p build

# Runs ctest with a preset, echoing its output into build/PRESET-tests.log,
# and prints "PASSED FAILED NAMES...".
run_ctest() {
    local log=build/$1-tests.log
    ctest --preset "$1" 2>&1 | tee "$log" >&2
    local status=${PIPESTATUS[0]}
    local line
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
    if [[ -z $line ]]; then
        echo "0 1 ctest-$1" # no summary: ctest itself failed
        return
    fi
    local failed total names
    failed=$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$line")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    # ctest lists them as "<TAB> 22 - test_checker (Failed)".
    names=$(sed -n '/^The following tests FAILED:/,$p' "$log" |
        sed -nE 's/^\s+[0-9]+ - (\S+) .*/\1/p' | tr '\n' ' ')
    ((status != 0 && failed == 0)) && failed=1 && names="ctest-$1"
    echo "$((total - failed)) $failed $names"
}

# Prints the five slowest tests of a preset's log, with their times, and the
# wall time of the whole run: where the suite's time goes.
print_slowest() {
    local log=build/$1-tests.log
    local slowest
    slowest=$(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: (\S+) .* ([0-9]+\.[0-9]+) sec$/\2 \1/p' "$log" |
        sort -rn | head -5 | awk '{printf "%s%s %.1f s", (NR > 1 ? ", " : ""), $2, $1}')
    local total
    total=$(sed -nE 's/^Total Test time \(real\) = +([0-9.]+) sec$/\1/p' "$log" | tail -1)
    [[ -n $slowest ]] && echo "$1: ${total:-?} s in all; the five slowest: $slowest"
}

# The first failed checks of a preset's log, printed last, next to the
# summary: the end of a long output is what a reader sees first.
print_failures() {
    local log=build/$1-tests.log
    grep -E -A2 ':[0-9]+: (failure|Failure)|:[0-9]+:[0-9]+: error: ' "$log" | head -30
}

cmake --preset native >/dev/null && cmake --build --preset native || exit 1
read -r native_passed native_failed native_names < <(run_ctest native)
cmake --preset win32 >/dev/null && cmake --build --preset win32 || exit 1
if [[ ! -f build/win32/wine-base/prefix/.ready ]]; then
    echo "win32: this first run makes the Wine prefix of the build tree before the first Wine test" \
        "(about 20 s, once); later runs copy it"
fi
read -r win32_passed win32_failed win32_names < <(run_ctest win32)
print_slowest native
print_slowest win32
((native_failed > 0)) && print_failures native
((win32_failed > 0)) && print_failures win32
failed=$((native_failed + win32_failed))
summary="All tests: $native_passed native + $win32_passed win32 passed, $failed failed"
if ((failed > 0)); then
    where=
    ((native_failed > 0)) && where="native: ${native_names% } (output in build/native-tests.log)"
    ((win32_failed > 0)) && where="${where:+$where; }win32: ${win32_names% } (output in build/win32-tests.log)"
    summary="$summary: $where"
fi
echo "$summary"
[[ $failed -eq 0 ]]
