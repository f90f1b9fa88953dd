// SPDX-License-Identifier: MIT

#pragma once

#include "CrtRandom.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The bits the classic generator draws, read 64 at a time: a die uses bit 16 of each state, and
// bits 0 to 16 of the state step through one cycle of 2^17 positions on their own, so the bit
// drawn by any call is a table read at the position's index on that cycle.
namespace GeneratorCycle {

constexpr uint32_t Length = uint32_t(1) << 17;
constexpr uint32_t IndexMask = Length - 1;

// The cycle index of the position of `state`: bit t of the cycle is the one drawn by the call
// made from index t.
uint32_t indexOf(uint32_t state);

// Worked out by the compiler; one extra word repeats the first, so that a read may run past the
// end of the cycle.
struct Table
{
    static constexpr std::size_t WordCount = Length / 64;

    constexpr Table()
        : words()
    {
        uint32_t position = 0;
        for (std::size_t word = 0; word < WordCount; ++word) {
            uint64_t bits = 0;
            for (int bit = 0; bit < 64; ++bit) {
                position = CrtRandom::next(position) & IndexMask;
                bits |= uint64_t(position >> 16) << bit;
            }
            words[word] = bits;
        }
        words[WordCount] = words[0];
    }
    std::array<uint64_t, WordCount + 1> words;
};

extern const Table Bits;

// The 64 bits drawn by the calls from index on, the first one lowest. Inline: a die reads it for
// every attempt.
inline uint64_t bitsFrom(uint32_t index)
{
    const uint32_t word = index / 64;
    const uint32_t shift = index % 64;
    const uint64_t low = Bits.words[word] >> shift;
    // Two shifts, so that a shift of 0 moves the next word out entirely.
    return low | ((Bits.words[word + 1] << 1) << (63 - shift));
}

} // namespace GeneratorCycle
