#!/bin/sh
# SPDX-License-Identifier: MIT
# The inner loop: an incremental normal build in build/ and every test in it; no sanitizer
# build and no fuzzing (scripts/test.sh adds those).
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
