// SPDX-License-Identifier: MIT

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "GeneratorCalls.h"
#include "RowName.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>

namespace {

constexpr uint32_t Max = std::numeric_limits<uint32_t>::max();

// The range draw as first designed, straight from the generator: the reference for every range
// where at least half of an attempt's values are accepted.
uint32_t designedRandomRange(uint32_t lo, uint32_t hi)
{
    if (hi <= lo) {
        return 0;
    }
    for (;;) {
        uint32_t result = 0;
        uint32_t bit = 1;
        uint32_t mask = 0;
        do {
            if ((CrtRandom::rand() & 1) != 0) {
                result |= bit;
            }
            bit <<= 1;
            mask = mask * 2 + 1;
        } while (hi > mask);
        if (result >= lo && result <= hi) {
            return result;
        }
    }
}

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
    const std::optional<uint64_t> calls = callsBetween(seed, CrtRandom::state(), 1u << 20);
    EXPECT_TRUE(calls.has_value()) << "more than 2^20 calls for " << lo << ".." << hi;
    return {value, calls.value_or(0)};
}

struct RangeRow
{
    const char* name;
    uint32_t lo;
    uint32_t hi;
    int callsPerAttempt;
};

class RandomRangeBoundsTest : public testing::TestWithParam<RangeRow>
{};

TEST_P(RandomRangeBoundsTest, StaysInRangeWithWholeAttempts)
{
    const RangeRow& row = GetParam();
    bool rejectedOnce = false;
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        const Draw draw = drawFrom(seed * 2654435761u, row.lo, row.hi);
        if (row.callsPerAttempt == 0) {
            ASSERT_EQ(draw.value, 0u);
            ASSERT_EQ(draw.calls, 0u);
            continue;
        }
        ASSERT_GE(draw.value, row.lo);
        ASSERT_LE(draw.value, row.hi);
        ASSERT_GT(draw.calls, 0u);
        ASSERT_EQ(draw.calls % uint64_t(row.callsPerAttempt), 0u) << "seed index " << seed;
        rejectedOnce = rejectedOnce || draw.calls > uint64_t(row.callsPerAttempt);
    }
    const uint64_t values = uint64_t(row.hi) - row.lo + 1;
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
        const uint32_t lowBit = uint32_t(CrtRandom::rand() & 1);
        const uint32_t firstAttempt = lowBit | uint32_t(CrtRandom::rand() & 1) << 1;
        const Draw draw = drawFrom(seed, 1, 2);
        if (firstAttempt == 1 || firstAttempt == 2) {
            EXPECT_EQ(draw.value, firstAttempt);
            EXPECT_EQ(draw.calls, 2u);
        } else {
            EXPECT_GE(draw.calls, 4u);
            ++rejected;
        }
    }
    EXPECT_GT(rejected, 0);
}

TEST(RandomRangeTest, SeedOneFirstRollsThree)
{
    const Draw draw = drawFrom(1, 1, 6);
    EXPECT_EQ(draw.value, 3u);
    EXPECT_EQ(draw.calls, 3u);
}

class RandomRangeDesignTest : public testing::TestWithParam<RangeRow>
{};

// Wherever at least half of an attempt is accepted, the mended draw is the designed one.
TEST_P(RandomRangeDesignTest, KeepsTheDesignedResults)
{
    const RangeRow& row = GetParam();
    CDiceRoller roller;
    for (uint32_t seed = 0; seed < 500; ++seed) {
        CrtRandom::srand(seed * 40503u + 11u);
        const uint32_t expected = designedRandomRange(row.lo, row.hi);
        const uint32_t expectedState = CrtRandom::state();
        CrtRandom::srand(seed * 40503u + 11u);
        ASSERT_EQ(roller.RandomRange(row.lo, row.hi), expected) << "seed index " << seed;
        ASSERT_EQ(CrtRandom::state(), expectedState) << "seed index " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    HalfOrMoreAccepted, RandomRangeDesignTest,
    testing::Values(RangeRow{"OneToSix", 1, 6, 3}, RangeRow{"TwoToFive", 2, 5, 3},
                    RangeRow{"ZeroToOne", 0, 1, 1}, RangeRow{"Percentile", 1, 100, 7},
                    RangeRow{"OneToHundredMillion", 1, 100000000, 27},
                    RangeRow{"ThirtyToHundredMillion", 30000000, 100000000, 27},
                    RangeRow{"ExactlyHalfOfThirtyTwoBits", 0x80000000u, Max, 32},
                    RangeRow{"ExactlyHalfOfSeventeenBits", 65536, 131071, 17},
                    RangeRow{"ZeroToMax", 0, Max, 32}),
    RowName<RangeRow>());

class RandomRangeSparseTest : public testing::TestWithParam<RangeRow>
{};

// Narrow ranges high up used to reject for millions of calls, or forever: the generator's lowest
// bit repeats every 2^17 calls, so a wide attempt sees few of its values.
TEST_P(RandomRangeSparseTest, FinishesPromptlyAndCoversTheRange)
{
    const RangeRow& row = GetParam();
    std::map<uint32_t, int> seen;
    const int draws = 2000;
    for (uint32_t seed = 0; seed < uint32_t(draws); ++seed) {
        const Draw draw = drawFrom(seed * 2246822519u + 3u, row.lo, row.hi);
        ASSERT_GE(draw.value, row.lo);
        ASSERT_LE(draw.value, row.hi);
        ASSERT_EQ(draw.calls % uint64_t(row.callsPerAttempt), 0u);
        ASSERT_LE(draw.calls, uint64_t(row.callsPerAttempt) * 40) << "seed index " << seed;
        ++seen[draw.value];
    }
    if (row.hi - row.lo < 100) {
        EXPECT_EQ(seen.count(row.lo), 1u);
        EXPECT_EQ(seen.count(row.hi), 1u);
    }
    if (row.hi - row.lo == 1) {
        EXPECT_GT(seen[row.lo], draws * 2 / 5);
        EXPECT_GT(seen[row.hi], draws * 2 / 5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    LessThanHalfAccepted, RandomRangeSparseTest,
    testing::Values(RangeRow{"TwoToTheTwentySix", 67108864, 67108865, 1},
                    RangeRow{"HundredMillion", 99999999, 100000000, 1},
                    RangeRow{"JustAboveSixteenBits", 65536, 65537, 1},
                    RangeRow{"TopTwo", Max - 1, Max, 1}, RangeRow{"TopHundred", Max - 99, Max, 7},
                    RangeRow{"OneBelowHalfOfThirtyTwoBits", 0x80000001u, Max, 31},
                    RangeRow{"ThreeToFour", 3, 4, 1}),
    RowName<RangeRow>());

} // namespace
