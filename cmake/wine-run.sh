#!/bin/bash
# Runs a Windows program under Wine, on this build tree's own Xvfb display
# (1024x768, as the window tests expect) and its own 32-bit Wine prefix.
#   wine-run.sh STATE_DIR PROGRAM [ARGS...]   run PROGRAM
#   wine-run.sh STATE_DIR --prepare [KEEPER]  start the Xvfb, give the state a
#                                             fresh prefix and start the Wine
#                                             server (and KEEPER, a program that
#                                             stays on the desktop), then return
#   wine-run.sh STATE_DIR --base              start the Xvfb and make the
#                                             pristine prefix, then return
#   wine-run.sh STATE_DIR --stop              end the wineserver and the Xvfb
#   wine-run.sh STATE_DIR --monitors "L,T,R,B ..." PROGRAM [ARGS...]
#       the same on several monitors (Windows coordinates, the primary at 0,0
#       first); a state folder keeps the layout it was first used with
#   wine-run.sh STATE_DIR [--monitors ...] --dpi N PROGRAM [ARGS...]
#       the same with the screen scaled to N dots per inch (96 by default)
#   wine-run.sh STATE_DIR [--monitors ...] [--dpi N] --managed PROGRAM [ARGS...]
#       the same in a prefix as Wine makes it for a user, without the
#       Managed=N below: closing a window waits ~2 s for a window manager
# The prefix is made once per build tree, in wine-base beside the state
# folders, and never used itself: each state gets a copy of it, made again at
# every --prepare, so what a run wrote into win.ini, the Windows folder, Temp
# or the registry is gone before the next run. A run without --prepare makes
# what is missing, and later ones reuse it.
set -eu
state=$1
shift
mkdir -p "$state"
# Wine needs an absolute prefix path.
state=$(cd "$state" && pwd)
base=$(dirname "$state")/wine-base
# The Wine server keeps its socket folder under TMPDIR: in the build tree, so
# that the fresh prefix of every run leaves no folder in /tmp. Every program of
# a prefix must see the same TMPDIR to find its server.
mkdir -p "$base/tmp"
export TMPDIR=$base/tmp
export WINEPREFIX="$state/prefix" WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# The process runs: it exists and is not a zombie that nobody here reaps
# (its state follows the last ")" of /proc/PID/stat).
running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ -n $stat && ${stat:0:1} != Z ]]
}

