#!/bin/bash
# Builds the win32 preset and runs the benchmark host under Wine, on its own
# Xvfb display and Wine prefix, then plots it. Writes build/bench/results.md,
# results.csv, plot.png and bench.log.
#   scripts/bench.sh [RUNS]       RUNS per figure, 9 unless given
# BENCH_BUILD_DIR names another build tree of the win32 preset (default: the
# preset's own, build/win32).
set -eu -o pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh

build=${BENCH_BUILD_DIR:-build/win32}
if [[ $build == build/win32 ]]; then
    cmake --preset win32 >/dev/null
else
    cmake --preset win32 -B "$build" >/dev/null
fi
cmake --build "$build" -j8 --target framewright_bench

out=$root/build/bench
state=$out/wine
mkdir -p "$out"
trap 'cmake/wine-run.sh "$state" --stop' EXIT
# Wine reaches the Linux file system through drive Z:.
cmake/wine-run.sh "$state" "$root/$build/bench/framewright_bench.exe" "Z:${out//\//\\}" \
    "${1:-9}" | tee "$out/bench.log"
python3 bench/plot_results.py "$out/results.csv" "$out/plot.png"
echo "Results: $out/results.md, $out/plot.png"
