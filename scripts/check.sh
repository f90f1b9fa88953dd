#!/bin/sh
# SPDX-License-Identifier: MIT
# The inner loop: an incremental normal build in build/ and its tests; no sanitizer build and no
# fuzzing (scripts/test.sh adds those). By default the real-display sessions (label e2e) are left
# out; `scripts/check.sh all` (make check-all) runs them too.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
if [ "${1:-}" = all ]; then
    ctest --test-dir build --output-on-failure -j "$jobs"
else
    ctest --test-dir build --output-on-failure -j "$jobs" -LE e2e
fi
