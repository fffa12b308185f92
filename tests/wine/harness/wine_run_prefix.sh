#!/bin/bash
# wine-run.sh marks the pristine prefix ready only when every step of its
# set-up worked: with a `wine reg` that fails, the first run fails and leaves
# no ready mark; the next run makes the prefix again and marks it; so does a
# run that finds a prefix made by other set-up steps. Every --prepare gives
# the state a fresh copy of it, so what a run wrote there is gone, and a
# second state copies it rather than making it again. Fakes of Xvfb, the
# Wine tools and localedef on the PATH record the calls, so no real Wine runs
# here.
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
fake localedef 'mkdir -p "${!#}"; touch "${!#}/LC_CTYPE"; echo "localedef $*" >>"$FAKE_LOG"'
export PATH=$work/bin:$PATH

failures=0
expect() { # expect LABEL COMMAND...
    local label=$1
    shift
    if "$@"; then echo "ok: $label"; else echo "FAILED: $label"; failures=$((failures + 1)); fi
}

state=$work/state
base=$work/wine-base
touch "$FAKE_FAIL"
expect "the first run fails when a set-up step fails" \
    bash -c '! "$0" "$1" cmd /c exit 2>"$2/stderr"' "$wine_run" "$state" "$work"
expect "it says what it is making, and about how long it takes" \
    grep -q "making the Wine prefix of this build tree in .* (once; about 20 s)" "$work/stderr"
expect "it says which step failed" grep -q "making the Wine prefix failed at: wine reg add" "$work/stderr"
expect "no ready mark" test ! -e "$base/prefix/.ready"
expect "no Wine server started" bash -c '! grep -q "wineserver -p" "$0"' "$FAKE_LOG"

rm -f "$FAKE_FAIL" "$FAKE_LOG"
expect "the next --prepare works" "$wine_run" "$state" --prepare
expect "it made the prefix again" grep -q "^wineboot -i" "$FAKE_LOG"
expect "it set the crash debugger's dialog off" grep -q "ShowCrashDialog" "$FAKE_LOG"
expect "the pristine prefix is marked ready" test -s "$base/prefix/.ready"
expect "the state has a copy of it, marked" test -s "$state/prefix/.ready"
expect "the ja_JP.UTF-8 locale is made in the build tree" grep -q "^localedef .*-i ja_JP -f UTF-8 $base/locale/ja_JP.UTF-8" "$FAKE_LOG"
expect "the persistent server started" grep -q "^wineserver -p$" "$FAKE_LOG"

rm -f "$FAKE_LOG"
echo "a run wrote this" >"$state/prefix/win.ini"
windows=drive_c/windows
mkdir -p "$base/prefix/$windows/system32"
echo "a DLL" >"$base/prefix/$windows/system32/fake.dll"
echo "[pristine]" >"$base/prefix/$windows/win.ini"
expect "a ready prefix is kept" "$wine_run" "$state" --prepare
expect "and not made again" bash -c '! grep -q "^wineboot\|^localedef" "$0" 2>/dev/null' "$FAKE_LOG"
expect "what the last run wrote is gone" test ! -e "$state/prefix/win.ini"
expect "the system's DLLs are shared with the pristine prefix" \
    test "$state/prefix/$windows/system32/fake.dll" -ef "$base/prefix/$windows/system32/fake.dll"
expect "every other file is a copy of its own" bash -c '[[ ! $0 -ef $1 ]] && cmp -s "$0" "$1"' \
    "$state/prefix/$windows/win.ini" "$base/prefix/$windows/win.ini"

rm -f "$FAKE_LOG"
expect "a second state is prepared" "$wine_run" "$work/second" --monitors "0,0,1024,768" --prepare
expect "from a copy, not made again" bash -c '! grep -q "^wineboot" "$0"' "$FAKE_LOG"
expect "with its own desktop settings" grep -q "UseXRandR" "$FAKE_LOG"
"$wine_run" "$work/second" --stop

echo "an older set-up" >"$base/prefix/.ready"
expect "a prefix of an older set-up is made again" "$wine_run" "$state" --prepare
expect "from scratch" grep -q "^wineboot -i" "$FAKE_LOG"

"$wine_run" "$state" --stop
[[ $failures -eq 0 ]] && rm -rf "$work"
echo "$failures failed"
[[ $failures -eq 0 ]]
