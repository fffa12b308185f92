#!/bin/bash
# padhost.exe driven through the X server, as a mouse and keyboard drive it:
# xdotool moves the pointer to a pad and presses the right button on the
# test display, then presses keys in the menu that opens: D picks the dialog
# frame on that pad, and after a second right-click Q quits the host.
#   x_pointer_test.sh WINE_RUN STATE_DIR FOLDER_OF_PADHOST
set -u
wine_run=$1
state=$2
folder=$3
export DISPLAY=":$(tr -d '[:space:]' <"$state/display")"
work=$(mktemp -d "$folder/x-pointer.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
expect() { # expect LABEL COMMAND...
    local label=$1
    shift
    if "$@"; then echo "ok: $label"; else echo "FAILED: $label"; failures=$((failures + 1)); fi
}
has_line() { grep -qxF -- "$1" "$work/output" || grep -qxF -- "$1"$'\r' "$work/output"; }
# Polls for a state; the limit only turns a hang into a failure, and says so.
wait_until() { # wait_until WHAT COMMAND...
    local what=$1
    shift
    for _ in $(seq 1200); do "$@" && return 0; sleep 0.05; done
    echo "gave up after 60 s waiting for $what"
    return 1
}
wait_for() { # wait_for LINE
    wait_until "the line \"$1\"" has_line "$1"
}
# The four pads are on the X display.
pads_shown() {
    [[ $(xdotool search --onlyvisible --name '^Pad$' 2>/dev/null | wc -l) -eq 4 ]]
}
# A window (the menu) is on the X display with its top-left corner at X,Y.
window_at() { # window_at X Y
    local w
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Position: $1,$2 " && return 0
    done
    return 1
}

cd "$folder"
"$wine_run" "$state" padhost.exe Framewright.vqx --ini "$(basename "$work")\\padhost.ini" \
    >"$work/output" 2>&1 &
host=$!
expect "the host opens its pads" wait_for "padhost: to end, choose Quit in a pad's menu or close every pad"
expect "the pads are on the display" wait_until "four pads on the display" pads_shown
# Pad 1 is the first of four, at (60, 80)-(300, 260).
xdotool mousemove 150 170 click 3
expect "a right-click opens the menu at the pointer" wait_until "the menu at 150,170" window_at 150 170
xdotool key d
expect "D in the menu picks the dialog frame" wait_for "pick pad 1 item 2: 1"
xdotool mousemove 450 170 click 3
expect "a right-click on pad 2 opens its menu" wait_until "the menu at 450,170" window_at 450 170
xdotool key q
status=0
wait_until "the host's end after Q" bash -c '! kill -0 $0 2>/dev/null' $host
if kill -0 $host 2>/dev/null; then
    echo "FAILED: the host is still running after Q"
    failures=$((failures + 1))
    kill $host
fi
wait $host || status=$?
expect "Q in the menu quits the host, exit code 0" test $status -eq 0
expect "the host ends its plug-in" grep -q "^padhost: done, 0 step(s) failed;" "$work/output"
expect "the settings file keeps the dialog frame of pad 1" \
    grep -q "^Style00000=2" "$work/padhost.ini"
cat "$work/output"
echo "$failures failed"
[[ $failures -eq 0 ]]
