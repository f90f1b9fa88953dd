// SPDX-License-Identifier: MIT

// Counts the allocations a press makes once the list of totals has room: the engine's own
// storage is kept from one press to the next.
#include "AllocationCounter.h"
#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "RowName.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

int allocationsOf(CDiceRoller& roller, const RollRequest& request, std::vector<int32_t>& totals)
{
    totals.clear();
    AllocationCounter::reset();
    AllocationCounter::resume();
    roller.RollTotals(request, totals);
    AllocationCounter::pause();
    return int(AllocationCounter::count());
}

struct PressRow
{
    const char* name;
    RollRequest request;
};

class PressAllocationTest : public testing::TestWithParam<PressRow>
{};

// After one press of the longest walk, no press allocates: not the short ones, not the walks.
TEST_P(PressAllocationTest, AllocatesNothingOnceTheLongestWalkHasRun)
{
    CDiceRoller roller;
    CrtRandom::srand(9);
    std::vector<int32_t> totals;
    totals.reserve(MostTotalsPerPress);
    allocationsOf(roller, RollRequest::range(1, 100000000, 0, 10000), totals);

    EXPECT_EQ(allocationsOf(roller, GetParam().request, totals), 0);
    EXPECT_EQ(allocationsOf(roller, GetParam().request, totals), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PressAllocationTest,
    testing::Values(
        PressRow{"MostPercentileDice", RollRequest::dice(DieType::Percentile, 10000, 0, 10000)},
        PressRow{"MostTwoSidedDice", RollRequest::dice(DieType::TwoSided, 10000, 0, 10000)},
        PressRow{"ManyRolls", RollRequest::dice(DieType::EightSided, 7, 0, 10000)},
        PressRow{"WideRange", RollRequest::range(1, 100000000, 0, 10000)},
        PressRow{"SparseRange", RollRequest::range(67108864, 67108865, 0, 10000)},
        PressRow{"ShortPress", RollRequest::dice(DieType::SixSided, 3, 0, 10)}),
    RowName<PressRow>());

// A walk needs room once, the first time it is longer than any before it.
TEST(PressAllocationTest, AWalkAllocatesOnlyWhenItNeedsMoreRoom)
{
    CDiceRoller roller;
    CrtRandom::srand(9);
    std::vector<int32_t> totals;
    totals.reserve(MostTotalsPerPress);
    allocationsOf(roller, RollRequest::dice(DieType::EightSided, 10000, 0, 100), totals);
    EXPECT_EQ(
        allocationsOf(roller, RollRequest::dice(DieType::Percentile, 10000, 0, 10000), totals), 1);
    EXPECT_EQ(
        allocationsOf(roller, RollRequest::dice(DieType::Percentile, 10000, 0, 10000), totals), 0);
}

} // namespace
