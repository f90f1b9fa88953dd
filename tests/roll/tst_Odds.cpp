// SPDX-License-Identifier: MIT

#include "Expression.h"
#include "Odds.h"
#include "RowName.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace {

ExactDistribution distributionOf(const std::string& text)
{
    const auto expression = Expression::parse(text);
    EXPECT_TRUE(std::holds_alternative<Expression>(expression)) << text;
    const auto exact = ExactDistribution::of(std::get<Expression>(expression));
    EXPECT_TRUE(std::holds_alternative<ExactDistribution>(exact)) << text;
    return std::get<ExactDistribution>(exact);
}

struct TableRow
{
    const char* name;
    const char* expression;
    OddsKind kind;
    std::vector<double> expected; // from the lowest total up
};

class OddsTableTest : public testing::TestWithParam<TableRow>
{};

TEST_P(OddsTableTest, EachTotalHasTheChanceOfItsSide)
{
    const TableRow& row = GetParam();
    const ExactDistribution distribution = distributionOf(row.expression);
    const auto table = Odds::table(row.kind, distribution);
    ASSERT_EQ(table.size(), row.expected.size());
    for (std::size_t at = 0; at < table.size(); ++at) {
        EXPECT_EQ(table[at].total, distribution.outcomes()[at].total);
        EXPECT_DOUBLE_EQ(table[at].probability, row.expected[at]) << at;
        // The table and the one chance of a target agree.
        EXPECT_DOUBLE_EQ(Odds::at(row.kind, distribution, table[at].total), table[at].probability)
            << at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, OddsTableTest,
    testing::Values(TableRow{"AtLeast", "2d2+1", OddsKind::AtLeast, {1.0, 0.75, 0.25}},
                    TableRow{"AtMost", "2d2+1", OddsKind::AtMost, {0.25, 0.75, 1.0}},
                    TableRow{"Exactly", "2d2+1", OddsKind::Exactly, {0.25, 0.5, 0.25}},
                    TableRow{
                        "AtLeastOfHalves", "1d4/2", OddsKind::AtLeast, {1.0, 0.75, 0.5, 0.25}}),
    RowName<TableRow>());

// Summed from the near end, the last total of 10d10 (10^-10) would be lost in rounding beside
// the rest; from the far end it stays exact.
TEST(OddsTest, ATinyTailSurvivesBesideLargeChances)
{
    const ExactDistribution distribution = distributionOf("10d10");
    const auto atLeast = Odds::table(OddsKind::AtLeast, distribution);
    ASSERT_FALSE(atLeast.empty());
    EXPECT_NEAR(atLeast.back().probability, 1e-10, 1e-22);
    EXPECT_NEAR(atLeast[atLeast.size() - 2].probability, 1.1e-9, 1e-21);
}

// The chances of 2d6, k/36 each, add up to a little more than 1 in doubles.
TEST(OddsTest, RoundingNeverGivesMoreThanCertainty)
{
    const ExactDistribution distribution = distributionOf("2d6");
    EXPECT_LE(Odds::table(OddsKind::AtLeast, distribution).front().probability, 1.0);
    EXPECT_LE(Odds::table(OddsKind::AtMost, distribution).back().probability, 1.0);
}

TEST(OddsTest, ATargetBetweenTotalsCountsTheTotalsOnItsSide)
{
    const ExactDistribution distribution = distributionOf("2d2");
    EXPECT_DOUBLE_EQ(Odds::at(OddsKind::AtLeast, distribution, Value::fraction(5, 2)), 0.75);
    EXPECT_DOUBLE_EQ(Odds::at(OddsKind::AtMost, distribution, Value::fraction(5, 2)), 0.25);
    EXPECT_DOUBLE_EQ(Odds::at(OddsKind::Exactly, distribution, Value::fraction(5, 2)), 0.0);
}

} // namespace
