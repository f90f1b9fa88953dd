// SPDX-License-Identifier: MIT

// Counts the allocations a press makes once the list of totals has room: the engine's own
// storage is kept from one press to the next.
#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "RowName.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

namespace {

bool counting = false;
int allocations = 0;

void* allocate(std::size_t size)
{
    if (counting) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

int allocationsOf(CDiceRoller& roller, const RollRequest& request, std::vector<int32_t>& totals)
{
    totals.clear();
    allocations = 0;
    counting = true;
    roller.RollTotals(request, totals);
    counting = false;
    return allocations;
}

RollRequest dice(int type, uint32_t count, uint32_t rolls)
{
    RollRequest request;
    request.dieType = type;
    request.diceCount = count;
    request.rollCount = rolls;
    return request;
}

RollRequest range(uint32_t minimum, uint32_t maximum, uint32_t rolls)
{
    RollRequest request;
    request.dieType = DieType::None;
    request.minimum = minimum;
    request.maximum = maximum;
    request.rollCount = rolls;
    return request;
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
    allocationsOf(roller, range(1, 100000000, 10000), totals);

    EXPECT_EQ(allocationsOf(roller, GetParam().request, totals), 0);
    EXPECT_EQ(allocationsOf(roller, GetParam().request, totals), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PressAllocationTest,
    testing::Values(PressRow{"MostPercentileDice", dice(DieType::Percentile, 10000, 10000)},
                    PressRow{"MostTwoSidedDice", dice(DieType::TwoSided, 10000, 10000)},
                    PressRow{"ManyRolls", dice(DieType::EightSided, 7, 10000)},
                    PressRow{"WideRange", range(1, 100000000, 10000)},
                    PressRow{"SparseRange", range(67108864, 67108865, 10000)},
                    PressRow{"ShortPress", dice(DieType::SixSided, 3, 10)}),
    RowName<PressRow>());

// A walk needs room once, the first time it is longer than any before it.
TEST(PressAllocationTest, AWalkAllocatesOnlyWhenItNeedsMoreRoom)
{
    CDiceRoller roller;
    CrtRandom::srand(9);
    std::vector<int32_t> totals;
    totals.reserve(MostTotalsPerPress);
    allocationsOf(roller, dice(DieType::EightSided, 10000, 100), totals);
    EXPECT_EQ(allocationsOf(roller, dice(DieType::Percentile, 10000, 10000), totals), 1);
    EXPECT_EQ(allocationsOf(roller, dice(DieType::Percentile, 10000, 10000), totals), 0);
}

} // namespace
