// SPDX-License-Identifier: MIT

#include "DieType.h"

#include <array>
#include <cstddef>

namespace {

struct DieInfo
{
    uint32_t sides;
    uint32_t columnThreshold;
};

// Indexed by die type. Below its threshold a total stays under about a thousand, narrow enough
// for the ten-column layout.
constexpr std::array<DieInfo, DieType::Count> Dice = {{
    {0, 0},
    {2, 500},
    {3, 333},
    {4, 250},
    {5, 200},
    {6, 166},
    {8, 125},
    {10, 100},
    {12, 84},
    {20, 50},
    {30, 33},
    {100, 10},
}};

} // namespace

bool isDieType(int type)
{
    return type >= DieType::First && type <= DieType::Percentile;
}

uint32_t dieSides(int type)
{
    return isDieType(type) ? Dice[std::size_t(type)].sides : 0;
}

uint32_t columnThreshold(int type)
{
    return isDieType(type) ? Dice[std::size_t(type)].columnThreshold : 0;
}
