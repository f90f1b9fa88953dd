// SPDX-License-Identifier: MIT

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "GoodnessOfFit.h"
#include "RollRequest.h"
#include "RowName.h"
#include "TotalDistribution.h"
#include "TotalStatistics.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Pins down how the cycle of CrtRandom shows up in dice. It first checks counting the calls
// between two states, then the period of the lowest bit, then how two-sided dice fall into a
// repeating lap, and last what this does to the totals of large presses. CDiceRoller draws from
// the global CrtRandom state, so the dice tests seed it before rolling and some go on from the
// state an earlier step left behind. The rows of the parameterised tests hold the states, seeds or
// bounds to check.
struct StepsRow
{
    const char* name;
    uint32_t from;
    uint64_t steps;
};

// GoogleTest finds this overload by the row's type and prints the name in messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const StepsRow& row, std::ostream* out)
{
    *out << row.name;
}

class CallsBetweenTest : public testing::TestWithParam<StepsRow>
{};

TEST_P(CallsBetweenTest, CountsTheStepsTaken)
{
    const StepsRow& row = GetParam();
    uint32_t state = row.from;
    // Up to two million steps are really taken, which checks callsBetween against next() itself.
    // Longer ways would take too long and use advance() instead.
    if (row.steps <= 2000000) {
        for (uint64_t step = 0; step < row.steps; ++step) {
            state = CrtRandom::next(state);
        }
    } else {
        state = CrtRandom::advance(row.from, row.steps);
    }
    // Distances are known only modulo 2^32, the length of the full cycle, so 2^32 steps lead back
    // to the start and count as 0.
    EXPECT_EQ(CrtRandom::callsBetween(row.from, state), row.steps % (uint64_t(1) << 32));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CallsBetweenTest,
    testing::Values(StepsRow{"None", 12345, 0}, StepsRow{"One", 1, 1}, StepsRow{"Two", 0, 2},
                    StepsRow{"OddCount", 0xFFFFFFFFu, 1001},
                    StepsRow{"JustUnderTheLowBitPeriod", 7, CrtRandom::LowBitPeriod - 1},
                    StepsRow{"TheLowBitPeriod", 7, CrtRandom::LowBitPeriod},
                    StepsRow{"SeveralPeriods", 0x1A2B3C4D, 1234567},
                    StepsRow{"LastBeforeTheFullCycle", 99, (uint64_t(1) << 32) - 1},
                    StepsRow{"FullCycleIsNone", 99, uint64_t(1) << 32}),
    RowName<StepsRow>());

TEST(CallsBetweenTest, LeadsFromAnyStateToAnyOther)
{
    std::mt19937 random(5);
    for (int pair = 0; pair < 2000; ++pair) {
        const uint32_t from = random();
        const uint32_t to = random();
        const uint64_t there = CrtRandom::callsBetween(from, to);
        EXPECT_EQ(CrtRandom::advance(from, there), to);
        // The way there and the way back make one full cycle, or nothing at all when both states
        // are equal; either is 0 modulo 2^32.
        EXPECT_EQ((there + CrtRandom::callsBetween(to, from)) % (uint64_t(1) << 32), 0u);
    }
}

// Reads the value belonging to a state without moving any generator.
int lowBitAfter(uint32_t state)
{
    return CrtRandom::valueOf(state) & 1;
}

TEST(GeneratorCycleTest, LowestBitRepeatsWithItsPeriodAndNoSooner)
{
    for (const uint32_t seed : {1u, 0x1A2B3C4Du, 0xFFFFFFFFu}) {
        uint32_t state = seed;
        // Three walks run in step from here on: one from the seed, one a whole period ahead and
        // one half a period ahead. The first two must agree on every call.
        uint32_t later = CrtRandom::advance(seed, CrtRandom::LowBitPeriod);
        uint32_t halfway = CrtRandom::advance(seed, CrtRandom::LowBitPeriod / 2);
        int differFromHalfway = 0;
        for (uint64_t call = 0; call < CrtRandom::LowBitPeriod; ++call) {
            state = CrtRandom::next(state);
            later = CrtRandom::next(later);
            halfway = CrtRandom::next(halfway);
            ASSERT_EQ(lowBitAfter(state), lowBitAfter(later))
                << "seed " << seed << " call " << call;
            differFromHalfway += lowBitAfter(state) != lowBitAfter(halfway);
        }
        // The period is a power of two, so any shorter one dividing it would also divide its half,
        // and the walk half a period ahead would then never differ.
        EXPECT_GT(differFromHalfway, 0) << "seed " << seed;
    }
}

