#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds an optimised tree and runs the benchmark program.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-bench --target torvane_bench
QT_QPA_PLATFORM=offscreen exec ./build-bench/bin/torvane_bench "$@"
