// SPDX-License-Identifier: MIT

#include "Odds.h"
#include "RowName.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// 2d2+1: 3 a quarter of the time, 4 half, 5 a quarter.
const std::vector<Chance> TwoDice = {
    {Value::integer(3), 0.25}, {Value::integer(4), 0.5}, {Value::integer(5), 0.25}};

struct AtRow
{
    const char* name;
    OddsKind kind;
    Value target;
    double expected;
};

class OddsAtTest : public testing::TestWithParam<AtRow>
{};

TEST_P(OddsAtTest, SumsTheTotalsOnTheTargetsSide)
{
    const AtRow& row = GetParam();
    EXPECT_DOUBLE_EQ(Odds::at(row.kind, TwoDice, row.target), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, OddsAtTest,
    testing::Values(AtRow{"AtLeastARolledTotal", OddsKind::AtLeast, Value::integer(4), 0.75},
                    AtRow{"AtLeastBetweenTotals", OddsKind::AtLeast, Value::fraction(7, 2), 0.75},
                    AtRow{"AtLeastBelowEvery", OddsKind::AtLeast, Value::integer(-10), 1.0},
                    AtRow{"AtLeastAboveEvery", OddsKind::AtLeast, Value::integer(6), 0.0},
                    AtRow{"AtMostARolledTotal", OddsKind::AtMost, Value::integer(4), 0.75},
                    AtRow{"AtMostBetweenTotals", OddsKind::AtMost, Value::fraction(9, 2), 0.75},
                    AtRow{"AtMostBelowEvery", OddsKind::AtMost, Value::integer(2), 0.0},
                    AtRow{"ExactlyARolledTotal", OddsKind::Exactly, Value::integer(5), 0.25},
                    AtRow{"ExactlyBetweenTotals", OddsKind::Exactly, Value::fraction(7, 2), 0.0}),
    RowName<AtRow>());

TEST(OddsTest, TablesAddUpFromTheFarEnd)
{
    const std::vector<Chance> atLeast = Odds::table(OddsKind::AtLeast, TwoDice);
    const std::vector<Chance> atMost = Odds::table(OddsKind::AtMost, TwoDice);
    ASSERT_EQ(atLeast.size(), 3u);
    ASSERT_EQ(atMost.size(), 3u);
    const double expectedAtLeast[] = {1.0, 0.75, 0.25};
    const double expectedAtMost[] = {0.25, 0.75, 1.0};
    for (std::size_t at = 0; at < 3; ++at) {
        EXPECT_EQ(atLeast[at].total, TwoDice[at].total);
        EXPECT_DOUBLE_EQ(atLeast[at].probability, expectedAtLeast[at]);
        EXPECT_DOUBLE_EQ(atMost[at].probability, expectedAtMost[at]);
    }
}

// Summed from the near end, a tail of 1e-20 beside chances near 1 would be lost entirely.
TEST(OddsTest, ATinyTailSurvivesBesideLargeChances)
{
    const std::vector<Chance> skewed = {
        {Value::integer(0), 1.0 - 2e-20}, {Value::integer(1), 1e-20}, {Value::integer(2), 1e-20}};
    EXPECT_DOUBLE_EQ(Odds::at(OddsKind::AtLeast, skewed, Value::integer(1)), 2e-20);
    EXPECT_DOUBLE_EQ(Odds::table(OddsKind::AtLeast, skewed)[1].probability, 2e-20);
}

// The chances of 2d6, k/36 each, add up to a little more than 1 in doubles.
TEST(OddsTest, RoundingNeverGivesMoreThanCertainty)
{
    const int ways[] = {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1};
    std::vector<Chance> twoDice;
    for (int total = 2; total <= 12; ++total) {
        twoDice.push_back({Value::integer(total), ways[total - 2] / 36.0});
    }
    EXPECT_LE(Odds::at(OddsKind::AtMost, twoDice, Value::integer(12)), 1.0);
    EXPECT_LE(Odds::at(OddsKind::AtLeast, twoDice, Value::integer(2)), 1.0);
    EXPECT_LE(Odds::table(OddsKind::AtLeast, twoDice).front().probability, 1.0);
    EXPECT_LE(Odds::table(OddsKind::AtMost, twoDice).back().probability, 1.0);
}

} // namespace