// The dice of a press of two-sided dice, one RandomRange call each, until the low 17 bits of the
// state come back: from then on the dice repeat, lap after lap.
struct DiceLap
{
    // The dice from the seed up to the end of the first lap, so its size is lapStart + lapLength.
    std::vector<uint32_t> dice;
    // Index of the first die that comes round again; the dice before it are a lead-in rolled only
    // once.
    std::size_t lapStart = 0;
    std::size_t lapLength = 0;
    // Calls to the generator during one lap, which can exceed the number of dice because a die may
    // take several.
    uint64_t lapCalls = 0;
};

DiceLap lapOfTwoSidedDice(uint32_t seed)
{
    CDiceRoller roller;
    CrtRandom::srand(seed);
    const uint32_t positionMask = uint32_t(CrtRandom::LowBitPeriod - 1);
    // Maps the low bits of a state to the number of dice rolled when it was reached. The seed
    // stands for zero dice, and states uses the same index for the full states.
    std::unordered_map<uint32_t, std::size_t> diceBefore{{seed & positionMask, 0}};
    std::vector<uint32_t> states{seed};
    DiceLap lap;
    for (;;) {
        lap.dice.push_back(roller.RandomRange(1, 2));
        states.push_back(CrtRandom::state());
        // emplace leaves an existing entry alone and returns it, so on a repeat visit->second is
        // still the point where the lap began. There are only LowBitPeriod different keys, so the
        // loop must end.
        const auto [visit, first] =
            diceBefore.emplace(CrtRandom::state() & positionMask, lap.dice.size());
        if (!first) {
            lap.lapStart = visit->second;
            lap.lapLength = lap.dice.size() - visit->second;
            // Just the low bits have come back, so the calls are counted between the two full
            // states.
            lap.lapCalls = CrtRandom::callsBetween(states[visit->second], CrtRandom::state());
            return lap;
        }
    }
}

class TwoSidedDiceCycleTest : public testing::TestWithParam<uint32_t>
{};

TEST_P(TwoSidedDiceCycleTest, DiceRepeatWithTheLowBitPeriod)
{
    DiceLap lap = lapOfTwoSidedDice(GetParam());
    // A lap is a whole number of the low bit's periods, of at least two calls per die.
    EXPECT_EQ(lap.lapCalls % CrtRandom::LowBitPeriod, 0u);
    // Zero would also pass the check for a multiple of the period.
    EXPECT_GT(lap.lapCalls, 0u);
    EXPECT_LE(lap.lapLength, CrtRandom::LowBitPeriod / 2);

    // The next lap rolled goes exactly as the one before it.
    CDiceRoller roller;
    // Must not seed again: a new roller continues from the global state that lapOfTwoSidedDice
    // left at the end of its lap.
    for (std::size_t die = 0; die < lap.lapLength; ++die) {
        ASSERT_EQ(roller.RandomRange(1, 2), lap.dice[lap.lapStart + die]) << "die " << die;
    }
}

