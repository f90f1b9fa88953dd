// SPDX-License-Identifier: MIT

#include "CrtRandom.h"

namespace {

uint32_t s_state = 1;

} // namespace

void CrtRandom::srand(uint32_t seed)
{
    s_state = seed;
}

int CrtRandom::rand()
{
    s_state = next(s_state);
    return valueOf(s_state);
}

uint32_t CrtRandom::state()
{
    return s_state;
}

void CrtRandom::setState(uint32_t state)
{
    s_state = state;
}

uint32_t CrtRandom::advance(uint32_t state, uint64_t steps)
{
    // Compose the affine step x -> a*x + c with itself by repeated squaring.
    uint32_t multiplier = 1;
    uint32_t increment = 0;
    uint32_t stepMultiplier = Multiplier;
    uint32_t stepIncrement = Increment;
    while (steps != 0) {
        if ((steps & 1) != 0) {
            multiplier *= stepMultiplier;
            increment = increment * stepMultiplier + stepIncrement;
        }
        stepIncrement = (stepMultiplier + 1) * stepIncrement;
        stepMultiplier *= stepMultiplier;
        steps >>= 1;
    }
    return multiplier * state + increment;
}

uint64_t CrtRandom::callsBetween(uint32_t from, uint32_t to)
{
    // Bits 0 to j of the state repeat every 2^(j+1) calls and 2^j calls leave bits 0 to j-1 as
    // they are, so they flip bit j: bit j of the answer is whether bit j still differs once the
    // lower bits agree.
    uint64_t calls = 0;
    uint32_t state = from;
    uint32_t stepMultiplier = Multiplier;
    uint32_t stepIncrement = Increment;
    for (int bit = 0; bit < 32; ++bit) {
        if (((state ^ to) >> bit & 1) != 0) {
            state = stepMultiplier * state + stepIncrement;
            calls |= uint64_t(1) << bit;
        }
        stepIncrement = (stepMultiplier + 1) * stepIncrement;
        stepMultiplier *= stepMultiplier;
    }
    return calls;
}
