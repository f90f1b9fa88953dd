// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// Uniform integers from a stream of random bits, the lowest bit of each generator value: an
// attempt collects as many bits as the upper bound has, lowest first, and attempts that fall
// outside the range are drawn again. Templated on the bit source, whose nextBits(count) returns
// the next count bits with the first one drawn lowest, so that the process generator and the
// cycle walk of CycleRoller share one algorithm.
namespace RangeDraw {

// How one draw of a range is attempted. Sparse ranges, where fewer than half of an attempt's
// values would be accepted, are drawn as an offset from lo over the bits of hi - lo instead: the
// generator's lowest bit repeats every 2^17 calls, so wide attempts at a narrow range would
// otherwise be rejected for millions of calls, or forever.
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

// Only for hi above lo.
inline Attempt attemptFor(uint32_t lo, uint32_t hi)
{
    const int bits = bitCount(hi);
    const uint64_t values = uint64_t(hi - lo) + 1;
    if (values * 2 < (uint64_t(1) << bits)) {
        return {lo, 0, hi - lo, bitCount(hi - lo)};
    }
    return {0, lo, hi, bits};
}

// Generator calls one draw of lo..hi takes on average; 0 when hi is not above lo.
inline double expectedCalls(uint32_t lo, uint32_t hi)
{
    if (hi <= lo) {
        return 0.0;
    }
    const Attempt attempt = attemptFor(lo, hi);
    const double accepted = double(attempt.hi - attempt.lo) + 1.0;
    return attempt.bits * double(uint64_t(1) << attempt.bits) / accepted;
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
    return hi <= lo ? 0 : draw(source, attemptFor(lo, hi));
}

} // namespace RangeDraw
