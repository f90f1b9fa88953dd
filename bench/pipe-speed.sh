#!/bin/sh
# SPDX-License-Identifier: MIT
# Times torvane-roll writing 10^7 totals of 3d6 to /dev/null in each format, with a fresh seed
# (the modern generator) and with --seed (the classic one), against pipe_reference writing the
# same totals the plain C way (its writing alone, already in memory). Prints a Markdown table;
# scripts/bench.sh puts it in doc/benchmarks.md.
#   bench/pipe-speed.sh BUILD-DIR
set -e
bin=$1/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rolls=10000000
"$bin/torvane-roll" --seed 1 -n "$rolls" 3d6 >"$work/totals"
for format in text csv; do
    "$bin/torvane-roll" --seed 1 -n "$rolls" -f "$format" 3d6 >"$work/roll"
    "$bin/pipe_reference" "$format" "$work/totals" once >"$work/reference"
    cmp -s "$work/roll" "$work/reference" || { echo "$format: the outputs differ" >&2; exit 1; }
done

# The mean of hyperfine's runs, in milliseconds.
mean_ms() {
    # Its warnings of outliers on a busy machine would break the table.
    hyperfine -N --warmup 3 --runs 20 --output=null --export-json "$work/time.json" "$1" \
        >/dev/null 2>&1
    python3 -c 'import json, sys; print("%.1f" % (json.load(open(sys.argv[1]))["results"][0]["mean"] * 1e3))' \
        "$work/time.json"
}

echo "10^7 totals of 3d6 to /dev/null, $(nproc) cores, $(date -u +%Y-%m-%d). The reference times its"
echo "writing alone; torvane-roll's times are whole runs (start, rolling, writing), means of 20."
echo
echo "| format | reference | fresh seed (modern) | ratio | --seed 1 (classic) | ratio |"
echo "|---|---|---|---|---|---|"
for format in text csv json; do
    reference=$("$bin/pipe_reference" "$format" "$work/totals" 2>&1 >/dev/null)
    modern=$(mean_ms "$bin/torvane-roll -n $rolls -f $format 3d6")
    classic=$(mean_ms "$bin/torvane-roll --seed 1 -n $rolls -f $format 3d6")
    python3 -c 'import sys; f, r, m, c = sys.argv[1], *map(float, sys.argv[2:])
print(f"| {f} | {r:.1f} ms | {m:.1f} ms | {m / r:.2f}x | {c:.1f} ms | {c / r:.2f}x |")' \
        "$format" "$reference" "$modern" "$classic"
done
