// SPDX-License-Identifier: MIT

// The plain way to print the dialog's totals: one RollDice call per total, one printf per line.
// roll-peers.sh times torvane-roll against it.
#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s ROLLS DICE DIE-TYPE SEED\n", argv[0]);
        return 2;
    }
    const auto rolls = std::strtoul(argv[1], nullptr, 10);
    const auto dice = uint32_t(std::strtoul(argv[2], nullptr, 10));
    const int type = std::atoi(argv[3]);
    CDiceRoller roller;
    CrtRandom::srand(uint32_t(std::strtoul(argv[4], nullptr, 10)));
    for (unsigned long roll = 0; roll < rolls; ++roll) {
        std::printf("%d\n", roller.RollDice(dice, type, 0));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
