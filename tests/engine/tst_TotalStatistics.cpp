// SPDX-License-Identifier: MIT

#include "RowName.h"
#include "TotalStatistics.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each row pairs a list of totals with figures worked out beforehand; the parameterised test
// computes the figures once per row and compares them field by field. Count has no column, as it
// comes from the size of the list itself. The deviation is the population one, dividing by the
// count: 9, 2, 4, 4, 5 has squared deviations summing to 26.8, and the root of 26.8 / 5 is about
// 2.315.
struct FiguresRow
{
    const char* name;
    std::vector<int32_t> totals;
    int64_t sum;
    int32_t lowest;
    int32_t highest;
    double mean;
    double median;
    double standardDeviation;
    int32_t mostFrequent;
};

class TotalStatisticsTest : public testing::TestWithParam<FiguresRow>
{};

TEST_P(TotalStatisticsTest, GivesTheFiguresOfTheList)
{
    const FiguresRow& row = GetParam();
    const TotalStatistics figures = TotalStatistics::of(row.totals);
    EXPECT_EQ(figures.count, row.totals.size());
    EXPECT_EQ(figures.sum, row.sum);
    EXPECT_EQ(figures.lowest, row.lowest);
    EXPECT_EQ(figures.highest, row.highest);
    EXPECT_DOUBLE_EQ(figures.mean, row.mean);
    EXPECT_DOUBLE_EQ(figures.median, row.median);
    // The margin is absolute near zero and relative for large deviations: 1e-9 for a deviation of
    // 0, about 2.02 for the 2024666999.5 of the extremes row.
    EXPECT_NEAR(figures.standardDeviation, row.standardDeviation,
                1e-9 * (1 + row.standardDeviation));
    EXPECT_EQ(figures.mostFrequent, row.mostFrequent);
}

constexpr int32_t Lowest32 = INT32_MIN;
constexpr int32_t Highest32 = INT32_MAX;

// In the extremes row the final sum, 2147483646, fits 32 bits, but adding the first two totals
// already gives 4294967294, so a 32-bit accumulator would overflow midway.
INSTANTIATE_TEST_SUITE_P(
    Lists, TotalStatisticsTest,
    testing::Values(
        FiguresRow{"Empty", {}, 0, 0, 0, 0.0, 0.0, 0.0, 0},
        FiguresRow{"One", {7}, 7, 7, 7, 7.0, 7.0, 0.0, 7},
        FiguresRow{"OddCountUnsorted", {9, 2, 4, 4, 5}, 24, 2, 9, 4.8, 4.0, 2.3151673805580453, 4},
        FiguresRow{
            "EvenCountMedianBetween", {1, 2, 3, 10}, 16, 1, 10, 4.0, 2.5, 3.5355339059327378, 1},
        FiguresRow{"TieGoesToTheLowest", {5, 3, 5, 3}, 16, 3, 5, 4.0, 4.0, 1.0, 3},
        FiguresRow{"Negatives", {-3, -1, -2}, -6, -3, -1, -2.0, -2.0, 0.81649658092772603, -3},
        FiguresRow{"ExtremesDoNotOverflowTheSum",
                   {Highest32, Highest32, Lowest32},
                   int64_t(Highest32) * 2 + Lowest32,
                   Lowest32,
                   Highest32,
                   (double(Highest32) * 2 + Lowest32) / 3,
                   double(Highest32),
                   2024666999.5126286,
                   Highest32}),
    RowName<FiguresRow>());

} // namespace
