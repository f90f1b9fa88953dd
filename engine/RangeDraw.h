// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// Uniform integers from a stream of random bits, the lowest bit of each generator value: an
// attempt collects as many bits as the upper bound has, lowest first, and attempts that fall
// outside the range are drawn again. Templated on the bit source, whose nextBits(count) returns
// the next count bits with the first one drawn lowest and whose lands(attempt) tells whether
// attempts from its position ever land, so that the process generator and the cycle walk of
// CycleRoller share one algorithm.
namespace RangeDraw {

// How one draw of a range is attempted.
struct Attempt
{
    uint32_t offset; // added to the accepted value
    uint32_t lo;
    uint32_t hi;
    int bits;
};

inline int bitCount(uint32_t value)
{
    return value == 0 ? 0 : 32 - __builtin_clz(value);
}

// Both only for hi above lo. The attempts of the range itself:
inline Attempt rangeAttempt(uint32_t lo, uint32_t hi)
{
    return {0, lo, hi, bitCount(hi)};
}

// and, only where those never land, an offset from lo over the bits of hi - lo, which accepts
// more than half of its values and so always lands.
inline Attempt offsetAttempt(uint32_t lo, uint32_t hi)
{
    return {lo, 0, hi - lo, bitCount(hi - lo)};
}

// Generator calls one draw with these attempts takes on average.
inline double expectedCalls(const Attempt& attempt)
{
    const double accepted = double(attempt.hi - attempt.lo) + 1.0;
    return attempt.bits * double(uint64_t(1) << attempt.bits) / accepted;
}

// The attempts a draw of lo..hi (hi above lo) makes from the source's position.
template <typename BitSource>
Attempt attemptFrom(const BitSource& source, uint32_t lo, uint32_t hi)
{
    const Attempt attempt = rangeAttempt(lo, hi);
    return source.lands(attempt) ? attempt : offsetAttempt(lo, hi);
}

template <typename BitSource>
uint32_t draw(BitSource& source, const Attempt& attempt)
{
    for (;;) {
        const uint32_t result = source.nextBits(attempt.bits);
        if (result >= attempt.lo && result <= attempt.hi) {
            return attempt.offset + result;
        }
    }
}

// Returns 0 at once, drawing nothing, when hi is not above lo.
template <typename BitSource>
uint32_t draw(BitSource& source, uint32_t lo, uint32_t hi)
{
    return hi <= lo ? 0 : draw(source, attemptFrom(source, lo, hi));
}

} // namespace RangeDraw
