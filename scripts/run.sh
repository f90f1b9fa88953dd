#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the two programs (and only what they need, no test or benchmark) and starts Torvane.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target torvane torvane-roll
echo "Built: $(pwd)/build/bin/torvane and $(pwd)/build/bin/torvane-roll"
exec ./build/bin/torvane "$@"
