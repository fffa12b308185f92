#!/bin/bash
# scripts/check-plugin.sh as a plug-in author runs it: on a plug-in in a
# folder with a Japanese name and a space, which must reach the checker
# whole, and which writes the first half of a Wine message to the console's
# error output at every Begin, which must leave every result line whole (the
# console's two streams read as one); and stopped by SIGTERM in the middle of a check, as a CI time limit
# stops it, after which none of its processes (Xvfb, the Wine server and its
# services, the checker) and none of its files are left.
#   check_plugin_test.sh WORK_FOLDER SOURCE_FOLDER SAMPLES_FOLDER
set -u
work=$1
source=$2
samples=$3
rm -rf "$work"
mkdir -p "$work"
failures=0
expect() { # expect LABEL COMMAND...
    local label=$1
    shift
    if "$@"; then echo "ok: $label"; else echo "FAILED: $label"; failures=$((failures + 1)); fi
}
# Polls for a state; the limit only turns a hang into a failure.
wait_for() { # wait_for WHAT COMMAND...
    local what=$1
    shift
    for _ in $(seq 1200); do "$@" && return 0; sleep 0.05; done
    echo "gave up after 60 s waiting for $what"
    return 1
}

folder="$work/テスト フォルダ"
mkdir -p "$folder"
cp "$samples/SampleWineWords.vqx" "$folder/"
"$source/scripts/check-plugin.sh" "$folder/SampleWineWords.vqx" --only load,life-0-pads,life-1-pad \
    >"$work/japanese.out" 2>&1
status=$?
cat "$work/japanese.out"
# The checker prints in UTF-8, whatever code page the path came in.
windows_path=$(printf 'Z:%s\\SampleWineWords.vqx' "${folder//\//\\}")
expect "a plug-in in a Japanese folder is checked" test $status -eq 0
expect "its path reaches the checker whole" grep -qF "padhost --check $windows_path" "$work/japanese.out"
expect "and it loads" grep -q "^passed  *load " "$work/japanese.out"
tr -d '\r' <"$work/japanese.out" >"$work/japanese.lines"
for check in life-0-pads life-1-pad; do
    expect "the $check line is whole beside Wine's words" \
        grep -q "^passed  *$check .* s)\$" "$work/japanese.lines"
done
expect "the summary is whole" grep -q "^summary: 3 passed" "$work/japanese.lines"
expect "Wine's words are still there, on their own" grep -q "wine client error:1f: " "$work/japanese.out"

# Processes whose environment names a folder.
processes_of() {
    grep -lsF "$1" /proc/[0-9]*/environ | sed 's|/proc/\([0-9]*\)/environ|\1|' | grep -vx "$$"
}
"$source/scripts/check-plugin.sh" "$samples/SampleHang.vqx" --call-timeout 120000 \
    >"$work/stopped.out" 2>&1 &
script=$!
state="$source/build/win32/check-wine.$script"
expect "the checker starts on a plug-in that hangs" \
    wait_for "the first check's line" grep -q "^passed  *load " "$work/stopped.out"
expect "its Wine state is there while it runs" test -d "$state"
before=$(processes_of "$state" | wc -l)
expect "with its processes ($before)" test "$before" -ge 3
kill -TERM $script
wait $script
status=$?
cat "$work/stopped.out"
expect "SIGTERM ends it with status 143" test $status -eq 143
left=$(processes_of "$state" | tr '\n' ' ')
expect "no process of its Wine state is left${left:+: $left}" test -z "$left"
expect "no folder of it is left" test ! -e "$state"
[[ $failures -eq 0 ]] && rm -rf "$work"
echo "$failures failed"
[[ $failures -eq 0 ]]
