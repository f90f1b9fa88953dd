// SPDX-License-Identifier: MIT

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "GeneratorCalls.h"
#include "RowName.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr uint32_t Max = std::numeric_limits<uint32_t>::max();

// The draw as described, written out step by step with a generator of its own: attempts of as
// many bits as hi has, the lowest bit of each value first, until one lands in lo..hi; after 2^17
// failed attempts in a row, from the state before the first one, an offset from lo over the bits
// of hi - lo, drawn again while above hi - lo.
class DescribedDraw
{
public:
    explicit DescribedDraw(uint32_t seed)
        : m_state(seed)
    {}

    uint32_t randomRange(uint32_t lo, uint32_t hi)
    {
        // An empty or single-value range gives 0 without touching the state, so 5..5 gives 0 and
        // not 5.
        if (hi <= lo) {
            return 0;
        }
        // Kept for the fallback, which must not start where the failed attempts ended.
        const uint32_t before = m_state;
        // Bit 16 of the state depends on its low 17 bits alone, and those return to their start
        // after 2^17 attempts of any length. If none has landed by then, further attempts would
        // repeat the same values for ever.
        for (uint32_t attempt = 0; attempt < 131072; ++attempt) {
            const uint32_t result = attemptUpTo(hi);
            if (result >= lo && result <= hi) {
                return result;
            }
        }
        // Going back means the failed attempts leave no trace: the state afterwards has moved on
        // by the fallback's own calls alone.
        m_state = before;
        for (;;) {
            // Far fewer bits are needed here: for 67108864..67108865 the offset is a single bit,
            // and both its values fit. For a width of 99 it has seven bits, and 100 to 127 are
            // drawn again.
            const uint32_t offset = attemptUpTo(hi - lo);
            if (offset <= hi - lo) {
                return lo + offset;
            }
        }
    }

    uint32_t state() const { return m_state; }

private:
    // Makes one generator call per bit of hi, at least one. For hi = 6 the mask grows 1, 3, 7, so
    // three calls; hi = 8 needs a fourth. With hi at its maximum the loop ends after 32 calls,
    // when the mask is all ones.
    uint32_t attemptUpTo(uint32_t hi)
    {
        uint32_t result = 0;
        uint32_t bit = 1;
        uint32_t mask = 0;
        do {
            m_state = m_state * 214013u + 2531011u;
            // Bit 16 of the state is the lowest bit of what rand() returns.
            if (((m_state >> 16) & 1) != 0) {
                result |= bit;
            }
            bit <<= 1;
            mask = mask * 2 + 1;
        } while (hi > mask);
        return result;
    }

    // Separate from CrtRandom's shared state, so both draws can run side by side and be compared.
    uint32_t m_state;
};

struct Draw
{
    uint32_t value;
    uint64_t calls;
};

Draw drawFrom(uint32_t seed, uint32_t lo, uint32_t hi)
{
    CDiceRoller roller;
    CrtRandom::srand(seed);
    const uint32_t value = roller.RandomRange(lo, hi);
    // The calls are counted from outside, by the distance between the seed and the state the draw
    // left, searched up to 2^20 calls.
    const std::optional<uint64_t> calls = callsBetween(seed, CrtRandom::state(), 1u << 20);
    EXPECT_TRUE(calls.has_value()) << "more than 2^20 calls for " << lo << ".." << hi;
    return {value, calls.value_or(0)};
}

struct RangeRow
{
    const char* name;
    uint32_t lo;
    uint32_t hi;
    // The number of bits in hi, whatever lo is; 0 marks a range that must give 0 without drawing.
    int callsPerAttempt;
};

class RandomRangeBoundsTest : public testing::TestWithParam<RangeRow>
{};

