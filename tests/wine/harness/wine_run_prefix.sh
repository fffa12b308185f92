#!/bin/bash
# wine-run.sh marks a prefix ready only when every step of its set-up worked:
# with a `wine reg` that fails, the first run fails and leaves no ready mark;
# the next run makes the prefix again and marks it; so does a run that finds
# a prefix made by other set-up steps. Fakes of Xvfb and the Wine
# tools on the PATH record the calls, so no real Wine runs here.
#   wine_run_prefix.sh WORK_FOLDER WINE_RUN
set -u
work=$1
wine_run=$2
rm -rf "$work"
mkdir -p "$work/bin"
export FAKE_LOG=$work/calls FAKE_FAIL=$work/fail

fake() {
    printf '#!/bin/bash\n%s\n' "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}
fake Xvfb 'echo 99 >&8; exec sleep 60'
fake wineboot 'mkdir -p "$WINEPREFIX"; echo "wineboot $*" >>"$FAKE_LOG"'
fake wine '[[ $1 == reg && -f $FAKE_FAIL ]] && exit 1; echo "wine $*" >>"$FAKE_LOG"'
fake wineserver '[[ $1 == -k0 ]] && exit 1; echo "wineserver $*" >>"$FAKE_LOG"; exit 0'
export PATH=$work/bin:$PATH

failures=0
expect() { # expect LABEL COMMAND...
    local label=$1
    shift
    if "$@"; then echo "ok: $label"; else echo "FAILED: $label"; failures=$((failures + 1)); fi
}

state=$work/state
touch "$FAKE_FAIL"
expect "the first run fails when a set-up step fails" \
    bash -c '! "$0" "$1" cmd /c exit 2>"$2/stderr"' "$wine_run" "$state" "$work"
expect "it says which step" grep -q "making the Wine prefix failed at: wine reg add" "$work/stderr"
expect "no ready mark" test ! -e "$state/prefix/.ready"
expect "no Wine server started" bash -c '! grep -q "wineserver -p" "$0"' "$FAKE_LOG"

rm -f "$FAKE_FAIL" "$FAKE_LOG"
expect "the next --prepare works" "$wine_run" "$state" --prepare
expect "it made the prefix again" grep -q "^wineboot -i" "$FAKE_LOG"
expect "it set the crash debugger's dialog off" grep -q "ShowCrashDialog" "$FAKE_LOG"
expect "the prefix is marked ready" test -s "$state/prefix/.ready"
expect "the persistent server started" grep -q "^wineserver -p$" "$FAKE_LOG"

rm -f "$FAKE_LOG"
expect "a ready prefix is kept" "$wine_run" "$state" --prepare
expect "and not made again" bash -c '! grep -q "^wineboot" "$0" 2>/dev/null' "$FAKE_LOG"

echo "an older set-up" >"$state/prefix/.ready"
expect "a prefix of an older set-up is made again" "$wine_run" "$state" --prepare
expect "from scratch" grep -q "^wineboot -i" "$FAKE_LOG"

"$wine_run" "$state" --stop
[[ $failures -eq 0 ]] && rm -rf "$work"
echo "$failures failed"
[[ $failures -eq 0 ]]
