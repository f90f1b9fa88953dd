// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// The die type index, in the order of the dialog's radio buttons and as stored in the settings:
// 0 rolls a free range instead of dice, 1 to 11 are the dice.
namespace DieType {

constexpr int None = 0;
constexpr int TwoSided = 1;
constexpr int ThreeSided = 2;
constexpr int FourSided = 3;
constexpr int FiveSided = 4;
constexpr int SixSided = 5;
constexpr int EightSided = 6;
constexpr int TenSided = 7;
constexpr int TwelveSided = 8;
constexpr int TwentySided = 9;
constexpr int ThirtySided = 10;
constexpr int Percentile = 11;

constexpr int First = TwoSided;
constexpr int Count = Percentile + 1;

} // namespace DieType

// True for the dice, 1 to 11; false for None and for any value outside the table.
bool isDieType(int type);
// Sides of a die type; 0 when the type is not a die.
uint32_t dieSides(int type);
// Dice counts below this give the results grid its wide layout; 0 when the type is not a die.
uint32_t columnThreshold(int type);
