#!/bin/sh
# SPDX-License-Identifier: MIT
# Times torvane-roll against the plain reference path (one RollDice and one printf per total),
# numpy's vectorised sum of the same dice and rpg-dice-roller on Node, each writing its totals as
# text to /dev/null, and prints the ratios. Not part of the tests: run it by hand.
#   bench/roll-peers.sh
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
# Debian's own Python, the one python3-numpy installs into.
python=/usr/bin/python3
$python -c 'import numpy' 2>/dev/null ||
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends python3-numpy
command -v npm >/dev/null ||
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nodejs npm

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target torvane-roll roll_reference
peers=build-bench/npm-peers
if [ ! -d "$peers/node_modules/@dice-roller/rpg-dice-roller" ]; then
    mkdir -p "$peers"
    (cd "$peers" && npm init -y >/dev/null && npm install --no-audit --no-fund @dice-roller/rpg-dice-roller@5.5.1)
fi

# A fourth argument "drop" drops the lowest die of each roll: the sum less the minimum.
numpy_sum='
import sys
import numpy as np
rolls, dice, sides = (int(a) for a in sys.argv[1:4])
drop = sys.argv[4:] == ["drop"]
rng = np.random.default_rng(1)
out = sys.stdout
step = max(1, 10000000 // dice)
for start in range(0, rolls, step):
    count = min(step, rolls - start)
    faces = rng.integers(1, sides + 1, size=(count, dice), dtype=np.int8)
    totals = faces.sum(axis=1, dtype=np.int32)
    if drop:
        totals -= faces.min(axis=1)
    out.write("\n".join(map(str, totals.tolist())))
    out.write("\n")
'
# rpg-dice-roller rolls at most 999 dice of a kind, so 1000d6 is written 999d6+1d6.
node_roll='
const { DiceRoll } = require(process.argv[3] + "/node_modules/@dice-roller/rpg-dice-roller");
const rolls = Number(process.argv[1]);
const notation = process.argv[2];
let lines = [];
for (let roll = 0; roll < rolls; ++roll) {
    lines.push(new DiceRoll(notation).total);
    if (lines.length === 65536) { process.stdout.write(lines.join("\n") + "\n"); lines = []; }
}
process.stdout.write(lines.join("\n") + "\n");
'

seconds() {
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    awk "BEGIN { print $end - $start }"
}

ratio() {
    awk "BEGIN { print $1 / $2 }"
}

# rolls dice die-type sides notation-for-node
run_case() {
    build-bench/bin/torvane-roll --seed 1 -n "$1" "$2d$4" >"$peers/roll.txt"
    build-bench/bin/roll_reference "$1" "$2" "$3" 1 >"$peers/reference.txt"
    cmp -s "$peers/roll.txt" "$peers/reference.txt" || { echo "$1 x $2d$4: the totals differ" >&2; exit 1; }
    roll=$(seconds build-bench/bin/torvane-roll --seed 1 -n "$1" "$2d$4")
    reference=$(seconds build-bench/bin/roll_reference "$1" "$2" "$3" 1)
    numpy=$(seconds $python -c "$numpy_sum" "$1" "$2" "$4")
    node=$(seconds node -e "$node_roll" "$1" "$5" "$(pwd)/$peers")
    printf '%s x %sd%s: torvane-roll %.3f s; reference %.3f s (%.1fx); numpy %.3f s (%.1fx); rpg-dice-roller %.3f s (%.1fx)\n' \
        "$1" "$2" "$4" "$roll" "$reference" "$(ratio "$reference" "$roll")" \
        "$numpy" "$(ratio "$numpy" "$roll")" "$node" "$(ratio "$node" "$roll")"
}

run_case 100000 1000 5 6 "999d6+1d6"
run_case 10000000 3 5 6 "3d6"

# rolls dice sides: keep/drop with both generators against numpy
run_drop_case() {
    for generator in classic modern; do
        roll=$(seconds build-bench/bin/torvane-roll --generator "$generator" --seed 1 -n "$1" "$2d$3dl1")
        numpy=$(seconds $python -c "$numpy_sum" "$1" "$2" "$3" drop)
        printf '%s x %sd%sdl1 (%s): torvane-roll %.3f s; numpy %.3f s (%.1fx)\n' \
            "$1" "$2" "$3" "$generator" "$roll" "$numpy" "$(ratio "$numpy" "$roll")"
    done
}

run_drop_case 100000 1000 6
run_drop_case 1000000 4 6
