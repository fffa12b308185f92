#!/bin/bash
# By hand, not in the suite: how many one-line changes of host/checker/ the
# checker's own tests let through. For each change of a list it rebuilds the
# host in a win32 build tree, runs the checker tests (ctest -R checker) and
# puts the line back; a change that still builds and passes every test
# survived. Prints one line per change and the count at the end; the build
# tree keeps each change's log as mutation-N.log.
#   scripts/mutate-checker.sh [--tree DIR] [MUTATIONS] [FIRST LAST]
# DIR is a source tree with its win32 build made (the default: this one);
# MUTATIONS is tests/mutations/checker_mutations.txt unless given; FIRST and
# LAST pick lines of it (from 1), so several trees can share a list.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
tree=$here
if [[ ${1:-} == --tree ]]; then
    tree=$(cd "$2" && pwd)
    shift 2
fi
list=${1:-$here/tests/mutations/checker_mutations.txt}
first=${2:-1}
last=${3:-1000000}
build=$tree/build/win32

# Replaces the one line of FILE that holds TEXT; fails unless exactly one does.
apply() {
    python3 - "$1" "$2" "$3" <<'EOF'
import sys
path, text, replacement = sys.argv[1:]
source = open(path).read()
if source.count(text) != 1:
    sys.exit(1)
open(path, "w").write(source.replace(text, replacement))
EOF
}

survived=0
killed=0
skipped=0
number=0
while IFS=$'\t' read -r file text replacement; do
    [[ -z $file || $file == \#* ]] && continue
    number=$((number + 1))
    ((number < first || number > last)) && continue
    path=$tree/$file
    cp "$path" "$path.unmutated"
    verdict=
    if ! apply "$path" "$text" "$replacement"; then
        verdict="not applied (the text is not there once)"
        skipped=$((skipped + 1))
    elif ! cmake --build "$build" --target test_checker_hosts >"$build/mutation.log" 2>&1; then
        verdict="does not build"
        skipped=$((skipped + 1))
    elif ctest --test-dir "$build" -R checker --stop-on-failure -j8 >>"$build/mutation.log" 2>&1; then
        verdict=SURVIVED
        survived=$((survived + 1))
    else
        killed=$((killed + 1))
        # ctest shows which test failed, not which assertion; the log has both.
        verdict="killed by $(grep -E '\*\*\*Failed|\*\*\*Timeout' "$build/mutation.log" |
            grep -o 'test_checker[a-z_]*' | sort -u | tr '\n' ' ')"
    fi
    # A run stopped at its first failure skips the desktops' stop steps: run them.
    ctest --test-dir "$build" -R '_stop$' >/dev/null 2>&1
    cp "$build/mutation.log" "$build/mutation-$number.log"
    mv "$path.unmutated" "$path"
    # Newer than the objects built from the change, so the next build drops it.
    touch "$path"
    printf '%2d %-28s %-60.60s %s\n' "$number" "${file#host/checker/}" "$replacement" "$verdict"
done <"$list"
# The host as it was, for whatever runs next in the tree.
cmake --build "$build" --target test_checker_hosts >/dev/null 2>&1
echo "mutations: $((survived + killed)) built, $killed killed, $survived survived, $skipped skipped"
