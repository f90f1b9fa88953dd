// SPDX-License-Identifier: MIT

#include "ModernRandom.h"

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
