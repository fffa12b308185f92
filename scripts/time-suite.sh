#!/bin/bash
# Times the suite as a fresh clone runs it: clones the committed HEAD into
# build/suite-time/CORES/, runs scripts/test.sh there pinned to that many
# processors (all of them when not given), and prints the Wine part's wall
# time beside the aim of 60 s on two cores, with the five slowest tests. A
# measurement, not a test: it exits with the suite's own status, never with
# a verdict on the time.
#   scripts/time-suite.sh [CORES]    e.g. 2, as a two-core machine runs it
set -u
cd "$(dirname "$0")/.."
root=$(pwd)
cores=${1:-$(nproc)}
if ! [[ $cores =~ ^[1-9][0-9]*$ ]] || ((cores > $(nproc))); then
    echo "usage: scripts/time-suite.sh [CORES]  (CORES from 1 to $(nproc))" >&2
    exit 2
fi
clone=$root/build/suite-time/$cores
rm -rf "$clone"
mkdir -p "$(dirname "$clone")"
git clone -q "$root" "$clone" || exit 1
# The clone's ../shared, as a checkout has it beside itself.
[[ -e $(dirname "$clone")/shared || ! -d $root/../shared ]] ||
    ln -s "$(cd "$root/../shared" && pwd)" "$(dirname "$clone")/shared"
log=$clone/build/suite.log
mkdir -p "$clone/build"
started=$SECONDS
taskset -c "0-$((cores - 1))" "$clone/scripts/test.sh" </dev/null >"$log" 2>&1
status=$?
echo "$cores cores: scripts/test.sh took $((SECONDS - started)) s (exit $status); log in $log"
grep -E '^win32: ' "$log" | sed 's/^win32: /Wine part: /'
echo "aim: the Wine part within 60 s on 2 cores"
tail -1 "$log"
exit $status
