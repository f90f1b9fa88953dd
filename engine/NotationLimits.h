// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// The limits of the dice notation, stated in the manual and the man page; the parser refuses
// what goes beyond them, so that no roll hangs or allocates without bound.
namespace NotationLimits {

// The engine takes a dice count as a signed 16-bit number.
constexpr uint32_t MostDice = 32767;
constexpr uint32_t MostSides = 100000000;
constexpr uint32_t MostRangeBound = 100000000;
// Dice terms, groups and numbers in one expression.
constexpr uint32_t MostTerms = 100;
// Parentheses, groups, functions and signs inside each other.
constexpr uint32_t MostNesting = 32;
// Results one roll can hold, counting every extra die an explosion may add.
constexpr uint64_t MostResultsPerRoll = uint64_t(1) << 22;
// Extra dice one exploding die adds at most; the last one stands even if it matches.
constexpr uint32_t MostExtraDice = 1000;
// Times one result is rolled again at most by r or u.
constexpr uint32_t MostRerolls = 1000;
// Digits after the decimal point of a number.
constexpr int MostDecimals = 6;

} // namespace NotationLimits
