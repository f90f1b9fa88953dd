// SPDX-License-Identifier: MIT

#include "CrtRandom.h"
#include "GeneratorCalls.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Pins the generator to fixed numbers and checks that jumping ahead agrees with stepping. The
// generator's state is shared by the whole program, so each test that draws numbers seeds it
// first. The drawing functions change that state, while advance is given a starting state and
// returns the one reached.
TEST(CrtRandomTest, SeedOneGivesTheKnownSequence)
{
    CrtRandom::srand(1);
    const std::vector<int> expected = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    std::vector<int> drawn;
    for (size_t i = 0; i < expected.size(); ++i) {
        drawn.push_back(CrtRandom::rand());
    }
    EXPECT_EQ(drawn, expected);
}

TEST(CrtRandomTest, StateCanBeReadAndRestored)
{
    CrtRandom::srand(1);
    CrtRandom::rand();
    // One step from seed 1 leaves 214013 + 2531011 = 2745024 as the state.
    EXPECT_EQ(CrtRandom::state(), 1u * 214013u + 2531011u);

    const uint32_t saved = CrtRandom::state();
    const int next = CrtRandom::rand();
    CrtRandom::rand();
    CrtRandom::setState(saved);
    EXPECT_EQ(CrtRandom::rand(), next);
}

class AdvanceTest : public testing::TestWithParam<uint64_t>
{};

TEST_P(AdvanceTest, MatchesStepping)
{
    for (const uint32_t seed : {0u, 1u, 0x12345678u, 0xFFFFFFFFu}) {
        CrtRandom::srand(seed);
        for (uint64_t i = 0; i < GetParam(); ++i) {
            CrtRandom::rand();
        }
        // Comparing from the seed itself also requires srand to store the seed unchanged, which
        // the count of 0 checks.
        EXPECT_EQ(CrtRandom::advance(seed, GetParam()), CrtRandom::state()) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(StepCounts, AdvanceTest,
                         testing::Values(0, 1, 2, 3, 17, 1000, 131071, 131072, 1234567));

TEST(CrtRandomTest, AdvanceWrapsWithThePeriod)
{
    const uint64_t period = uint64_t(1) << 32;
    for (const uint32_t seed : {0u, 7u, 0xDEADBEEFu}) {
        EXPECT_EQ(CrtRandom::advance(seed, period), seed);
        EXPECT_EQ(CrtRandom::advance(seed, period + 5), CrtRandom::advance(seed, 5));
        EXPECT_NE(CrtRandom::advance(seed, period / 2), seed);
        EXPECT_EQ(CrtRandom::advance(seed, (uint64_t(1) << 40) + 3), CrtRandom::advance(seed, 3));
        // The largest 64-bit count, 2^64 - 1, leaves 2^32 - 1 when divided by the period.
        EXPECT_EQ(CrtRandom::advance(seed, ~uint64_t(0)), CrtRandom::advance(seed, period - 1));
    }
}

} // namespace
