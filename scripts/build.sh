#!/bin/bash
# Builds Framewright.vqx, the reference host and the Windows tests.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32
echo "Framewright.vqx: $(pwd)/build/win32/plugin/Framewright.vqx"
