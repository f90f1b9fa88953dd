// SPDX-License-Identifier: MIT

#pragma once

#include "DieType.h"

#include <algorithm>
#include <cstdint>

// What one press of Roll asks for, as the dialog's fields hold it: rollCount totals, each of
// diceCount dice of dieType plus bonus, or, for DieType::None, a number from minimum to maximum
// plus bonus. The roll applies dicePerTotal and totalsInPress to the counts.
struct RollRequest
{
    int dieType = DieType::None;
    uint32_t diceCount = 1;
    int32_t bonus = 0;
    uint32_t minimum = 1;
    uint32_t maximum = 1000;
    uint32_t rollCount = 1;

    // rolls totals, each of count dice of a DieType plus bonus.
    static RollRequest dice(int type, uint32_t count, int32_t bonus = 0, uint32_t rolls = 1)
    {
        RollRequest request;
        request.dieType = type;
        request.diceCount = count;
        request.bonus = bonus;
        request.rollCount = rolls;
        return request;
    }
    // rolls numbers from minimum to maximum, each plus bonus.
    static RollRequest range(uint32_t minimum, uint32_t maximum, int32_t bonus = 0,
                             uint32_t rolls = 1)
    {
        RollRequest request;
        request.dieType = DieType::None;
        request.minimum = minimum;
        request.maximum = maximum;
        request.bonus = bonus;
        request.rollCount = rolls;
        return request;
    }
};

// However many totals Number of Rolls asks for, one press rolls at most this many: their list
// (4 MB) is what a press holds, and billions would not fit.
constexpr uint32_t MostTotalsPerPress = 1000000;

// The dice each total of a press rolls: the dice count as the 16-bit signed number it is taken
// for. 0 rolls nothing and gives 0; a negative number rolls nothing and gives the bonus alone.
inline int dicePerTotal(uint32_t diceCount)
{
    const int low = int(diceCount & 0xFFFF);
    return low >= 0x8000 ? low - 0x10000 : low;
}

inline uint32_t totalsInPress(uint32_t rollCount)
{
    return std::min(rollCount, MostTotalsPerPress);
}
