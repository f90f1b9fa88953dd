#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang and runs each for the given number of seconds (default 60)
# on a copy of its seed corpus in tests/fuzz/corpus/, so that runs leave the repository clean.
# Any finding fails the run; its input is kept in build-fuzz/findings/.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
seconds=${1:-60}
root=$(pwd)

# Everything in this tree carries coverage and the sanitizers, so that the engine linked into
# a target is searched and checked like the target's own code.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
    -DTORVANE_SANITIZE=ON -DTORVANE_FUZZ=ON -DBUILD_TESTING=ON -DTORVANE_BENCHMARKS=OFF

targets="fuzz_exchange fuzz_clamp fuzz_settings fuzz_settings_path fuzz_roller fuzz_distribution
fuzz_odds fuzz_languages fuzz_start_up fuzz_notation fuzz_notation_roll
fuzz_roll_lines fuzz_roll_options fuzz_presets fuzz_history"
# shellcheck disable=SC2086
cmake --build build-fuzz --target $targets

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/findings
# The settings target writes a file per input; memory is the fastest place for them.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    TMPDIR=/dev/shm
    export TMPDIR
fi

for target in $targets; do
    corpus="$work/$target"
    mkdir -p "$corpus"
    if [ -d "tests/fuzz/corpus/$target" ]; then
        cp -R "tests/fuzz/corpus/$target/." "$corpus/"
    fi
    set -- -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$root/build-fuzz/findings/$target-"
    if [ -f "tests/fuzz/$target.dict" ]; then
        set -- "$@" -dict="$root/tests/fuzz/$target.dict"
    fi
    echo "== $target for $seconds s"
    (cd "$work" && "$root/build-fuzz/bin/$target" "$@" "$corpus")
done
