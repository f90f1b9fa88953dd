#pragma once

#include <cstdint>

// The thirteen values kept from one run to the next, with the defaults of a first run.
struct DiceSettings
{
    int32_t Bonus = 0;
    int32_t Number = 1;
    int32_t Type = 9;
    int32_t Roll = 1;
    uint32_t Maximum = 1000;
    uint32_t Minimum = 1;
    int32_t Audio = 1;
    int32_t Animation = 1;
    int32_t OnTop = 1;
    int32_t X = 100;
    int32_t Y = 100;
};
