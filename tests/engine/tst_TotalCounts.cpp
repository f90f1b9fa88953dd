// SPDX-License-Identifier: MIT

#include "RowName.h"
#include "TotalCounts.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Counts how often each distinct total occurs in a list and compares the entries, in ascending
// order, with those written in the row. The same rows also check the overall count and whether any
// total repeats.
struct CountsRow
{
    const char* name;
    std::vector<int32_t> totals;
    std::vector<std::pair<int32_t, std::size_t>> counted;
};

class TotalCountsTest : public testing::TestWithParam<CountsRow>
{};

TEST_P(TotalCountsTest, CountsEachDistinctTotalInAscendingOrder)
{
    const CountsRow& row = GetParam();
    const TotalCounts counts = TotalCounts::of(row.totals);
    // The entries are copied into pairs, which compare with == and print readably when a row
    // fails.
    std::vector<std::pair<int32_t, std::size_t>> counted;
    for (const TotalCounts::Entry& entry : counts.entries()) {
        counted.emplace_back(entry.total, entry.count);
    }
    EXPECT_EQ(counted, row.counted);
    EXPECT_EQ(counts.totalCount(), row.totals.size());
    // A repeat exists exactly when there are fewer distinct totals than totals; for the empty list
    // 0 < 0 gives false.
    EXPECT_EQ(counts.anyRepeats(), row.counted.size() < row.totals.size());
}

// The distance between these two is 2^32 - 1, too much for int32_t, which makes them the hardest
// span to measure.
constexpr int32_t Lowest32 = INT32_MIN;
constexpr int32_t Highest32 = INT32_MAX;

// Narrow spans are counted in a table, wide ones sorted: rows of both, with repeats.
INSTANTIATE_TEST_SUITE_P(
    Lists, TotalCountsTest,
    testing::Values(
        CountsRow{"Empty", {}, {}},
        CountsRow{"NarrowSpanWithRepeats", {5, 3, 5, 4, 3, 5}, {{3, 2}, {4, 1}, {5, 3}}},
        CountsRow{"NarrowSpanBelowZero", {-2, -4, -2}, {{-4, 1}, {-2, 2}}},
        CountsRow{
            "WideSpanWithRepeats", {1000000, -5, 1000000, 7, -5}, {{-5, 2}, {7, 1}, {1000000, 2}}},
        CountsRow{"WholeThirtyTwoBitSpan",
                  {Highest32, Lowest32, 0, Lowest32},
                  {{Lowest32, 2}, {0, 1}, {Highest32, 1}}},
        CountsRow{"AllDifferent", {300, 100, 200}, {{100, 1}, {200, 1}, {300, 1}}}),
    RowName<CountsRow>());

} // namespace
