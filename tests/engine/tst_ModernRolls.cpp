// SPDX-License-Identifier: MIT

#include "Expression.h"
#include "ExpressionRoller.h"
#include "GoodnessOfFit.h"
#include "ModernRandom.h"
#include "RollRecord.h"
#include "RowName.h"
#include "TotalDistribution.h"
#include "TotalStatistics.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <pcg_random.hpp>
#include <string>
#include <vector>

namespace {

Expression parsed(const std::string& text)
{
    return std::get<Expression>(Expression::parse(text));
}

constexpr uint32_t Rolls = 10000;
// The spread of 10000 fair totals strays from the true one by about 0.7 % (one standard error),
// so fair dice stay within four of them; the classic generator's longest presses are off by 10 %
// to 35 %, and its others repeat totals so often that the chi-square test rejects them.
constexpr double SpreadTolerance = 0.03;

struct Verdict
{
    bool fits;
    double spreadRatio;
};

Verdict judge(TotalSource& source, const Expression& expression)
{
    std::vector<int32_t> totals;
    source.next(Rolls, totals);
    const Expression::PlainSum sum = *expression.plainSum();
    const TotalDistribution fair =
        TotalDistribution::ofDice(sum.dice.sides, int(sum.dice.count), int32_t(sum.bonus));
    const FitVerdict fit = chiSquareFit(totals, fair);
    const double spread = TotalStatistics::of(totals).standardDeviation;
    return {fit.kind == FitVerdict::Kind::Consistent, spread / fair.standardDeviation()};
}

bool fair(const Verdict& verdict)
{
    return verdict.fits && std::abs(verdict.spreadRatio - 1.0) < SpreadTolerance;
}

struct PressRow
{
    const char* name;
    const char* expression;
    bool classicIsFair;
};

class ModernRollsFairnessTest : public testing::TestWithParam<PressRow>
{};

// Totals of thousands of dice outrun the classic generator's cycle, so they repeat and spread
// wrongly; the modern generator's must look like fair dice.
TEST_P(ModernRollsFairnessTest, PassesTheChecksTheClassicDiceFailOnLongPresses)
{
    const PressRow& row = GetParam();
    const Expression expression = parsed(row.expression);
    for (const uint64_t seed : {1u, 20261218u}) {
        ExpressionRoller modern = ExpressionRoller::modern(expression, seed);
        const Verdict modernVerdict = judge(modern, expression);
        EXPECT_TRUE(fair(modernVerdict))
            << "seed " << seed << ": spread ratio " << modernVerdict.spreadRatio;

        ExpressionRoller classic = ExpressionRoller::classic(expression, uint32_t(seed));
        const Verdict classicVerdict = judge(classic, expression);
        EXPECT_EQ(fair(classicVerdict), row.classicIsFair)
            << "seed " << seed << ": spread ratio " << classicVerdict.spreadRatio;
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, ModernRollsFairnessTest,
                         testing::Values(PressRow{"ThreeSixSided", "3d6", true},
                                         PressRow{"TwoTwentySided", "2d20", true},
                                         PressRow{"ThousandSixSided", "1000d6", false},
                                         PressRow{"ThousandPercentile", "1000d100", false},
                                         PressRow{"ThreeThousandTwentySided", "3000d20", false},
                                         PressRow{"TenThousandTwoSided", "10000d2", false}),
                         RowName<PressRow>());

struct PlainSumRow
{
    const char* name;
    const char* expression;
};

class PlainSumTest : public testing::TestWithParam<PlainSumRow>
{};

// Totals without records are summed on a path of their own; rolls with records go through the
// evaluator. Both must draw the same numbers, for every seed, and leave the generator at the same
// place, so that what follows a batch is the same too.
TEST_P(PlainSumTest, DrawsWhatTheEvaluatorDraws)
{
    const Expression expression = parsed(GetParam().expression);
    constexpr uint32_t Seeds = 40;
    constexpr uint32_t Batch = 150; // crosses the modern generator's blocks of numbers
    for (const bool classic : {false, true}) {
        for (uint32_t seed = 1; seed <= Seeds; ++seed) {
            const auto roller = [&] {
                return classic ? ExpressionRoller::classic(expression, seed * 2654435761u)
                               : ExpressionRoller::modern(expression, uint64_t(seed) << 40 | seed);
            };
            ExpressionRoller summed = roller();
            ExpressionRoller evaluated = roller();
            for (int batch = 0; batch < 2; ++batch) {
                std::vector<int32_t> totals;
                summed.next(Batch, totals);
                std::vector<int32_t> evaluatedTotals;
                std::vector<RollRecord> records;
                evaluated.next(Batch, evaluatedTotals, records);
                ASSERT_EQ(totals, evaluatedTotals)
                    << (classic ? "classic" : "modern") << " seed " << seed << " batch " << batch;
                // A single roll in between must continue where the batch left off.
                ASSERT_EQ(summed.roll().total, evaluated.roll().total)
                    << (classic ? "classic" : "modern") << " seed " << seed;
            }
            EXPECT_EQ(summed.classicState(), evaluated.classicState());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, PlainSumTest,
    testing::Values(PlainSumRow{"Dice", "3d6"}, PlainSumRow{"DicePlusBonus", "3d6+2"},
                    PlainSumRow{"DiceMinusBonus", "2d20-5"}, PlainSumRow{"BonusFirst", "3-1d6"},
                    PlainSumRow{"Percentile", "2d%+1"}, PlainSumRow{"Range", "5..9-2"},
                    PlainSumRow{"ReversedRange", "10..3+7"}, PlainSumRow{"OneSided", "4d1+1d6"},
                    PlainSumRow{"Fudge", "4dF+2"}, PlainSumRow{"FudgeOneIsNotPlain", "4dF.1+1"},
                    PlainSumRow{"SeveralTerms", "1d20-1d4+2d6-3+1"},
                    PlainSumRow{"Negated", "-2d8+1d4"}, PlainSumRow{"NegatedSum", "-(2d8)-(1d4-2)"},
                    PlainSumRow{"WideRange", "99999990..100000000-100000000"},
                    PlainSumRow{"WideDice", "3d100000000-1d99999999"},
                    PlainSumRow{"NearTheLimit", "21d100000000-21d100000000"},
                    PlainSumRow{"ModifierAmongPlainTerms", "3d6+1d6!+2"},
                    PlainSumRow{"Product", "2*3d6"}, PlainSumRow{"Fraction", "3d6/2+1d4"}),
    RowName<PlainSumRow>());

TEST(ModernRollsTest, OneSeedGivesOneSequence)
{
    const Expression expression = parsed("4d6dl1+1");
    ExpressionRoller first = ExpressionRoller::modern(expression, 77);
    ExpressionRoller again = ExpressionRoller::modern(expression, 77);
    ExpressionRoller other = ExpressionRoller::modern(expression, 78);
    std::vector<int32_t> a;
    std::vector<int32_t> b;
    std::vector<int32_t> c;
    first.next(200, a);
    again.next(200, b);
    other.next(200, c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (const int32_t total : a) {
        EXPECT_GE(total, 4);
        EXPECT_LE(total, 19);
    }
}

TEST(ModernRollsTest, RangesKeepTheirMeaning)
{
    std::vector<int32_t> totals;
    ExpressionRoller reversed = ExpressionRoller::modern(parsed("10..3+7"), 1);
    reversed.next(20, totals);
    EXPECT_EQ(totals, std::vector<int32_t>(20, 7));

    ExpressionRoller wide = ExpressionRoller::modern(parsed("99999990..100000000-100000000"), 1);
    wide.next(2000, totals);
    std::vector<int> seen(11, 0);
    for (const int32_t total : totals) {
        ASSERT_GE(total, -10);
        ASSERT_LE(total, 0);
        const int32_t index = total + 10;
        ++seen[size_t(index)];
    }
    for (const int count : seen) {
        EXPECT_GT(count, 100); // about 182 each
    }
}

TEST(ModernRandomTest, GivesPcgsNumbersInTurn)
{
    // Numbers are drawn ahead in blocks; each must still be the one pcg32 gives next.
    for (const uint64_t seed : {0ull, 1ull, 20261218ull, ~0ull}) {
        ModernRandom random(seed);
        pcg32 reference(seed);
        for (int draw = 0; draw < 1000; ++draw) {
            ASSERT_EQ(random.between(0, UINT32_MAX), reference())
                << "seed " << seed << " draw " << draw;
        }
    }
}

struct FillRow
{
    const char* name;
    uint32_t lo;
    uint32_t hi;
    std::size_t run; // numbers asked for at once
};

class FillBetweenTest : public testing::TestWithParam<FillRow>
{};

// Many numbers at once go through vector lanes, straight from the generator or through its
// block, and are redone one by one around a product that is drawn again; whatever the path,
// they must be pcg32's numbers as between() maps them, in the same order.
TEST_P(FillBetweenTest, GivesWhatBetweenGivesInTurn)
{
    const FillRow& row = GetParam();
    constexpr std::size_t Numbers = 2000000;
    const uint64_t seed = 20270104;
    pcg32 reference(seed);
    const uint32_t values = row.hi - row.lo + 1;
    const auto expected = [&] {
        if (values == 0) {
            return reference();
        }
        const uint32_t surplus = (0 - values) % values;
        uint64_t product = uint64_t(reference()) * values;
        while (uint32_t(product) < surplus) {
            product = uint64_t(reference()) * values;
        }
        return row.lo + uint32_t(product >> 32);
    };
    ModernRandom random(seed);
    std::vector<uint32_t> numbers(row.run);
    for (std::size_t done = 0; done < Numbers; done += row.run + 1) {
        random.fillBetween(row.lo, row.hi, numbers.data(), row.run);
        for (std::size_t at = 0; at < row.run; ++at) {
            ASSERT_EQ(numbers[at], expected()) << "number " << done + at;
        }
        // One alone in between shifts the next run against the generator's lanes.
        ASSERT_EQ(random.between(row.lo, row.hi), expected()) << "number " << done + row.run;
    }
}

// 60000 values leave 47296 products of 2^32 to draw again: about twenty in two million.
INSTANTIATE_TEST_SUITE_P(Ranges, FillBetweenTest,
                         testing::Values(FillRow{"SixSides", 1, 6, 3072},
                                         FillRow{"SixSidesInShortRuns", 1, 6, 13},
                                         FillRow{"SomeDrawnAgain", 1, 60000, 3072},
                                         FillRow{"SomeDrawnAgainInShortRuns", 1, 60000, 100},
                                         FillRow{"LargestDrawnDirectly", 5, 65540, 1024},
                                         FillRow{"ManyDrawnAgain", 7, 3000000006u, 3072},
                                         FillRow{"Every32BitNumber", 0, UINT32_MAX, 500}),
                         RowName<FillRow>());

TEST(ModernRandomTest, DrawsEveryNumberOfARangeEquallyOften)
{
    // Three values do not divide 2^32, so a plain remainder would favour some of them.
    ModernRandom random(5);
    constexpr int Draws = 300000;
    std::vector<int32_t> totals;
    for (int draw = 0; draw < Draws; ++draw) {
        const uint32_t value = random.between(4000000000u, 4000000002u);
        ASSERT_GE(value, 4000000000u);
        ASSERT_LE(value, 4000000002u);
        totals.push_back(int32_t(value - 4000000000u));
    }
    const FitVerdict fit = chiSquareFit(totals, TotalDistribution::ofRange(1, 3, -1));
    EXPECT_EQ(fit.kind, FitVerdict::Kind::Consistent) << "p " << fit.pValue;
}

TEST(ModernRandomTest, CoversTheWholeRangeOf32Bits)
{
    ModernRandom random(9);
    bool high = false;
    bool low = false;
    for (int draw = 0; draw < 1000; ++draw) {
        const uint32_t value = random.between(0, UINT32_MAX);
        high = high || value > 0xF0000000u;
        low = low || value < 0x10000000u;
    }
    EXPECT_TRUE(high && low);
    EXPECT_EQ(random.between(12, 12), 12u);
}

} // namespace