TEST_P(RandomRangeBoundsTest, StaysInRangeWithWholeAttempts)
{
    const RangeRow& row = GetParam();
    bool rejectedOnce = false;
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        // The odd multiplier keeps the seeds distinct and spreads them over all 32 bits.
        const Draw draw = drawFrom(seed * 2654435761u, row.lo, row.hi);
        if (row.callsPerAttempt == 0) {
            ASSERT_EQ(draw.value, 0u);
            ASSERT_EQ(draw.calls, 0u);
            continue;
        }
        ASSERT_GE(draw.value, row.lo);
        ASSERT_LE(draw.value, row.hi);
        ASSERT_GT(draw.calls, 0u);
        // A draw may stop only at the end of an attempt: 1..6 takes 3, 6, 9 or more calls, but not
        // 4.
        ASSERT_EQ(draw.calls % uint64_t(row.callsPerAttempt), 0u) << "seed index " << seed;
        rejectedOnce = rejectedOnce || draw.calls > uint64_t(row.callsPerAttempt);
    }
    // Counted in 64 bits because 0..Max holds 2^32 values.
    const uint64_t values = uint64_t(row.hi) - row.lo + 1;
    // A rejection is expected only if the bits can form values outside the range: 1..6 has six of
    // eight patterns, while 0..1 and 0..Max use them all.
    if (row.callsPerAttempt > 0 && values < (uint64_t(1) << row.callsPerAttempt)) {
        EXPECT_TRUE(rejectedOnce) << "attempts outside the range are never drawn again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RandomRangeBoundsTest,
    testing::Values(RangeRow{"EqualBounds", 5, 5, 0}, RangeRow{"ReversedBounds", 7, 3, 0},
                    RangeRow{"ZeroToMax", 0, Max, 32}, RangeRow{"ZeroToOne", 0, 1, 1},
                    RangeRow{"OneToTwo", 1, 2, 2}, RangeRow{"OneToThree", 1, 3, 2},
                    RangeRow{"OneToFour", 1, 4, 3}, RangeRow{"OneToSix", 1, 6, 3},
                    RangeRow{"OneToEight", 1, 8, 4}, RangeRow{"OneToTwenty", 1, 20, 5},
                    RangeRow{"OneToThirty", 1, 30, 5}, RangeRow{"Percentile", 1, 100, 7},
                    RangeRow{"OneToThousand", 1, 1000, 10},
                    RangeRow{"OneToHundredMillion", 1, 100000000, 27},
                    RangeRow{"UpperHalf", 0x80000000u, Max, 32}),
    RowName<RangeRow>());

TEST(RandomRangeTest, OneToTwoRejectsZeroAndThree)
{
    int rejected = 0;
    for (uint32_t seed = 0; seed < 400; ++seed) {
        CrtRandom::srand(seed);
        // The two calls stand in separate statements because the order within one expression is
        // not fixed, and the first must give the low bit.
        const uint32_t lowBit = uint32_t(CrtRandom::rand() & 1);
        const uint32_t firstAttempt = lowBit | uint32_t(CrtRandom::rand() & 1) << 1;
        // drawFrom seeds again, so the two calls above don't shift its draw.
        const Draw draw = drawFrom(seed, 1, 2);
        if (firstAttempt == 1 || firstAttempt == 2) {
            EXPECT_EQ(draw.value, firstAttempt);
            EXPECT_EQ(draw.calls, 2u);
        } else {
            // 0 and 3 lie outside 1..2, so at least a second attempt of two calls follows.
            EXPECT_GE(draw.calls, 4u);
            ++rejected;
        }
    }
    // Makes sure the rejecting branch was reached at all.
    EXPECT_GT(rejected, 0);
}

TEST(RandomRangeTest, SeedOneFirstRollsThree)
{
    // From seed 1, rand() gives 41, 18467 and 6334: odd, odd, even. Lowest bit first that is 1 + 2
    // + 0 = 3, which lands at once.
    const Draw draw = drawFrom(1, 1, 6);
    EXPECT_EQ(draw.value, 3u);
    EXPECT_EQ(draw.calls, 3u);
}

struct DescribedRow
{
    const char* name;
    uint32_t lo;
    uint32_t hi;
    // Seeds tried, each for a few draws in a row; the ranges whose attempts never land cost the
    // described draw 2^17 attempts each.
    uint32_t seeds;
};

class RandomRangeDescribedTest : public testing::TestWithParam<DescribedRow>
{};

