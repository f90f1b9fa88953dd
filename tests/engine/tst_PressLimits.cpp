// SPDX-License-Identifier: MIT

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "CycleRoller.h"
#include "DieType.h"
#include "RollRequest.h"
#include "RowName.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct DiceRow
{
    const char* name;
    uint32_t field;
    // The count taken from the field, negative when bit 15 is set.
    int rolled;
};

class DicePerTotalTest : public testing::TestWithParam<DiceRow>
{};

TEST_P(DicePerTotalTest, TakesTheLowSixteenBitsAsSigned)
{
    // For example, 70000 - 65536 leaves 4464, and 32768 has just the sign bit of sixteen, so it
    // reads as -32768.
    EXPECT_EQ(dicePerTotal(GetParam().field), GetParam().rolled);
}

INSTANTIATE_TEST_SUITE_P(Counts, DicePerTotalTest,
                         testing::Values(DiceRow{"One", 1, 1}, DiceRow{"TenThousand", 10000, 10000},
                                         DiceRow{"HighestSixteenBitCount", 32767, 32767},
                                         DiceRow{"SeventyThousandIsItsLowBits", 70000, 4464},
                                         DiceRow{"LowBitsOfTwentyThousand", 65536 + 20000, 20000},
                                         DiceRow{"LowBitsZero", 65536, 0}, DiceRow{"Zero", 0, 0},
                                         DiceRow{"StoredMinusOne", 4294967295u, -1},
                                         DiceRow{"MostNegative", 32768, -32768}),
                         RowName<DiceRow>());

RollRequest twoSided(uint32_t diceCount, int32_t bonus, uint32_t rollCount)
{
    RollRequest request;
    request.dieType = DieType::TwoSided;
    request.diceCount = diceCount;
    request.bonus = bonus;
    request.rollCount = rollCount;
    return request;
}

struct PressRow
{
    const char* name;
    RollRequest request;
    // How many totals the press must give; lowest and highest are inclusive and already contain
    // the bonus.
    size_t totals;
    int32_t lowest;
    int32_t highest;
};

class PressLimitsTest : public testing::TestWithParam<PressRow>
{};

TEST_P(PressLimitsTest, BothWaysRollTheLimitedPress)
{
    const PressRow& row = GetParam();
    using RollWay = void (CDiceRoller::*)(const RollRequest&, std::vector<int32_t>&);
    // Each way starts with a fresh roller and the same seed. The totals are held against the row's
    // limits, not against those of the other way.
    for (const RollWay way : {&CDiceRoller::RollTotals, &CDiceRoller::RollTotalsReference}) {
        CDiceRoller roller;
        CrtRandom::srand(11);
        std::vector<int32_t> totals;
        (roller.*way)(row.request, totals);
        ASSERT_EQ(totals.size(), row.totals);
        for (const int32_t total : totals) {
            ASSERT_GE(total, row.lowest);
            ASSERT_LE(total, row.highest);
        }
    }
}

// A two-sided die gives 1 or 2, so 4464 dice with bonus 7 lie in 4464 + 7 = 4471 to 2 * 4464 + 7 =
// 8935. A count of zero gives 0 even with a bonus of 7, while a count of -1 gives the bonus alone.
// The last row asks for more rolls than a press may make and gets MostTotalsPerPress.
INSTANTIATE_TEST_SUITE_P(
    Presses, PressLimitsTest,
    testing::Values(PressRow{"SeventyThousandDiceRoll4464", twoSided(70000, 7, 20), 20, 4471, 8935},
                    PressRow{"HighestCountRollsEveryDie", twoSided(32767, 0, 20), 20, 32767, 65534},
                    PressRow{"LowBitsZeroGiveZero", twoSided(65536, 7, 20), 20, 0, 0},
                    PressRow{"StoredMinusOneGivesTheBonus", twoSided(4294967295u, 7, 20), 20, 7, 7},
                    PressRow{"RollsBeyondTheCap", twoSided(1, 0, 4294967295u), MostTotalsPerPress,
                             1, 2}),
    RowName<PressRow>());

// The walk also sums more draws per total than its cycle has positions.
TEST(CycleRollerTest, SumsMoreDrawsPerTotalThanItsCycle)
{
    const CycleRoller::Press press{1, 8, 32767, -3, 4};
    CDiceRoller roller;
    // RollDice draws from the shared generator, so it is seeded with the same 123 that the walk
    // gets as an argument.
    CrtRandom::srand(123);
    std::vector<int32_t> expected;
    for (uint32_t total = 0; total < press.totalCount; ++total) {
        expected.push_back(roller.RollDice(press.drawsPerTotal, DieType::EightSided, press.bonus));
    }
    std::vector<int32_t> walked;
    // The walk returns the state it ends in. It must equal the one the RollDice loop left in the
    // shared generator, so that whatever is drawn next is the same whichever way was taken.
    EXPECT_EQ(CycleRoller::appendTotals(123, press, walked), CrtRandom::state());
    EXPECT_EQ(walked, expected);
}

} // namespace
