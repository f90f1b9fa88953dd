// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <pcg_random.hpp>

// A generator without the classic one's short cycle, for rolls that need not match the dialog:
// PCG's 32-bit generator on its default stream, so that one seed gives one sequence everywhere.
class ModernRandom
{
public:
    explicit ModernRandom(uint64_t seed);

    // Every number from lo to hi equally likely (lo not above hi): multiply-and-shift, drawing
    // again the few products that would favour some results.
    uint32_t between(uint32_t lo, uint32_t hi);

private:
    pcg32 m_engine;
};