xvfb_alive() {
    [[ -f $state/xvfb.pid && -f $state/display ]] && running "$(cat "$state/xvfb.pid")"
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

# Screen scaling: Wine's LogPixels for this state's desktop.
dpi=
if [[ ${1:-} == --dpi ]]; then
    dpi=$2
    shift 2
fi

# Wine's own window handling, as a user's prefix has it.
managed=
if [[ ${1:-} == --managed ]]; then
    managed=yes
    shift
fi

# Runs one step of the set-up detached from the caller's terminal and from the
# start-up lock (fd 9): the Wine server and its services may outlive the step.
detached() {
    "$@" </dev/null >/dev/null 2>&1 9>&- 7>&-
}

start_xvfb() {
    wineserver -k 2>/dev/null || true
    rm -f "$state/display"
    setsid Xvfb -displayfd 8 -screen 0 ${screen}x24 -nolisten tcp -noreset \
        8>"$state/display.new" 9>&- 7>&- </dev/null >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    for _ in $(seq 100); do
        [[ -s $state/display.new ]] && break
        sleep 0.1
    done
    [[ -s $state/display.new ]] || { echo "wine-run: Xvfb did not start" >&2; cat "$state/xvfb.log" >&2; exit 1; }
    mv "$state/display.new" "$state/display"
}

# Makes the pristine prefix from scratch. It is marked ready only when every
# step succeeded, with a digest of these steps, so a failed set-up or an
# older one is made again at the next run. It has a Wine server of its own
# while it is made, and none after.
# - Managed=N: without a window manager Wine otherwise waits ~2 s whenever a
#   window closes.
# - ShowCrashDialog=0: the crash debugger (winedbg --auto, also when AeDebug
#   names none) prints the fault and a backtrace and ends the program at once
#   with its exception code; with its dialog on a display the program would
#   wait until its time-out.
make_base() {
    local -x WINEPREFIX=$base/prefix
    echo "wine-run: making the Wine prefix of this build tree in $base (once; about 20 s)" >&2
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    prefix_step wineboot -i
    prefix_step wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
    prefix_step wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    # Left alone, the services and the server linger some 5 s after the last
    # program; shut down and ended, the server writes the registry at once.
    prefix_step wineboot -s
    prefix_step wineserver -k
    prefix_step wineserver -w
    prefix_recipe >"$WINEPREFIX/.ready"
}
prefix_recipe() {
    declare -f make_base | md5sum
}
prefix_step() {
    detached "$@" || { echo "wine-run: making the Wine prefix failed at: $*" >&2; exit 1; }
}
base_ready() {
    [[ $(cat "$base/prefix/.ready" 2>/dev/null) == "$(prefix_recipe)" ]]
}

# Code page 932 as the ANSI code page needs the ja_JP.UTF-8 locale, which a
# fresh system does not have: it is compiled into the build tree from the
# locale sources (Debian's locales package) and found through LOCPATH.
make_locale() {
    [[ -f $base/locale/ja_JP.UTF-8/LC_CTYPE ]] && return
    rm -rf "$base/locale"
    mkdir -p "$base/locale"
    localedef --no-archive -i ja_JP -f UTF-8 "$base/locale/ja_JP.UTF-8" >"$base/locale.log" 2>&1 ||
        [[ -f $base/locale/ja_JP.UTF-8/LC_CTYPE ]] || {
        echo "wine-run: could not make the ja_JP.UTF-8 locale (is Debian's locales package installed? scripts/install-deps.sh installs it):" >&2
        cat "$base/locale.log" >&2
        exit 1
    }
}

# What is shared by every state folder of the build tree, made by the first
# one that needs it while the others wait.
ensure_base() {
    mkdir -p "$base"
    exec 7>"$base/lock"
    flock 7
    base_ready || make_base
    make_locale
    exec 7>&-
}

# This state's prefix: a copy of the pristine one with this state's desktop
# settings, marked with what it was made from.
state_recipe() {
    echo "$(cat "$base/prefix/.ready") monitors=$monitors dpi=$dpi managed=$managed"
}
fresh_prefix() {
    wineserver -k 2>/dev/null || true
    rm -f "$state/server"
    rm -rf "$WINEPREFIX"
    # The system's DLLs (system32 and winsxs, some 570 MB) are shared with the
    # pristine prefix as hard links: nothing writes into them in place, and a
    # file created beside them lands in this state's own folder. Every other
    # file (the registry, win.ini, the user's folders) is a copy of its own,
    # so what a run writes there never reaches the next one.
    cp -al "$base/prefix" "$WINEPREFIX"
    # One cp for all of them: each link is replaced by a copy of its own.
    (cd "$base/prefix" &&
        find . -type f ! -path './drive_c/windows/system32/*' ! -path './drive_c/windows/winsxs/*' -print0 |
        xargs -0 cp -p --parents --remove-destination -t "$WINEPREFIX")
    [[ -z $monitors ]] || use_xinerama
    [[ -z $dpi ]] || use_dpi
    [[ -z $managed ]] || use_managed
    state_recipe >"$WINEPREFIX/.ready"
}

# The first program of a prefix starts the wineserver and winedevice.exe, and
# they keep that program's output open: a test runner waiting for the pipe to
# close waits ~2 s per test. Started here detached and persistent, they serve
# every later program until --stop.
start_server() {
    wineserver -k 2>/dev/null || true
    detached wineserver -p || { echo "wine-run: the Wine server did not start" >&2; exit 1; }
    detached wine cmd /c exit || { echo "wine-run: Wine does not run programs" >&2; exit 1; }
    touch "$state/server"
}

# Wine's desktop process ends a second after its last user; the keeper uses
# the desktop from --prepare to --stop, so no test starts it (and waits).
start_keeper() {
    [[ -f $state/keeper.pid ]] && kill -0 "$(cat "$state/keeper.pid")" 2>/dev/null && return
    setsid wine "$1" </dev/null >"$state/keeper.out" 2>/dev/null 9>&- 7>&- &
    echo $! >"$state/keeper.pid"
    # Started in the background, it may not hold the desktop yet when the
    # first test starts; wait until it says so.
    local tries
    for ((tries = 0; tries < 300; ++tries)); do
        grep -q ready "$state/keeper.out" 2>/dev/null && return
        sleep 0.1
    done
    echo "wine-run: the desktop keeper did not take the desktop" >&2
    exit 1
}

# Without XRandR Wine asks Xinerama for the monitors; the server started
# before that change would not see it.
use_xinerama() {
    prefix_step wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f
    wineserver -k 2>/dev/null || true
    rm -f "$state/server"
}

# LogPixels is read when the desktop starts, so the server is started again.
use_dpi() {
    prefix_step wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
    wineserver -k 2>/dev/null || true
    rm -f "$state/server"
}

# The X11 driver reads Managed when a program starts: the programs of the
# server started after this change see Wine's default.
use_managed() {
    prefix_step wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f
    wineserver -k 2>/dev/null || true
    rm -f "$state/server"
}

server_alive() {
    # The server started here answers a zero signal; once it is gone, the
    # next run starts it again.
    [[ -f $state/server ]] && wineserver -k0 2>/dev/null
}

# Ends the state's Wine server with every process of its prefix and the Xvfb,
# and returns once they are gone.
stop_state() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    if xvfb_alive; then
        local xvfb
        xvfb=$(cat "$state/xvfb.pid")
        kill "$xvfb" 2>/dev/null || true
        for _ in $(seq 200); do
            running "$xvfb" || break
            sleep 0.05
        done
    fi
    rm -f "$state/xvfb.pid" "$state/display" "$state/server" "$state/keeper.pid" "$state/keeper.out"
}

if [[ ${1:-} == --stop ]]; then
    stop_state
    exit 0
fi

exec 9>"$state/lock"
flock 9
started_xvfb=
xvfb_alive || { start_xvfb && started_xvfb=yes; }
export DISPLAY=":$(tr -d '[:space:]' <"$state/display")"
ensure_base
if [[ ${1:-} == --base ]]; then
    # The display it started for making the prefix is not left running.
    [[ -z $started_xvfb ]] || stop_state
    exit 0
fi
if [[ ${1:-} == --prepare || $(cat "$WINEPREFIX/.ready" 2>/dev/null) != "$(state_recipe)" ]]; then
    fresh_prefix
fi
server_alive || start_server
if [[ ${1:-} == --prepare ]]; then
    [[ -n ${2:-} ]] && start_keeper "$2"
    exit 0
fi
flock -u 9
exec 9>&-

# Code page 932 as the ANSI code page, as on a Japanese system. Set through
# env so this shell never tries the locale itself.
exec env LOCPATH="$base/locale" LC_ALL=ja_JP.UTF-8 wine "$@"
