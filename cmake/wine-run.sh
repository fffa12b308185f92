#!/bin/bash
# Runs a Windows program under Wine, on this build tree's own Xvfb display
# (1024x768, as the window tests expect) and its own 32-bit Wine prefix.
#   wine-run.sh STATE_DIR PROGRAM [ARGS...]   run PROGRAM
#   wine-run.sh STATE_DIR --stop              end the wineserver and the Xvfb
#   wine-run.sh STATE_DIR --monitors "L,T,R,B ..." PROGRAM [ARGS...]
#       the same on several monitors (Windows coordinates, the primary at 0,0
#       first); a state folder keeps the layout it was first used with
# The first run starts Xvfb and makes the prefix; later runs reuse both, so a
# test costs well under a second of start-up.
set -eu
state=$1
shift
mkdir -p "$state"
# Wine needs an absolute prefix path.
state=$(cd "$state" && pwd)
export WINEPREFIX="$state/prefix" WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

xvfb_alive() {
    [[ -f $state/xvfb.pid && -f $state/display ]] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null
}

# Several monitors: one Xvfb screen as large as the whole layout, and the
# Xinerama stand-in (xinerama_layout.c) telling Wine where each monitor is.
monitors=
screen=1024x768
if [[ ${1:-} == --monitors ]]; then
    monitors=$2
    shift 2
    if [[ -f $state/monitors && $(cat "$state/monitors") != "$monitors" ]]; then
        echo "wine-run: $state was made for the layout '$(cat "$state/monitors")'" >&2
        exit 1
    fi
    echo "$monitors" >"$state/monitors"
    screen=$(echo "$monitors" | tr ' ;' '\n\n' | awk -F, 'NF == 4 {
        if (n++ == 0 || $1 < l) l = $1; if (n == 1 || $2 < t) t = $2
        if (n == 1 || $3 > r) r = $3; if (n == 1 || $4 > b) b = $4 }
        END { printf "%dx%d", r - l, b - t }')
    if [[ ! -f $state/xinerama/libXinerama.so.1 ]]; then
        mkdir -p "$state/xinerama"
        gcc -m32 -shared -fPIC -nostdlib -O2 -o "$state/xinerama/libXinerama.so.1" \
            "$(dirname "$0")/xinerama_layout.c"
    fi
    export FW_MONITORS=$monitors LD_LIBRARY_PATH=$state/xinerama${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
fi

if [[ ${1:-} == --stop ]]; then
    wineserver -k 2>/dev/null || true
    if xvfb_alive; then kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true; fi
    rm -f "$state/xvfb.pid" "$state/display"
    exit 0
fi

exec 9>"$state/lock"
flock 9
if ! xvfb_alive; then
    wineserver -k 2>/dev/null || true
    rm -f "$state/display"
    setsid Xvfb -displayfd 8 -screen 0 ${screen}x24 -nolisten tcp -noreset \
        8>"$state/display.new" 9>&- </dev/null >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    for _ in $(seq 100); do
        [[ -s $state/display.new ]] && break
        sleep 0.1
    done
    [[ -s $state/display.new ]] || { echo "wine-run: Xvfb did not start" >&2; cat "$state/xvfb.log" >&2; exit 1; }
    mv "$state/display.new" "$state/display"
fi
export DISPLAY=":$(tr -d '[:space:]' <"$state/display")"
if [[ ! -f $WINEPREFIX/.ready ]]; then
    # The Wine server started here must not hold the start-up lock either.
    wineboot -i >/dev/null 2>&1 9>&-
    # Without a window manager Wine otherwise waits ~2 s whenever a window closes.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 9>&-
    wineserver -w
    touch "$WINEPREFIX/.ready"
fi
if [[ -n $monitors && ! -f $WINEPREFIX/.monitors ]]; then
    # Without XRandR Wine asks Xinerama for the monitors.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f >/dev/null 2>&1 9>&-
    wineserver -k 2>/dev/null || true
    touch "$WINEPREFIX/.monitors"
fi
flock -u 9
exec 9>&-

# Code page 932 as the ANSI code page, as on a Japanese system. Set through
# env so this shell never tries a locale the machine may not have installed.
exec env LC_ALL=ja_JP.UTF-8 wine "$@"
