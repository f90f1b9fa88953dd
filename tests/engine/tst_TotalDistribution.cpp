// SPDX-License-Identifier: MIT

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "RollRequest.h"
#include "RowName.h"
#include "TotalDistribution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Probabilities worked out the slow way, long double throughout.
struct Reference
{
    // The total that slot 0 stands for; slot i belongs to lowest + i.
    int64_t lowest;
    std::vector<long double> probabilities;
};

// Every outcome of every die, counted.
Reference enumerated(uint32_t sides, int count, int64_t bonus)
{
    // Faces count from 0 here, so the sums run from 0 to count * (sides - 1). Three six-sided dice
    // need 16 slots, for the totals 3 to 18.
    std::vector<long double> counts(std::size_t(count) * (sides - 1) + 1, 0.0L);
    std::vector<uint32_t> faces(std::size_t(count), 0);
    long double outcomes = 0.0L;
    // One turn for each outcome, sides to the power of count in all, which suits just a few dice:
    // two of a hundred sides already take 10000 turns.
    for (;;) {
        std::size_t sum = 0;
        for (const uint32_t face : faces) {
            sum += face;
        }
        counts[sum] += 1.0L;
        outcomes += 1.0L;
        std::size_t die = 0;
        // Steps the faces like an odometer: a die that reaches the end goes back to 0 and carries
        // into the next. With two six-sided dice, {5, 0} becomes {0, 1}.
        while (die < faces.size() && ++faces[die] == sides) {
            faces[die++] = 0;
        }
        // The carry ran past the last die, so every combination has been counted.
        if (die == faces.size()) {
            break;
        }
    }
    for (long double& probability : counts) {
        probability /= outcomes;
    }
    // Adding the count restores the 1 that each face was short of.
    return {count + bonus, counts};
}

// One die added at a time, each face in turn.
Reference convolved(uint32_t sides, int count, int64_t bonus)
{
    // Before the first die the sum is certainly 0.
    std::vector<long double> sums{1.0L};
    for (int die = 0; die < count; ++die) {
        // A die whose faces count from 0 raises the highest sum by sides - 1.
        std::vector<long double> next(sums.size() + sides - 1, 0.0L);
        for (std::size_t sum = 0; sum < sums.size(); ++sum) {
            // A sum passes its probability on in equal parts, one to each face of the new die.
            const long double share = sums[sum] / sides;
            for (uint32_t face = 0; face < sides; ++face) {
                next[sum + face] += share;
            }
        }
        sums.swap(next);
    }
    return {count + bonus, sums};
}

// Two-sided dice: the number of twos is binomial.
Reference binomial(int count, int64_t bonus)
{
    std::vector<long double> probabilities(std::size_t(count) + 1);
    for (int twos = 0; twos <= count; ++twos) {
        // This is the binomial coefficient divided by 2^count, worked in logarithms because the
        // factorial of 20000 is beyond long double. For 20 dice and 10 twos it is 184756 /
        // 1048576, about 0.176. With ones elsewhere the total is count + twos, so the number of
        // twos is also the slot.
        probabilities[std::size_t(twos)] =
            std::exp(std::lgamma(count + 1.0L) - std::lgamma(twos + 1.0L) -
                     std::lgamma(count - twos + 1.0L) - count * std::log(2.0L));
    }
    return {count + bonus, probabilities};
}

// Both ends are possible totals, hence the + 1: from -15 to -8 there are 8, each with probability
// 1/8.
Reference uniform(int64_t lowest, int64_t highest)
{
    const std::size_t count = std::size_t(highest - lowest + 1);
    return {lowest, std::vector<long double>(count, 1.0L / count)};
}

// A press with a single possible total, for the cases where nothing is rolled.
Reference certain(int64_t total)
{
    return {total, {1.0L}};
}

