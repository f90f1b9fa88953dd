#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds Torvane and starts it.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
exec ./build/bin/torvane
