// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// The process's random source: the classic C library linear congruential generator, kept here so
// that a seed gives the same numbers on every platform. One state serves the whole process; only
// the user-interface thread draws.
class CrtRandom
{
public:
    static constexpr uint32_t Multiplier = 214013;
    static constexpr uint32_t Increment = 2531011;
    static constexpr int MaxValue = 32767;
    // The lowest bit of rand(), the only bit a die uses, is bit 16 of the state, and bits 0 to 16
    // of the state repeat on their own every 2^17 calls.
    static constexpr uint64_t LowBitPeriod = 131072;

    static void srand(uint32_t seed);
    // Steps the state and returns its bits 16 to 30.
    static int rand();

    static uint32_t state();
    static void setState(uint32_t state);

    static constexpr uint32_t next(uint32_t state) { return state * Multiplier + Increment; }
    // The value rand() returns once the state has become `state`.
    static constexpr int valueOf(uint32_t state) { return int((state >> 16) & MaxValue); }
    // The state after `steps` calls of rand(), in O(log steps).
    static uint32_t advance(uint32_t state, uint64_t steps);
    // How many calls of rand(), from 0 to 2^32 - 1, take the state from `from` to `to`: every
    // state lies on the generator's one cycle of 2^32. Found one bit at a time, in O(32).
    static uint64_t callsBetween(uint32_t from, uint32_t to);
};
