#!/bin/bash
# Makes the README's picture, docs/frames.png: the four frames side by side,
# photographed by the reference host itself through docs/frames_tour.txt.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh
scripts/build.sh
out=build/readme-picture
state=$root/build/win32/readme-wine
rm -rf "$out"
mkdir -p "$out"
status=0
cmake/wine-run.sh "$state" build/win32/host/padhost.exe --ini "$out/padhost.ini" --out "$out" \
    --tour docs/frames_tour.txt || status=$?
cmake/wine-run.sh "$state" --stop
[[ $status -eq 0 ]] || exit $status
cp "$out/frames.png" docs/frames.png
echo "docs/frames.png: $(stat -c %s docs/frames.png) bytes"
