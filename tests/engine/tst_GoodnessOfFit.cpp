// SPDX-License-Identifier: MIT

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "GoodnessOfFit.h"
#include "RollRequest.h"
#include "RowName.h"
#include "TotalDistribution.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Kind = FitVerdict::Kind;

// Totals with the given number of each total from `lowest` on.
std::vector<int32_t> withCounts(int32_t lowest, const std::vector<int>& counts)
{
    std::vector<int32_t> totals;
    // Counts 1, 0, 2 from a lowest total of 3 give the list 3, 5, 5; a zero count adds nothing.
    for (std::size_t offset = 0; offset < counts.size(); ++offset) {
        totals.insert(totals.end(), std::size_t(counts[offset]), lowest + int32_t(offset));
    }
    return totals;
}

// A press, how often each of its totals came up, and the verdict worked out by hand. The counts
// should add up to the press's number of rolls, because the expected numbers scale with the totals
// passed in.
struct CountsRow
{
    const char* name;
    RollRequest press;
    std::vector<int> counts; // of each total from the lowest on
    Kind kind;
    // One less than the number of bins left after merging.
    int degreesOfFreedom;
    double chiSquare;
    double pValue;
};

void PrintTo(const CountsRow& row, std::ostream* out)
{
    *out << row.name;
}

class CountedTotalsTest : public testing::TestWithParam<CountsRow>
{};

TEST_P(CountedTotalsTest, GivesTheWorkedOutVerdict)
{
    const CountsRow& row = GetParam();
    const TotalDistribution expected = TotalDistribution::ofPress(row.press);
    // Starting from the distribution's own lowest total ties counts[0] to the smallest possible
    // one, which is 2 for two dice.
    const FitVerdict verdict =
        chiSquareFit(withCounts(int32_t(expected.lowest()), row.counts), expected);
    EXPECT_EQ(verdict.kind, row.kind);
    EXPECT_EQ(verdict.degreesOfFreedom, row.degreesOfFreedom);
    EXPECT_NEAR(verdict.chiSquare, row.chiSquare, 1e-9);
    EXPECT_NEAR(verdict.pValue, row.pValue, 1e-9);
}

// The arguments of RollRequest::dice are the die, the number of dice, the bonus and the number of
// rolls. In MergedBinsCountTogether the first two bins give (0 - 6)^2 / 6 = 6 and (15 - 9)^2 / 9 =
// 4, and the resulting p of about 0.04 still has to count as consistent. In NineTotalsMakeOneBin
// the totals 1 to 4 expect 6 together, and the remaining 3 are too few for a second bin, so there
// is nothing to compare.
INSTANTIATE_TEST_SUITE_P(
    WorkedOut, CountedTotalsTest,
    testing::Values(CountsRow{"AsExpected",
                              RollRequest::dice(DieType::SixSided, 1, 0, 60),
                              {10, 10, 10, 10, 10, 10},
                              Kind::Consistent,
                              5,
                              0.0,
                              1.0},
                    // (25 + 25) / 10; the upper tail of chi-square with 5 degrees of freedom at 5.
                    CountsRow{"SomeSpread",
                              RollRequest::dice(DieType::SixSided, 1, 0, 60),
                              {5, 10, 10, 10, 10, 15},
                              Kind::Consistent,
                              5,
                              5.0,
                              0.41588018699550794},
                    // (5 * 100 + 2500) / 10
                    CountsRow{"OnlySixes",
                              RollRequest::dice(DieType::SixSided, 1, 0, 60),
                              {0, 0, 0, 0, 0, 60},
                              Kind::Unusual,
                              5,
                              300.0,
                              5.5830918101159295e-63},
                    // Expected 1 2 3 4 5 6 5 4 3 2 1: bins 2-4, 5-6, 7, 8, 9-12.
                    CountsRow{"AdjacentTotalsMergedToFive",
                              RollRequest::dice(DieType::SixSided, 2, 0, 36),
                              {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1},
                              Kind::Consistent,
                              4,
                              0.0,
                              1.0},
                    // Bins 2-4 (expect 6) and 5-6 (expect 9) hold 0 and 15; the rest as expected.
                    CountsRow{"MergedBinsCountTogether",
                              RollRequest::dice(DieType::SixSided, 2, 0, 36),
                              {0, 0, 0, 9, 6, 6, 5, 4, 3, 2, 1},
                              Kind::Consistent,
                              4,
                              6.0 + 4.0,
                              0.040427681994512805},
                    // Expected 1.5 each: 1-4 make a bin and 5-6 join it.
                    CountsRow{"NineTotalsMakeOneBin",
                              RollRequest::dice(DieType::SixSided, 1, 0, 9),
                              {0, 0, 0, 0, 0, 9},
                              Kind::TooFewTotals,
                              0,
                              0.0,
                              1.0}),
    RowName<CountsRow>());