// So a press of 10000 totals of 10000 two-sided dice, a hundred million dice, goes round one lap
// of some 30000 dice thousands of times: every total is the sum of 10000 dice of that lap.
TEST_P(TwoSidedDiceCycleTest, TotalsOfTenThousandDiceComeFromOneLap)
{
    const DiceLap lap = lapOfTwoSidedDice(GetParam());
    const std::size_t dicePerTotal = 10000;
    RollRequest press;
    press.dieType = DieType::TwoSided;
    press.diceCount = dicePerTotal;
    press.rollCount = 10000;
    CDiceRoller roller;
    // The same seed as for the lap, so die 0 of the press is lap.dice[0].
    CrtRandom::srand(GetParam());
    std::vector<int32_t> totals;
    roller.RollTotals(press, totals);
    ASSERT_EQ(totals.size(), press.rollCount);
    // 10^8 dice divided by the lap's length exceeds 3000 only if the lap has at most 33322 dice.
    EXPECT_GT(dicePerTotal * press.rollCount / lap.lapLength, 3000u);

    // Looks up a die of the press by its number: the lead-in directly, later ones wrapped into the
    // lap. With lapStart 5 and lapLength 10, die 27 is found at 5 + 22 % 10 = 7.
    const auto dieOfPress = [&](std::size_t die) {
        return die < lap.lapStart ? lap.dice[die]
                                  : lap.dice[lap.lapStart + (die - lap.lapStart) % lap.lapLength];
    };
    for (std::size_t total = 0; total < totals.size(); ++total) {
        int32_t fromLap = 0;
        for (std::size_t die = 0; die < dicePerTotal; ++die) {
            // Totals take consecutive dice: total 2 is made of dice 20000 to 29999.
            fromLap += int32_t(dieOfPress(total * dicePerTotal + die));
        }
        ASSERT_EQ(totals[total], fromLap) << "total " << total;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TwoSidedDiceCycleTest, testing::Values(1u, 0x1A2B3C4Du, 777u));

// What the lap does to a press's totals: they spread too little or too much for fair dice, and
// the test against the exact distribution sees it.
struct LargePressRow
{
    const char* name;
    int dieType;
    uint32_t dice;
    double lowestSpread; // standard deviation over the fair one
    double highestSpread;
};

void PrintTo(const LargePressRow& row, std::ostream* out)
{
    *out << row.name;
}

class LargePressTest : public testing::TestWithParam<LargePressRow>
{};

TEST_P(LargePressTest, TotalsAreUnusualForFairDice)
{
    const LargePressRow& row = GetParam();
    RollRequest press;
    press.dieType = row.dieType;
    press.diceCount = row.dice;
    press.rollCount = 10000;
    for (const uint32_t seed : {1u, 0x1A2B3C4Du}) {
        CDiceRoller roller;
        CrtRandom::srand(seed);
        std::vector<int32_t> totals;
        roller.RollTotals(press, totals);
        const TotalDistribution fair = TotalDistribution::ofPress(press);
        // 1 means the totals spread as much as fair dice do; the row's bounds are limits for this
        // ratio.
        const double spread =
            TotalStatistics::of(totals).standardDeviation / fair.standardDeviation();
        EXPECT_GE(spread, row.lowestSpread) << "seed " << seed;
        EXPECT_LE(spread, row.highestSpread) << "seed " << seed;
        const FitVerdict verdict = chiSquareFit(totals, fair);
        // Asked of each row, including ThousandD6, whose spread is within 5% of the fair one: the
        // fit has to notice the shape of the totals as well as their width.
        EXPECT_EQ(verdict.kind, FitVerdict::Kind::Unusual) << "seed " << seed;
        EXPECT_LT(verdict.pValue, 1e-9) << "seed " << seed;
    }
}

// The bounds belong to this generator with these two seeds, so a change in how many calls a die
// takes can move the ratios out of them.
INSTANTIATE_TEST_SUITE_P(
    ClassicGenerator, LargePressTest,
    testing::Values(
        LargePressRow{"TenThousandD2SpreadTooLittle", DieType::TwoSided, 10000, 0.6, 0.7},
        LargePressRow{"TenThousandD100SpreadTooMuch", DieType::Percentile, 10000, 1.12, 1.2},
        LargePressRow{"ThreeThousandD20SpreadTooMuch", DieType::TwentySided, 3000, 1.06, 1.15},
        LargePressRow{"ThousandD6", DieType::SixSided, 1000, 0.95, 1.0}),
    RowName<LargePressRow>());

} // namespace
