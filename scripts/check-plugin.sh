#!/bin/bash
# Checks a plug-in of the pad interface with the reference host's checker,
# under Wine on a private Xvfb display (the same set-up as the tests):
#   scripts/check-plugin.sh PLUGIN.vqx [--report FILE.md] [--call-timeout MS] [--only CHECK,...]
# Prints one line per check and a summary; exits 0 only when no check failed.
set -eu
if [[ $# -lt 1 || $1 == -* ]]; then
    echo "usage: scripts/check-plugin.sh PLUGIN.vqx [--report FILE.md] [--call-timeout MS] [--only CHECK,...]" >&2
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
    if [[ $1 == --report && $# -ge 2 ]]; then
        args+=(--report "$(to_windows "$2")")
        shift 2
    else
        args+=("$1")
        shift
    fi
done

cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target padhost_exe >/dev/null
state=build/win32/check-wine
status=0
cmake/wine-run.sh "$state" build/win32/host/padhost.exe --check "$plugin" "${args[@]}" || status=$?
cmake/wine-run.sh "$state" --stop
exit $status
