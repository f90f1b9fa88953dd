#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds an optimised tree and runs every benchmark: the presses and the grid's paint, the
# settings file, the exact odds, the statistics window, the generator's quality table, and the
# start-up to a mapped window against a bare Qt dialog (on a private Xvfb).
# Arguments go to torvane_bench.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
benchmarks="torvane_bench torvane_distribution_bench torvane_generator_quality torvane_startup_bench"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
# shellcheck disable=SC2086
cmake --build build-bench --target $benchmarks
export QT_QPA_PLATFORM=offscreen
./build-bench/bin/torvane_bench "$@"
./build-bench/bin/torvane_distribution_bench
./build-bench/bin/torvane_generator_quality
./build-bench/bin/torvane_startup_bench
