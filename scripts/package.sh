#!/bin/bash
# Makes the release: dist/framewright-<version>.zip, the test kit
# dist/framewright-tests-<version>.zip and dist/SHA256SUMS, from
# the Framewright.vqx of the win32 preset, the one its tests run, with the
# checker kit (padhost.exe, padhost-bare.exe). The same commit gives the same
# bytes wherever and whenever it is built. FRAMEWRIGHT_HOME_PAGE and
# FRAMEWRIGHT_EMAIL, when set, become the contact lines of the module and the
# readme (CMake cache settings of the build tree, kept for later builds);
# while they name placeholders, the packager says so.
#   scripts/package.sh                 the release and the test kit
#   scripts/package.sh --release-only  the release alone (no test programs
#                                      built), with its SHA256SUMS
set -eu
release_only=
case ${1:-} in
"") ;;
--release-only) release_only=yes ;;
*)
    echo "usage: scripts/package.sh [--release-only]" >&2
    exit 2
    ;;
esac
cd "$(dirname "$0")/.."
scripts/install-deps.sh
contact=()
[[ -n ${FRAMEWRIGHT_HOME_PAGE:-} ]] && contact+=("-DFRAMEWRIGHT_HOME_PAGE=$FRAMEWRIGHT_HOME_PAGE")
[[ -n ${FRAMEWRIGHT_EMAIL:-} ]] && contact+=("-DFRAMEWRIGHT_EMAIL=$FRAMEWRIGHT_EMAIL")
cmake --preset win32 "${contact[@]}" >/dev/null
cmake --build --preset win32 --target framewright padhost_exe padhost_bare
python3 packaging/make_package.py build/win32/plugin/Framewright.vqx \
    build/win32/host/padhost.exe build/win32/host/padhost-bare.exe dist
[[ -z $release_only ]] || exit 0
# The test kit: the suite's Windows test programs and every file the build
# puts beside them, so the whole win32 build.
cmake --build --preset win32
python3 packaging/make_test_kit.py build/win32/tests/kit/kit-manifest.txt dist
