// SPDX-License-Identifier: MIT

#include "RowName.h"
#include "RunningStatistics.h"
#include "TotalStatistics.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks statistics gathered from a stream of totals against those of the same list held in
// memory. RunningStatistics is built with the lowest and highest possible total, gets the whole
// stream through add and, if needsSecondPass says so, the same stream once more through addAgain
// before its figures are read. Narrow spans have a bucket for every total and finish in one pass;
// wide spans share buckets and need the second pass for the median and the most frequent total.
// Random lists cover the general case, and small hand-made ones the ties, the middles and the
// empty stream.
struct ListRow
{
    const char* name;
    int64_t lowestPossible;
    int64_t highestPossible;
    size_t count;
};

std::vector<int32_t> randomTotals(const ListRow& row, uint32_t seed)
{
    std::mt19937_64 random(seed);
    // Both ends are included. The draw is in 64 bits because a span such as -1000000000 to
    // 2147483647 is wider than int32_t can express; the total itself still fits.
    std::uniform_int_distribution<int64_t> total(row.lowestPossible, row.highestPossible);
    std::vector<int32_t> totals;
    for (size_t i = 0; i < row.count; ++i) {
        totals.push_back(int32_t(total(random)));
    }
    return totals;
}

// The stream is fed in uneven pieces, as the roller feeds it a step at a time.
RunningStatistics::Figures streamed(const ListRow& row, const std::vector<int32_t>& totals)
{
    RunningStatistics statistics(row.lowestPossible, row.highestPossible);
    // One loop serves both passes, so the second pass sees the same pieces in the same order as
    // the first.
    const auto feed = [&](auto&& add) {
        for (size_t start = 0; start < totals.size(); start += 777) {
            // The last piece is usually shorter: 1001 totals are fed as 777 and 224.
            const size_t end = std::min(totals.size(), start + 777);
            add(std::vector<int32_t>(totals.begin() + long(start), totals.begin() + long(end)));
        }
    };
    feed([&](const std::vector<int32_t>& piece) { statistics.add(piece); });
    // This question makes sense only after the whole first pass, when the counts of the buckets
    // are complete.
    if (statistics.needsSecondPass()) {
        feed([&](const std::vector<int32_t>& piece) { statistics.addAgain(piece); });
    }
    return statistics.figures();
}

class RunningStatisticsTest : public testing::TestWithParam<ListRow>
{};

// The figures of a list held in memory are the definition; the stream must agree with them.
TEST_P(RunningStatisticsTest, AgreesWithTheFiguresOfTheWholeList)
{
    const ListRow& row = GetParam();
    for (const uint32_t seed : {1u, 2u, 3u}) {
        const std::vector<int32_t> totals = randomTotals(row, seed);
        const TotalStatistics expected = TotalStatistics::of(totals);
        const RunningStatistics::Figures figures = streamed(row, totals);
        EXPECT_EQ(figures.count, expected.count);
        EXPECT_EQ(figures.sum, expected.sum);
        EXPECT_EQ(figures.lowest, expected.lowest);
        EXPECT_EQ(figures.highest, expected.highest);
        EXPECT_DOUBLE_EQ(figures.mean, expected.mean);
        EXPECT_EQ(figures.median, expected.median);
        // The tolerance grows with the deviation, and the added 1 keeps it above zero for a list
        // of one total, whose deviation is 0.
        EXPECT_NEAR(figures.standardDeviation, expected.standardDeviation,
                    1e-9 * (1.0 + expected.standardDeviation));
        // The stream may give a most frequent total that it does not vouch for, and then the two
        // need not agree.
        if (figures.mostFrequentExact) {
            EXPECT_EQ(figures.mostFrequent, expected.mostFrequent);
        }
    }
}

// Wide spans count only the most crowded buckets total by total: a clear favourite is found
// and called exact, a tie across buckets is not called exact.
TEST(RunningStatisticsMostFrequentTest, FoundInTheCrowdedBucketsOfAWideSpan)
{
    RunningStatistics clear(0, 2000000000);
    // 1500000000 comes three times, 9 twice and 7 once, so there is one clear winner.
    const std::vector<int32_t> totals = {7, 1500000000, 1500000000, 1500000000, 9, 9};
    clear.add(totals);
    ASSERT_TRUE(clear.needsSecondPass());
    clear.addAgain(totals);
    EXPECT_EQ(clear.figures().mostFrequent, 1500000000);
    EXPECT_TRUE(clear.figures().mostFrequentExact);

    std::vector<int32_t> spread;
    spread.reserve(10);
    // Ten totals, 100000000 apart and seen once each: any of them could be the most frequent, and
    // no bucket stands out.
    for (int32_t bucket = 0; bucket < 10; ++bucket) {
        spread.push_back(bucket * 100000000);
    }
    RunningStatistics tied(0, 2000000000);
    tied.add(spread);
    tied.addAgain(spread);
    EXPECT_FALSE(tied.figures().mostFrequentExact);
}