// A press of fair dice with a fixed seed, which makes the verdict the same on each run.
struct FairRow
{
    const char* name;
    RollRequest press;
    uint32_t seed;
};

void PrintTo(const FairRow& row, std::ostream* out)
{
    *out << row.name;
}

class FairPressTest : public testing::TestWithParam<FairRow>
{};

TEST_P(FairPressTest, PressOfOrdinaryDiceIsConsistent)
{
    const FairRow& row = GetParam();
    CDiceRoller roller;
    // The generator's state is global, so it is set here and not left to whatever ran before.
    CrtRandom::srand(row.seed);
    std::vector<int32_t> totals;
    roller.RollTotals(row.press, totals);
    const FitVerdict verdict = chiSquareFit(totals, TotalDistribution::ofPress(row.press));
    EXPECT_EQ(verdict.kind, Kind::Consistent) << "p = " << verdict.pValue;
    EXPECT_GE(verdict.pValue, UnusualBelow);
    // Makes sure that the verdict rests on at least three bins.
    EXPECT_GE(verdict.degreesOfFreedom, 2);
}

// HundredMillionWide expects 0.0001 of each total, so a bin has to span about 50000 neighbouring
// totals to reach 5. In BonusThatWrapsTotals each sum lies beyond int32: the lowest, 3 +
// 2147483647, wraps to -2147483646. Roller and distribution must wrap alike, or the totals would
// count as impossible.
INSTANTIATE_TEST_SUITE_P(
    FixedSeeds, FairPressTest,
    testing::Values(
        FairRow{"ThreeD6", RollRequest::dice(DieType::SixSided, 3, 0, 10000), 1},
        FairRow{"OneD20", RollRequest::dice(DieType::TwentySided, 1, 0, 10000), 0x1A2B3C4D},
        FairRow{"TenD6", RollRequest::dice(DieType::SixSided, 10, 0, 10000), 42},
        FairRow{"TwoD20MinusFive", RollRequest::dice(DieType::TwentySided, 2, -5, 10000), 7},
        FairRow{"OneToThousand", RollRequest::range(1, 1000, 0, 10000), 1},
        FairRow{"HundredMillionWide", RollRequest::range(1, 100000000, 0, 10000), 3},
        FairRow{"BonusThatWrapsTotals",
                RollRequest::dice(DieType::SixSided, 3, std::numeric_limits<int32_t>::max(), 10000),
                5}),
    RowName<FairRow>());

// Dice that show a six twice as often as any other face.
std::vector<int32_t> loadedTotals(int dice, int rolls)
{
    // A standard generator with a fixed seed, independent of the global CrtRandom state.
    std::mt19937 random(2024);
    // The weights add up to 7, so a six has chance 2/7 and each other face 1/7. A die then
    // averages 27/7, about 3.86, where a fair one averages 3.5.
    std::discrete_distribution<int> face({1, 1, 1, 1, 1, 2});
    std::vector<int32_t> totals;
    for (int roll = 0; roll < rolls; ++roll) {
        int32_t total = 0;
        for (int die = 0; die < dice; ++die) {
            // The distribution returns an index from 0 to 5, so 1 is added to get the face.
            total += face(random) + 1;
        }
        totals.push_back(total);
    }
    return totals;
}

