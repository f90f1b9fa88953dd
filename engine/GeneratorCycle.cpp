// SPDX-License-Identifier: MIT

#include "GeneratorCycle.h"

constexpr GeneratorCycle::Table GeneratorCycle::Bits;

uint32_t GeneratorCycle::indexOf(uint32_t state)
{
    // Index 0 is position 0; the low bits of a state after n calls from 0 repeat with n modulo
    // the cycle's length.
    return uint32_t(CrtRandom::callsBetween(0, state & IndexMask)) & IndexMask;
}