TEST_P(RandomRangeDescribedTest, GivesTheDescribedDraws)
{
    const DescribedRow& row = GetParam();
    CDiceRoller roller;
    for (uint32_t seed = 0; seed < row.seeds; ++seed) {
        // As 40503 is odd, sixteen seeds in a row start once from each remainder modulo 16.
        const uint32_t start = seed * 40503u + 11u;
        DescribedDraw described(start);
        CrtRandom::srand(start);
        // Later draws go on from the state the earlier ones left, so the state is compared each
        // time as well as the value.
        for (int draw = 0; draw < 5; ++draw) {
            ASSERT_EQ(roller.RandomRange(row.lo, row.hi), described.randomRange(row.lo, row.hi))
                << "seed index " << seed << ", draw " << draw;
            ASSERT_EQ(CrtRandom::state(), described.state())
                << "seed index " << seed << ", draw " << draw;
        }
    }
}

// In 67108864..67108865 an attempt has 27 bits, but there are at most 2^17 different attempts, so
// a narrow range this high can be missed by them all. The ranges that start at or just above
// 0x80000000 differ by one value at the border.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RandomRangeDescribedTest,
    testing::Values(DescribedRow{"OneToSix", 1, 6, 300}, DescribedRow{"TwoToFive", 2, 5, 300},
                    DescribedRow{"ZeroToOne", 0, 1, 300}, DescribedRow{"Percentile", 1, 100, 300},
                    DescribedRow{"TenToTwenty", 10, 20, 300},
                    DescribedRow{"FiftyToHundred", 50, 100, 300},
                    DescribedRow{"FiveHundredToThousand", 500, 1000, 300},
                    DescribedRow{"ThreeToFour", 3, 4, 300},
                    DescribedRow{"OneToHundredMillion", 1, 100000000, 300},
                    DescribedRow{"ThirtyToHundredMillion", 30000000, 100000000, 300},
                    DescribedRow{"ExactlyHalfOfThirtyTwoBits", 0x80000000u, Max, 300},
                    DescribedRow{"OneBelowHalfOfThirtyTwoBits", 0x80000001u, Max, 300},
                    DescribedRow{"ZeroToMax", 0, Max, 300},
                    DescribedRow{"TwoToTheTwentySix", 67108864, 67108865, 3},
                    DescribedRow{"HundredMillion", 99999999, 100000000, 3},
                    DescribedRow{"JustAboveSixteenBits", 65536, 65537, 3},
                    DescribedRow{"LandsFromTwoStartClassesOfSixteen", 65534, 65535, 16},
                    DescribedRow{"TopTwo", Max - 1, Max, 8},
                    DescribedRow{"TopHundred", Max - 99, Max, 8}),
    RowName<DescribedRow>());

struct FixedRow
{
    const char* name;
    uint32_t seed;
    uint32_t lo;
    uint32_t hi;
    // The results of consecutive draws; their number sets how many are made.
    std::vector<uint32_t> values;
};

class RandomRangeFixedTest : public testing::TestWithParam<FixedRow>
{};

TEST_P(RandomRangeFixedTest, GivesTheKnownValues)
{
    const FixedRow& row = GetParam();
    CDiceRoller roller;
    CrtRandom::srand(row.seed);
    std::vector<uint32_t> values;
    for (size_t draw = 0; draw < row.values.size(); ++draw) {
        values.push_back(roller.RandomRange(row.lo, row.hi));
    }
    EXPECT_EQ(values, row.values);
}

// In the second row each draw falls back to a one-bit offset from 67108864, so six draws move the
// generator by six calls, with the offsets 0, 1, 1, 1, 0, 0.
INSTANTIATE_TEST_SUITE_P(
    Seeds, RandomRangeFixedTest,
    testing::Values(FixedRow{"FiveHundredToThousand", 5, 500, 1000, {742, 685, 840, 925, 905}},
                    FixedRow{"NeverLandsSoOffset",
                             5,
                             67108864,
                             67108865,
                             {67108864, 67108865, 67108865, 67108865, 67108864, 67108864}}),
    RowName<FixedRow>());

} // namespace