TEST(GoodnessOfFitTest, LoadedDiceAreUnusual)
{
    // Judged against three fair d6: the loaded totals average about 11.6, the fair ones 10.5.
    const FitVerdict verdict =
        chiSquareFit(loadedTotals(3, 10000), TotalDistribution::ofDice(6, 3, 0));
    EXPECT_EQ(verdict.kind, Kind::Unusual);
    EXPECT_LT(verdict.pValue, 1e-6);
}

TEST(GoodnessOfFitTest, TotalsOfAForgottenBonusAreUnusual)
{
    CDiceRoller roller;
    CrtRandom::srand(9);
    std::vector<int32_t> totals;
    roller.RollTotals(RollRequest::dice(DieType::SixSided, 10, 0, 10000), totals);
    // The press was rolled with bonus 0 but is judged as if it had bonus 1. The shape is the same
    // and only the centre moves, from 35 to 36, which 10000 totals are enough to reveal.
    const FitVerdict verdict = chiSquareFit(totals, TotalDistribution::ofDice(6, 10, 1));
    EXPECT_EQ(verdict.kind, Kind::Unusual);
    EXPECT_LT(verdict.pValue, 1e-6);
}

TEST(GoodnessOfFitTest, ImpossibleTotalIsUnusualHoweverFew)
{
    // Three dice give 3 to 18, so 19, 2 and -5 cannot occur. The lists hold at most three totals,
    // too few for a chi-square, so the impossible total has to decide before the verdict of too
    // few.
    for (const std::vector<int32_t>& totals :
         {std::vector<int32_t>{3, 19}, std::vector<int32_t>{10, 2, 11}, std::vector<int32_t>{-5}}) {
        const FitVerdict verdict = chiSquareFit(totals, TotalDistribution::ofDice(6, 3, 0));
        EXPECT_EQ(verdict.kind, Kind::Unusual) << totals.back();
        // Exactly 0 and not just very small, matching the infinite chi-square.
        EXPECT_EQ(verdict.pValue, 0.0);
        EXPECT_TRUE(std::isinf(verdict.chiSquare));
    }
}

// Holds a finished distribution and not a press, so that a default-constructed one can be tested
// too.
struct TooFewRow
{
    const char* name;
    std::vector<int32_t> totals;
    TotalDistribution expected;
};

void PrintTo(const TooFewRow& row, std::ostream* out)
{
    *out << row.name;
}

class TooFewTotalsTest : public testing::TestWithParam<TooFewRow>
{};

TEST_P(TooFewTotalsTest, NothingToJudge)
{
    const FitVerdict verdict = chiSquareFit(GetParam().totals, GetParam().expected);
    EXPECT_EQ(verdict.kind, Kind::TooFewTotals);
    // With nothing to judge p is 1, so code that looks at p alone does not take the totals for
    // unusual.
    EXPECT_EQ(verdict.pValue, 1.0);
}

// Each case leaves fewer than two bins for its own reason. Five totals expect 5 in all, enough for
// one bin at most. CertainTotal has a single possible total, so even 1000 rolls cannot make a
// second bin. The other two have no totals or no distribution to compare with.
INSTANTIATE_TEST_SUITE_P(
    Cases, TooFewTotalsTest,
    testing::Values(TooFewRow{"NoTotals", {}, TotalDistribution::ofDice(6, 3, 0)},
                    TooFewRow{"AHandful", {10, 11, 9, 12, 8}, TotalDistribution::ofDice(6, 3, 0)},
                    TooFewRow{"CertainTotal", std::vector<int32_t>(1000, 2),
                              TotalDistribution::ofRange(5, 5, 2)},
                    TooFewRow{"NoDistribution", {0, 0, 0}, TotalDistribution()}),
    RowName<TooFewRow>());

} // namespace