TEST(RunningStatisticsMostFrequentTest, LowestOfATieWithABucketPerTotal)
{
    RunningStatistics statistics(3, 18);
    // 5 and 12 both come twice. The lower one wins, although 12 arrives first.
    statistics.add({12, 5, 12, 5, 17});
    ASSERT_FALSE(statistics.needsSecondPass());
    EXPECT_EQ(statistics.figures().mostFrequent, 5);
    EXPECT_TRUE(statistics.figures().mostFrequentExact);
}

// The rows vary the width of the span and whether the count is odd or even, since an even count
// takes its median from two middle totals. Spans run from the 16 totals of 3 to 18, through
// exactly 2^20, to more than three thousand million.
INSTANTIATE_TEST_SUITE_P(
    Lists, RunningStatisticsTest,
    testing::Values(ListRow{"OneTotal", 3, 18, 1}, ListRow{"TwoTotals", 3, 18, 2},
                    ListRow{"OddCountOfDice", 3, 18, 1001},
                    ListRow{"EvenCountOfDice", 3, 18, 10000},
                    ListRow{"NegativeTotals", -1000000000, -999999000, 5000},
                    ListRow{"BucketPerTotalAtMost", 0, (int64_t(1) << 20) - 1, 4000},
                    ListRow{"WideEven", -1000000000, 2147483647, 10000},
                    ListRow{"WideOdd", 0, 100000000, 9999},
                    ListRow{"WideFewDistinct", 0, 2000000000, 3}),
    RowName<ListRow>());

TEST(RunningStatisticsMedianTest, MiddlesInDifferentBucketsOfAWideSpan)
{
    RunningStatistics statistics(0, 2000000000);
    const std::vector<int32_t> totals = {5, 2000000000, 1999999999, 6};
    statistics.add(totals);
    ASSERT_TRUE(statistics.needsSecondPass());
    statistics.addAgain(totals);
    // In order the totals are 5, 6, 1999999999 and 2000000000. The middles lie far apart, so one
    // bucket alone cannot give the median, which is 1000000002.5.
    EXPECT_EQ(statistics.figures().median, (6.0 + 1999999999.0) / 2.0);
}

TEST(RunningStatisticsMedianTest, ExactInOnePassWhenEveryTotalHasABucket)
{
    RunningStatistics statistics(3, 18);
    statistics.add({18, 3, 3});
    EXPECT_FALSE(statistics.needsSecondPass());
    EXPECT_EQ(statistics.figures().median, 3.0);
}

// With a count of zero there is nothing to divide by; the figures must be plain zeros and not NaN.
TEST(RunningStatisticsTest, NoTotalsGiveZeros)
{
    RunningStatistics statistics(-5, 5);
    statistics.add({});
    const RunningStatistics::Figures figures = statistics.figures();
    EXPECT_EQ(figures.count, 0u);
    EXPECT_EQ(figures.median, 0.0);
    EXPECT_EQ(figures.standardDeviation, 0.0);
}

// Squares of 32-bit offsets over many totals overflow 64 bits; the spread must stay exact.
TEST(RunningStatisticsTest, SpreadOfManyExtremeTotals)
{
    RunningStatistics statistics(-1000000000, 2147483647);
    // The two extremes are 3147483647 apart. That squared is about 9.9e18, so two such squares
    // already exceed an unsigned 64-bit sum, and this stream has forty million totals.
    const std::vector<int32_t> piece(1000000, 2147483647);
    std::vector<int32_t> lows(1000000, -1000000000);
    for (int i = 0; i < 20; ++i) {
        statistics.add(piece);
        statistics.add(lows);
    }
    // The second pass repeats the first in full, with the same pieces and the same number of
    // rounds.
    for (int i = 0; i < 20; ++i) {
        statistics.addAgain(piece);
        statistics.addAgain(lows);
    }
    const RunningStatistics::Figures figures = statistics.figures();
    EXPECT_EQ(figures.count, 40000000u);
    // Half the totals sit at each extreme, so every one is half the distance from the mean. The
    // count is even, so the median is the average of one low and one high total and equals the
    // mean.
    EXPECT_DOUBLE_EQ(figures.standardDeviation, (2147483647.0 + 1000000000.0) / 2.0);
    EXPECT_DOUBLE_EQ(figures.mean, (2147483647.0 - 1000000000.0) / 2.0);
    EXPECT_DOUBLE_EQ(figures.median, (2147483647.0 - 1000000000.0) / 2.0);
}

} // namespace
