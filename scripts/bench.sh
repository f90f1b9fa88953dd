#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds an optimised tree, runs every benchmark (the start-up one on a private Xvfb) and writes
# their figures to doc/benchmarks.md (scripts/bench-tables.py), with the machine's core count and
# the date. Arguments go to every
# Google Benchmark program (for example --benchmark_filter=press).
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
benchmarks="torvane_bench torvane_distribution_bench torvane_generator_quality torvane_startup_bench"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
# shellcheck disable=SC2086
cmake --build build-bench --target $benchmarks torvane-roll pipe_reference
export QT_QPA_PLATFORM=offscreen
results=build-bench/results
rm -rf "$results"
mkdir -p "$results"
for program in torvane_bench torvane_distribution_bench torvane_startup_bench; do
    "./build-bench/bin/$program" --benchmark_out="$results/$program.json" \
        --benchmark_out_format=json "$@" | tee "$results/$program.console"
done
# The press summary is the text torvane_bench prints after its table.
sed -n '/^Reference against fast/,$p;/^Grid paint/p' "$results/torvane_bench.console" \
    > "$results/torvane_bench summary.txt"
./build-bench/bin/torvane_generator_quality | tee "$results/generator quality.md"
bench/pipe-speed.sh build-bench | tee "$results/torvane-roll to a pipe.md"
python3 scripts/bench-tables.py "$results" doc/benchmarks.md
echo "Figures written to doc/benchmarks.md"
