#pragma once

#include "DieType.h"

#include <cstdint>

// The values kept from one run to the next, with the defaults of a first run: eleven fields,
// thirteen stored values, since Maximum and Minimum are each stored as two 16-bit halves.
struct DiceSettings
{
    int32_t Bonus = 0;
    int32_t Number = 1;
    int32_t Type = DieType::TwentySided;
    int32_t Roll = 1;
    uint32_t Maximum = 1000;
    uint32_t Minimum = 1;
    int32_t Audio = 1;
    int32_t Animation = 1;
    int32_t OnTop = 1;
    int32_t X = 100;
    int32_t Y = 100;
};
