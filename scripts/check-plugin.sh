#!/bin/bash
# Checks a plug-in of the pad interface with the reference host's checker,
# under Wine on a private Xvfb display (the same set-up as the tests):
#   scripts/check-plugin.sh PLUGIN.vqx [--report FILE.md] [--json FILE.json] [--strict]
#                           [--habits] [--seed N] [--call-timeout MS] [--only CHECK,...]
# Prints one line per check and a summary; exits 0 only when no check failed.
set -eu
if [[ $# -lt 1 || $1 == -* ]]; then
    echo "usage: scripts/check-plugin.sh PLUGIN.vqx [--report FILE.md] [--json FILE.json] [--strict]" >&2
    echo "                               [--habits] [--seed N] [--call-timeout MS] [--only CHECK,...]" >&2
    exit 2
fi
[[ -f $1 ]] || { echo "check-plugin: no file $1" >&2; exit 2; }
# Wine sees the Linux file system as drive Z:, so absolute paths work as they are.
to_windows() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}
plugin=$(to_windows "$1")
shift
args=()
while [[ $# -gt 0 ]]; do
    if [[ ($1 == --report || $1 == --json) && $# -ge 2 ]]; then
        args+=(--report "$(to_windows "$2")")
        shift 2
    else
        args+=("$1")
        shift
    fi
done

cd "$(dirname "$0")/.."
scripts/install-deps.sh
[[ -f build/win32/host/padhost.exe ]] || echo "check-plugin: building the reference host (the first time: about a minute)..." >&2
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target padhost_exe >/dev/null

# A Wine state of this run's own (a copy of the build tree's prefix, an Xvfb
# and a Wine server), ended and removed however the run ends: at its end, on
# Ctrl-C, or on the SIGTERM of a time limit.
state=build/win32/check-wine.$$
checker=
clean_up() {
    trap - EXIT INT TERM
    # The checker and what it started, then the Wine server with every
    # process of the state's prefix, and the Xvfb.
    [[ -n $checker ]] && kill -TERM -- "-$checker" 2>/dev/null
    cmake/wine-run.sh "$state" --stop >/dev/null 2>&1
    rm -rf "$state"
}
trap clean_up EXIT
trap 'clean_up; exit 130' INT
trap 'clean_up; exit 143' TERM
status=0
# In a process group of its own, so that it ends with all its children.
setsid cmake/wine-run.sh "$state" build/win32/host/padhost.exe --check "$plugin" "${args[@]}" &
checker=$!
wait $checker || status=$?
checker=
exit $status
