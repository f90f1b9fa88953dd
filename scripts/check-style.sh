#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails on any drift from the repository's .clang-format in a tracked C++ file, and on any
# clang-tidy finding (the repository's .clang-tidy) in the sources and tests.
# With file arguments, checks only those files.
#
# The fuzz targets are left to the compiler: they build only with clang's -fsanitize=fuzzer
# in build-fuzz, so the normal build's compilation database knows nothing of them.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh

if [ "$#" -gt 0 ]; then
    files=$(printf '%s\n' "$@")
else
    files=$(git ls-files '*.cpp' '*.h')
fi

echo "clang-format: $(echo "$files" | wc -l) files"
echo "$files" | xargs clang-format --dry-run -Werror

# clang-tidy reads the normal build's compile commands, and the tests include what moc makes
# of them.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target autogen >/dev/null

sources=$(echo "$files" | grep '\.cpp$' | grep -v '^tests/fuzz/' || true)
[ -z "$sources" ] && { echo "style: clean"; exit 0; }
echo "clang-tidy: $(echo "$sources" | wc -l) files"
# A file found clean is not checked again until it, a header, the checks, the compile
# commands or clang-tidy change.
cache=build/clang-tidy-clean
mkdir -p "$cache"
common=$({
    clang-tidy --version
    cat .clang-tidy build/compile_commands.json
    git ls-files -z -co --exclude-standard "*.h" | xargs -0 cat
} | sha256sum | cut -d' ' -f1)
export cache common
# One file per run, as many runs as processors; only a failing file's output is shown.
# shellcheck disable=SC2016 # the inner shell expands its own variables
echo "$sources" | xargs -P "$(nproc)" -I{} sh -c '
    stamp="$cache/$( (echo "$common $1"; cat "$1") | sha256sum | cut -d" " -f1)"
    [ -f "$stamp" ] && exit 0
    # The static analyzer'"'"'s path search does not end (over 15 minutes) on the big-fraction
    # loops of the odds test'"'"'s independent reference; every other check still reads it.
    case "$1" in
    tests/engine/tst_ExactDistribution.cpp) only="--checks=-clang-analyzer-*" ;;
    *) only="" ;;
    esac
    # shellcheck disable=SC2086 # $only is one word or none
    out=$(clang-tidy -p build --quiet --warnings-as-errors="*" $only "$1" 2>&1) || {
        printf "%s\n" "$out" | grep -v "warnings\? generated\.$" >&2
        exit 1
    }
    touch "$stamp"' sh {}
echo "style: clean"
