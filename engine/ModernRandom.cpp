// SPDX-License-Identifier: MIT

#include "ModernRandom.h"

#include <algorithm>

ModernRandom::ModernRandom(uint64_t seed)
    : m_generator(seed)
{}

void ModernRandom::Generator::fill(uint32_t* numbers, std::size_t count)
{
    // A linear congruential step composed Lanes times moves a state Lanes numbers on, so Lanes
    // states that far apart step side by side, not each waiting on the multiply before it.
    constexpr std::size_t Lanes = 4;
    const uint64_t multiplier = this->multiplier();
    const uint64_t increment = this->increment();
    uint64_t laneMultiplier = 1;
    uint64_t laneIncrement = 0;
    std::array<uint64_t, Lanes> states{};
    uint64_t state = state_;
    for (uint64_t& laneState : states) {
        laneState = state;
        state = state * multiplier + increment;
        laneMultiplier *= multiplier;
        laneIncrement = laneIncrement * multiplier + increment;
    }
    std::size_t at = 0;
    for (; at + Lanes <= count; at += Lanes) {
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            // pcg32 gives the output of the state before its step.
            numbers[at + lane] = output(states[lane]);
            states[lane] = states[lane] * laneMultiplier + laneIncrement;
        }
    }
    state_ = states[0];
    for (; at < count; ++at) {
        numbers[at] = (*this)();
    }
}

void ModernRandom::fillBetween(uint32_t lo, uint32_t hi, uint32_t* numbers, std::size_t count)
{
    const uint32_t values = hi - lo + 1;
    std::size_t filled = 0;
    while (filled < count) {
        if (m_taken == BlockSize) {
            m_generator.fill(m_block.data(), BlockSize);
            m_taken = 0;
        }
        const std::size_t run = std::min(BlockSize - m_taken, count - filled);
        // A run is mapped all at once; only one holding a product that between() might draw
        // again (a few in 2^32) is done again one by one.
        uint32_t drawsAgain = values == 0 ? 1 : 0;
        for (std::size_t at = 0; at < run; ++at) {
            const uint64_t product = uint64_t(m_block[m_taken + at]) * values;
            numbers[filled + at] = lo + uint32_t(product >> 32);
            drawsAgain |= uint32_t(uint32_t(product) < values);
        }
        if (drawsAgain != 0) {
            for (std::size_t at = 0; at < run; ++at) {
                numbers[filled + at] = between(lo, hi);
            }
        } else {
            m_taken += run;
        }
        filled += run;
    }
}
