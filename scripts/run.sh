#!/bin/bash
# Builds Framewright and runs it in the reference pad host, padhost.exe.
# With DISPLAY set, the host runs interactively on that display (right-click
# a pad for its menu), in a prefix set up as the tests' is. Without one, it runs the default tour under Xvfb and
# leaves its screenshots and final settings file in build/tour/, then the
# desktops tour on two monitors, in build/tour/desktops/.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh
scripts/build.sh
host=build/win32/host/padhost.exe

if [[ -n ${DISPLAY:-} ]]; then
    # The prefix is made and set up as the tests' is (Wine draws the frames
    # without a window manager and closes windows without waiting), on a
    # private Xvfb, so Wine's "updating configuration" box never shows here.
    state=$root/build/win32/interactive-wine
    [[ -f $state/prefix/.ready ]] || echo "Preparing the Wine prefix (the first time, about 10 s)..."
    cmake/wine-run.sh "$state" --prepare
    cmake/wine-run.sh "$state" --stop
    export WINEPREFIX=$state/prefix WINEARCH=win32 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    echo "padhost on $DISPLAY, settings file build/win32/padhost.ini, a 9 px sizing frame"
    echo "Right-click a pad for its menu and pick a frame; drag a pad with the left button."
    echo "To stop: Quit in a pad's menu, close every pad, or press Ctrl+C here."
    # Code page 932 as the ANSI code page, so the plug-in's own box reads right.
    exec env LC_ALL=ja_JP.UTF-8 wine "$host" --ini build/win32/padhost.ini --frame 9
fi

out=build/tour
state=$root/build/win32/tour-wine
rm -rf "$out"
mkdir -p "$out"
status=0
cmake/wine-run.sh "$state" "$host" --ini "$out/padhost.ini" --out "$out" \
    --tour host/app/default_tour.txt || status=$?
cmake/wine-run.sh "$state" --stop
# The desktops tour on two monitors: an 800x600 one left of the primary.
mkdir -p "$out/desktops"
cmake/wine-run.sh "$state-two-monitors" --monitors "0,0,1024,768 -800,0,0,600" "$host" \
    --ini "$out/desktops/padhost.ini" --out "$out/desktops" --tour host/app/desktops_tour.txt ||
    status=$?
cmake/wine-run.sh "$state-two-monitors" --stop
echo
echo "Screenshots:   $root/$out/*.png"
ls "$out"/*.png "$out"/desktops/*.png | sed 's/^/    /'
echo "Settings file: $root/$out/padhost.ini"
exit $status
