#!/bin/bash
# Fails when a C or C++ source differs from what clang-format makes of it.
set -eu
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.c' '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "${#sources[@]} sources formatted"
