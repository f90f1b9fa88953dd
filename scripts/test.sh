#!/bin/sh
# SPDX-License-Identifier: MIT
# What CI runs: the style check, then every test twice: a normal build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the run; then each
# fuzz target for half a minute.
set -e
cd "$(dirname "$0")/.."
./scripts/check-style.sh
./scripts/check.sh all
jobs=$(nproc)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORVANE_SANITIZE=ON -DTORVANE_BENCHMARKS=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

./scripts/fuzz.sh 30
