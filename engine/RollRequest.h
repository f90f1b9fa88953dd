#pragma once

#include "DieType.h"

#include <cstdint>

// What one press of Roll asks for: rollCount totals, each of diceCount dice of dieType plus bonus,
// or, for DieType::None, a number from minimum to maximum plus bonus.
struct RollRequest
{
    int dieType = DieType::None;
    uint32_t diceCount = 1;
    int32_t bonus = 0;
    uint32_t minimum = 1;
    uint32_t maximum = 1000;
    uint32_t rollCount = 1;
};

// The dice count as the 16-bit signed number it is taken for.
inline int diceInCount(uint32_t count)
{
    const int low = int(count & 0xFFFF);
    return low >= 0x8000 ? low - 0x10000 : low;
}
