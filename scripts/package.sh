#!/bin/bash
# Makes the release: dist/framewright-<version>.zip and dist/SHA256SUMS, from
# the Framewright.vqx of the win32 preset, the one its tests run, with the
# checker kit (padhost.exe, padhost-bare.exe). The same commit gives the same
# bytes wherever and whenever it is built. The readme's contact lines come
# from FRAMEWRIGHT_HOME_PAGE and FRAMEWRIGHT_EMAIL; without them the release
# has placeholders, and the packager says so.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target framewright padhost_exe padhost_bare
python3 packaging/make_package.py build/win32/plugin/Framewright.vqx \
    build/win32/host/padhost.exe build/win32/host/padhost-bare.exe dist
