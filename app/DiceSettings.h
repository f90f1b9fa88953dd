// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// The values kept from one run to the next: eleven fields, thirteen stored values, since Maximum
// and Minimum are each stored as two 16-bit halves. Their defaults are those of the stored
// settings, in CDiceApp's table of them; LoadSettings fills every member.
struct DiceSettings
{
    int32_t Bonus = 0;
    int32_t Number = 0;
    int32_t Type = 0;
    int32_t Roll = 0;
    uint32_t Maximum = 0;
    uint32_t Minimum = 0;
    int32_t Audio = 0;
    int32_t Animation = 0;
    int32_t OnTop = 0;
    int32_t X = 0;
    int32_t Y = 0;
};