// The reference is a function, so the slow calculation runs inside its own test and not while the
// table is being built.
struct PressRow
{
    const char* name;
    RollRequest request;
    std::function<Reference()> reference;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing row would be printed as
// raw bytes.
void PrintTo(const PressRow& row, std::ostream* out)
{
    *out << row.name;
}

class PressDistributionTest : public testing::TestWithParam<PressRow>
{};

TEST_P(PressDistributionTest, EqualsTheSlowWay)
{
    const TotalDistribution distribution = TotalDistribution::ofPress(GetParam().request);
    const Reference reference = GetParam().reference();
    const int64_t highest = reference.lowest + int64_t(reference.probabilities.size()) - 1;
    // The checks up to the loop are fatal, because the loop indexes both lists by the same slot.
    ASSERT_FALSE(distribution.isEmpty());
    ASSERT_EQ(distribution.lowest(), reference.lowest);
    ASSERT_EQ(distribution.highest(), highest);
    ASSERT_EQ(distribution.outcomeCount(), reference.probabilities.size());
    ASSERT_EQ(distribution.probabilities().size(), reference.probabilities.size());

    double largestError = 0.0;
    // The mean is gathered in this first loop, since the variance below needs it complete.
    long double mean = 0.0L;
    for (std::size_t slot = 0; slot < reference.probabilities.size(); ++slot) {
        const long double expected = reference.probabilities[slot];
        const double error = double(std::fabs(distribution.probabilities()[slot] - expected));
        largestError = std::max(largestError, error);
        // An exact comparison: looking a total up has to return the stored value unchanged.
        EXPECT_EQ(distribution.probability(reference.lowest + int64_t(slot)),
                  distribution.probabilities()[slot]);
        mean += expected * (reference.lowest + int64_t(slot));
    }
    EXPECT_LE(largestError, 1e-12);
    // The nearest impossible totals on either side must give 0 and not read outside the list.
    EXPECT_EQ(distribution.probability(reference.lowest - 1), 0.0);
    EXPECT_EQ(distribution.probability(highest + 1), 0.0);

    long double variance = 0.0L;
    for (std::size_t slot = 0; slot < reference.probabilities.size(); ++slot) {
        const long double offset = reference.lowest + int64_t(slot) - mean;
        variance += reference.probabilities[slot] * offset * offset;
    }
    // The tolerance is relative, with 1 added so that a mean of 0 still has some room.
    EXPECT_NEAR(distribution.mean(), double(mean), 1e-9 * (1.0 + std::fabs(double(mean))));
    EXPECT_NEAR(distribution.standardDeviation(), double(std::sqrt(variance)),
                1e-9 * (1.0 + double(std::sqrt(variance))));

    // The lower third, and everything.
    const int64_t third = reference.lowest + int64_t(reference.probabilities.size()) / 3;
    long double lowerThird = 0.0L;
    // The last total is included. For three six-sided dice there are 16 slots and 16 / 3 = 5, so
    // this sums the totals 3 to 8.
    for (int64_t total = reference.lowest; total <= third; ++total) {
        lowerThird += reference.probabilities[std::size_t(total - reference.lowest)];
    }
    // The stretch starts five below the lowest total, which must add nothing.
    EXPECT_NEAR(distribution.probabilityBetween(reference.lowest - 5, third), double(lowerThird),
                1e-12);
    EXPECT_NEAR(distribution.probabilityBetween(reference.lowest, highest), 1.0, 1e-12);
}

// Each reference states the press as it should really be rolled. 0x10003 dice are 3, 0x10000 +
// 9999 are 9999, and 0x10000 are none and give 0 without the bonus. 0x8000 and 0xFFFF are negative
// and give the bonus, even for a type that is no die. The totals are kept in full: the range
// ending at 0xFFFFFFFF with a bonus of 1 reaches 0x100000000 and does not wrap.
INSTANTIATE_TEST_SUITE_P(
    SetUps, PressDistributionTest,
    testing::Values(
        PressRow{"OneD6", RollRequest::dice(DieType::SixSided, 1, 0),
                 [] { return enumerated(6, 1, 0); }},
        PressRow{"ThreeD6", RollRequest::dice(DieType::SixSided, 3, 0),
                 [] { return enumerated(6, 3, 0); }},
        PressRow{"TwoD20PlusFive", RollRequest::dice(DieType::TwentySided, 2, 5),
                 [] { return enumerated(20, 2, 5); }},
        PressRow{"PercentileCountsFromOne", RollRequest::dice(DieType::Percentile, 2, -7),
                 [] { return enumerated(100, 2, -7); }},
        PressRow{"NegativeBonusBelowZero", RollRequest::dice(DieType::FiveSided, 4, -1000),
                 [] { return enumerated(5, 4, -1000); }},
        PressRow{"TwentyD100", RollRequest::dice(DieType::Percentile, 20, 3),
                 [] { return convolved(100, 20, 3); }},
        PressRow{"TwentyD2", RollRequest::dice(DieType::TwoSided, 20, 0),
                 [] { return binomial(20, 0); }},
        PressRow{"CountTakenByItsLow16Bits", RollRequest::dice(DieType::SixSided, 0x10003, 2),
                 [] { return enumerated(6, 3, 2); }},
        PressRow{"HighSixteenBitCountRollsInFull", RollRequest::dice(DieType::TwoSided, 20000, 0),
                 [] { return binomial(20000, 0); }},
        PressRow{"Low16BitsBelowTheCap", RollRequest::dice(DieType::TwoSided, 0x10000 + 9999, 0),
                 [] { return binomial(9999, 0); }},
        PressRow{"Low16BitsZeroGivesZero", RollRequest::dice(DieType::SixSided, 0x10000, 9),
                 [] { return certain(0); }},
        PressRow{"NoDiceGivesZeroWithoutTheBonus", RollRequest::dice(DieType::TwentySided, 0, 4),
                 [] { return certain(0); }},
        PressRow{"NegativeCountGivesTheBonus", RollRequest::dice(DieType::TwentySided, 0x8000, -6),
                 [] { return certain(-6); }},
        PressRow{"NegativeCountOfANonDieGivesTheBonus",
                 RollRequest::dice(DieType::Count, 0xFFFF, 8), [] { return certain(8); }},
        PressRow{"FreeRange", RollRequest::range(1, 1000, 0), [] { return uniform(1, 1000); }},
        PressRow{"FreeRangeNegativeBonus", RollRequest::range(5, 12, -20),
                 [] { return uniform(-15, -8); }},
        PressRow{"FreeRangeAbove31Bits", RollRequest::range(0xFFFFFFF0u, 0xFFFFFFFFu, 1),
                 [] { return uniform(0xFFFFFFF1, 0x100000000); }},
        PressRow{"FreeRangeLowAboveHigh", RollRequest::range(10, 3, 7), [] { return certain(7); }},
        PressRow{"FreeRangeEqualBounds", RollRequest::range(5, 5, 2), [] { return certain(2); }},
        PressRow{"TwentyOneD100ByTransform", RollRequest::dice(DieType::Percentile, 21, 0),
                 [] { return convolved(100, 21, 0); }},
        PressRow{"ThreeHundredD20ByTransform", RollRequest::dice(DieType::TwentySided, 300, -1),
                 [] { return convolved(20, 300, -1); }},
        PressRow{"ThousandD6NegligibleTails", RollRequest::dice(DieType::SixSided, 1000, 0),
                 [] { return convolved(6, 1000, 0); }},
        PressRow{"TenThousandD2NegligibleTails", RollRequest::dice(DieType::TwoSided, 10000, 1000),
                 [] { return binomial(10000, 1000); }}),
    RowName<PressRow>());

// Ten thousand percentile dice are too many for the slow ways, so this relies on properties that
// can be worked out directly: the sum of the probabilities, their symmetry, the mean and the
// variance.
TEST(TotalDistributionTest, LargestPressMatchesTheClosedForms)
{
    const TotalDistribution distribution =
        TotalDistribution::ofPress(RollRequest::dice(DieType::Percentile, 10000, -1000));
    ASSERT_EQ(distribution.lowest(), 10000 - 1000);
    ASSERT_EQ(distribution.highest(), 1000000 - 1000);
    const std::vector<double>& probabilities = distribution.probabilities();
    // The dice add up to anything from 10000 to 1000000, which is 990001 totals.
    ASSERT_EQ(probabilities.size(), 990001u);

    long double sum = 0.0L;
    double asymmetry = 0.0;
    for (std::size_t slot = 0; slot < probabilities.size(); ++slot) {
        ASSERT_GE(probabilities[slot], 0.0);
        sum += probabilities[slot];
        // Fair dice are symmetric: the lowest total, 9000, is as likely as the highest, 999000,
        // and so on inwards.
        asymmetry = std::max(asymmetry, std::fabs(probabilities[slot] -
                                                  probabilities[probabilities.size() - 1 - slot]));
    }
    EXPECT_NEAR(double(sum), 1.0, 1e-9);
    EXPECT_LE(asymmetry, 1e-15);
    // A percentile die averages 101 / 2 = 50.5, so the mean is 505000 less the 1000 of the bonus.
    EXPECT_NEAR(distribution.mean(), 10000 * 101.0 / 2 - 1000, 1e-6);
    // A fair die of s sides has the variance (s * s - 1) / 12, here 833.25, and the variances of
    // independent dice add up to 8332500.
    const double variance = 10000 * (100.0 * 100.0 - 1.0) / 12.0;
    EXPECT_NEAR(distribution.standardDeviation(), std::sqrt(variance), 1e-9 * std::sqrt(variance));
    // The middle total: about 1 / (sigma sqrt(2 pi)) for so many dice.
    EXPECT_NEAR(distribution.probability(505000 - 1000), 1.0 / std::sqrt(2 * M_PI * variance),
                1e-7);
}

TEST(TotalDistributionTest, OneDieOfManySidesIsUniform)
{
    // The arguments are sides, dice and bonus, so the totals run from 1 + 5 to 1000000 + 5.
    const TotalDistribution die = TotalDistribution::ofDice(1000000, 1, 5);
    EXPECT_EQ(die.lowest(), 6);
    EXPECT_EQ(die.highest(), 1000005);
    EXPECT_EQ(die.probability(6), 1e-6);
    EXPECT_EQ(die.probability(1000005), 1e-6);
    // 6 to 250005 are 250000 of the million totals.
    EXPECT_NEAR(die.probabilityBetween(6, 250005), 0.25, 1e-15);
    EXPECT_DOUBLE_EQ(die.mean(), 500005.5);
    EXPECT_NEAR(die.standardDeviation(), std::sqrt((1e12 - 1) / 12), 1e-6);
}

TEST(TotalDistributionTest, DiceOfOneSideOrNoneAreCertain)
{
    // Seven dice that can show only 1, and a bonus of 3, always make 10.
    const TotalDistribution oneSided = TotalDistribution::ofDice(1, 7, 3);
    EXPECT_EQ(oneSided.lowest(), 10);
    EXPECT_EQ(oneSided.highest(), 10);
    EXPECT_EQ(oneSided.probability(10), 1.0);
    EXPECT_EQ(oneSided.standardDeviation(), 0.0);

    // Unlike a press, which gives 0 for no dice, no dice are the bonus alone.
    const TotalDistribution none = TotalDistribution::ofDice(6, 0, -4);
    EXPECT_EQ(none.lowest(), -4);
    EXPECT_EQ(none.probability(-4), 1.0);
    EXPECT_EQ(none.mean(), -4.0);
}

TEST(TotalDistributionTest, NothingIsPossibleWithoutADie)
{
    // Four ways to have no die: a default object, a type that is no die with a positive count, a
    // type below zero, and dice without sides. These differ from a certain total, which has one
    // outcome with probability 1.
    for (const TotalDistribution& distribution :
         {TotalDistribution(), TotalDistribution::ofPress(RollRequest::dice(DieType::Count, 3, 4)),
          TotalDistribution::ofPress(RollRequest::dice(-1, 1, 0)),
          TotalDistribution::ofDice(0, 5, 1)}) {
        EXPECT_TRUE(distribution.isEmpty());
        EXPECT_EQ(distribution.outcomeCount(), 0u);
        EXPECT_TRUE(distribution.probabilities().empty());
        EXPECT_EQ(distribution.probability(0), 0.0);
        // These are the widest bounds there are, and their distance does not fit in int64_t. The
        // answer must still be 0.
        EXPECT_EQ(distribution.probabilityBetween(std::numeric_limits<int64_t>::min(),
                                                  std::numeric_limits<int64_t>::max()),
                  0.0);
    }
}

// Both first and last belong to the stretch, and either may lie outside the possible totals.
struct BetweenRow
{
    const char* name;
    RollRequest request;
    int64_t first;
    int64_t last;
    double probability;
};

void PrintTo(const BetweenRow& row, std::ostream* out)
{
    *out << row.name;
}

class ProbabilityBetweenTest : public testing::TestWithParam<BetweenRow>
{};

TEST_P(ProbabilityBetweenTest, CountsOnlyPossibleTotals)
{
    const BetweenRow& row = GetParam();
    // The tolerance leaves room for little more than rounding, so one total too many or too few at
    // either end would show.
    EXPECT_NEAR(TotalDistribution::ofPress(row.request).probabilityBetween(row.first, row.last),
                row.probability, 1e-15);
}

// Two six-sided dice have 36 outcomes: one makes 2 and two make 3, giving 3 / 36, and six make 7.
// A reversed stretch is empty and not swapped. In the range of a hundred million, the first
// 25000000 totals are a quarter.
INSTANTIATE_TEST_SUITE_P(
    Stretches, ProbabilityBetweenTest,
    testing::Values(
        BetweenRow{"BeyondBothEnds", RollRequest::dice(DieType::SixSided, 2, 0), -100, 100, 1.0},
        BetweenRow{"LowerEndOnly", RollRequest::dice(DieType::SixSided, 2, 0), 2, 3, 3.0 / 36},
        BetweenRow{"OneTotal", RollRequest::dice(DieType::SixSided, 2, 0), 7, 7, 6.0 / 36},
        BetweenRow{"Reversed", RollRequest::dice(DieType::SixSided, 2, 0), 8, 6, 0.0},
        BetweenRow{"AllBelow", RollRequest::dice(DieType::SixSided, 2, 0), -5, 1, 0.0},
        BetweenRow{"WideRangeWithoutSlots", RollRequest::range(1, 100000000, 0), 1, 25000000, 0.25},
        BetweenRow{"WideRangeBeyondItsEnds", RollRequest::range(1, 100000000, 0), -7, 200000000,
                   1.0}),
    RowName<BetweenRow>());

// The roll keeps the low 32 bits of a sum, and caps the dice; every rolled total stands for a
// possible one.
TEST(TotalDistributionTest, RolledTotalsArePossible)
{
    // With the highest bonus, three dice start at 2147483650, which a rolled total shows as
    // -2147483646. The second range holds exactly 2^32 totals, so each 32-bit value stands for
    // just one of them, although the bonus shifts some past the end.
    for (const RollRequest& request :
         {RollRequest::dice(DieType::SixSided, 3, std::numeric_limits<int32_t>::max()),
          RollRequest::dice(DieType::TwentySided, 2, std::numeric_limits<int32_t>::min()),
          RollRequest::range(0x7FFFFFF0u, 0x80000010u, 0), RollRequest::range(0, 0xFFFFFFFFu, 5),
          RollRequest::dice(DieType::SixSided, 20000, 0)}) {
        const TotalDistribution distribution = TotalDistribution::ofPress(request);
        CDiceRoller roller;
        CrtRandom::srand(77);
        // The request in the list is constant and says nothing of 200 rolls, so the count is set
        // on a copy.
        RollRequest press = request;
        press.rollCount = 200;
        std::vector<int32_t> totals;
        roller.RollTotalsReference(press, totals);
        for (const int32_t total : totals) {
            // Goes back from the wrapped 32-bit total to the 64-bit one that the distribution
            // knows.
            const int64_t full = distribution.fullTotal(total);
            // The casts keep the low 32 bits and read them as signed, just as the roll does, so
            // the full total has to lead back to the rolled one.
            EXPECT_EQ(int32_t(uint32_t(uint64_t(full))), total);
            // Matching bits are not enough, since totals 2^32 apart share them; the full total
            // must also be one that the press can give.
            EXPECT_GT(distribution.probability(full), 0.0) << total;
        }
    }
}

} // namespace
