#!/bin/bash
# Makes the release: dist/framewright-<version>.zip and dist/SHA256SUMS, from
# the Framewright.vqx of the win32 preset, the one its tests run, with the
# checker kit (padhost.exe, padhost-bare.exe). The same commit gives the same
# bytes wherever and whenever it is built. FRAMEWRIGHT_HOME_PAGE and
# FRAMEWRIGHT_EMAIL, when set, become the contact lines of the module and the
# readme (CMake cache settings of the build tree, kept for later builds);
# while they name placeholders, the packager says so.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
contact=()
[[ -n ${FRAMEWRIGHT_HOME_PAGE:-} ]] && contact+=("-DFRAMEWRIGHT_HOME_PAGE=$FRAMEWRIGHT_HOME_PAGE")
[[ -n ${FRAMEWRIGHT_EMAIL:-} ]] && contact+=("-DFRAMEWRIGHT_EMAIL=$FRAMEWRIGHT_EMAIL")
cmake --preset win32 "${contact[@]}" >/dev/null
cmake --build --preset win32 --target framewright padhost_exe padhost_bare
python3 packaging/make_package.py build/win32/plugin/Framewright.vqx \
    build/win32/host/padhost.exe build/win32/host/padhost-bare.exe dist
