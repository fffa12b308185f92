#!/bin/bash
# Builds the win32 preset and runs the benchmark host under Wine, on its own
# Xvfb display and Wine prefix, then plots it. Writes build/bench/results.md,
# results.csv, plot.png and bench.log.
#   scripts/bench.sh [RUNS]       RUNS per figure, 9 unless given
#   scripts/bench.sh core         only the core's own instruction counts
# After the Wine timings it counts the core's own instructions with valgrind's
# callgrind (bench/core_cost.py) and adds them, with the core's share of each
# Wine call, to results.md. Only the benchmark needs valgrind, not the tests.
# BENCH_BUILD_DIR names another build tree of the win32 preset (default: the
# preset's own, build/win32).
set -eu -o pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh
if ! command -v valgrind >/dev/null 2>&1; then
    if [[ $(id -u) -ne 0 ]]; then
        echo "The benchmark needs valgrind. As root, run:"
        echo "    apt-get install -y --no-install-recommends valgrind"
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends valgrind >/dev/null
fi
out=$root/build/bench
mkdir -p "$out"

# The core's own instructions, natively: with the Wine results when there are any.
core_cost() {
    cmake --preset native >/dev/null
    cmake --build --preset native --target core_cost >/dev/null
    python3 bench/core_cost.py build/native/bench/native/core_cost "$@" \
        --out "$out/callgrind"
    rmdir "$out/callgrind" 2>/dev/null || true
}
if [[ ${1:-} == core ]]; then
    core_cost
    exit 0
fi

build=${BENCH_BUILD_DIR:-build/win32}
if [[ $build == build/win32 ]]; then
    cmake --preset win32 >/dev/null
else
    cmake --preset win32 -B "$build" >/dev/null
fi
cmake --build "$build" -j8 --target framewright_bench

state=$out/wine
trap 'cmake/wine-run.sh "$state" --stop' EXIT
# Wine reaches the Linux file system through drive Z:.
cmake/wine-run.sh "$state" "$root/$build/bench/framewright_bench.exe" "Z:${out//\//\\}" \
    "${1:-9}" | tee "$out/bench.log"
python3 bench/plot_results.py "$out/results.csv" "$out/plot.png"
core_cost "$out/results.csv" "$out/results.md" | tee -a "$out/bench.log"
echo "Results: $out/results.md, $out/plot.png"
