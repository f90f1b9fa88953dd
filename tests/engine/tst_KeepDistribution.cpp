// SPDX-License-Identifier: MIT

#include "KeepDistribution.h"
#include "RowName.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The kept highest (or lowest) of `dice` dice of `sides` sides, sums from `kept` up.
std::vector<double> keepOf(uint32_t sides, uint32_t dice, uint32_t kept, bool highest)
{
    std::vector<KeepDistribution::Face> faces;
    for (uint32_t face = 1; face <= sides; ++face) {
        // Each face weighs the same, as a long double, so the weights add up to one within
        // rounding.
        faces.push_back({face, 1.0L / sides});
    }
    // The last two arguments are how many dice to drop from the low end and from the high end.
    // Keeping the highest 3 of 4 passes 1 and 0, the lowest 2 of 3 passes 0 and 1. Kept must not
    // exceed dice, since the unsigned difference would wrap.
    const IntegerDistribution distribution =
        KeepDistribution::of(faces, dice, highest ? dice - kept : 0, highest ? 0 : dice - kept);
    // These are EXPECT checks because an ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(distribution.lowest(), int64_t(kept));
    EXPECT_EQ(distribution.highest(), int64_t(kept) * sides);
    return std::vector<double>(distribution.probabilities().begin(),
                               distribution.probabilities().end());
}

struct KeepRow
{
    const char* name;
    uint32_t sides;
    uint32_t dice;
    uint32_t kept;
    bool highest;
};

// Every way the dice can fall, counted.
std::vector<double> enumerated(const KeepRow& row)
{
    // Counts are indexed by the sum itself, up to kept * sides, hence the extra entry. Those below
    // kept stay zero and are cut off at the end.
    std::vector<double> counts(size_t(row.kept) * row.sides + 1, 0.0);
    std::vector<uint32_t> faces(row.dice, 1);
    double ways = 0;
    for (;;) {
        std::vector<uint32_t> sorted = faces;
        if (row.highest) {
            std::sort(sorted.begin(), sorted.end(), std::greater<>());
        } else {
            std::sort(sorted.begin(), sorted.end());
        }
        // After the sort the kept dice stand in front, so the first kept entries make the total.
        counts[std::accumulate(sorted.begin(), sorted.begin() + row.kept, 0u)] += 1.0;
        ways += 1.0;
        size_t die = 0;
        // The dice turn like an odometer: with six sides, {6, 6, 2, 1} becomes {1, 1, 3, 1}. When
        // every die shows its last face all go back to 1, die reaches the end and the loop stops,
        // after 1296 ways for four six-sided dice.
        while (die < faces.size() && faces[die] == row.sides) {
            faces[die++] = 1;
        }
        if (die == faces.size()) {
            break;
        }
        ++faces[die];
    }
    // Entry 0 now stands for the total kept, the same layout as keepOf gives.
    std::vector<double> probabilities(counts.begin() + row.kept, counts.end());
    for (double& probability : probabilities) {
        probability /= ways;
    }
    return probabilities;
}

class KeepDistributionTest : public testing::TestWithParam<KeepRow>
{};

TEST_P(KeepDistributionTest, MatchesEveryWayTheDiceFall)
{
    const KeepRow& row = GetParam();
    const std::vector<double> probabilities = keepOf(row.sides, row.dice, row.kept, row.highest);
    const std::vector<double> expected = enumerated(row);
    ASSERT_EQ(probabilities.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(probabilities[i], expected[i], 1e-12) << "total " << i + row.kept;
    }
}

INSTANTIATE_TEST_SUITE_P(SmallPools, KeepDistributionTest,
                         testing::Values(KeepRow{"FourSixSidedDropLowest", 6, 4, 3, true},
                                         KeepRow{"ThreeSixSidedKeepLowestTwo", 6, 3, 2, false},
                                         KeepRow{"FiveFourSidedKeepHighestOne", 4, 5, 1, true},
                                         KeepRow{"SixTwoSidedKeepLowestThree", 2, 6, 3, false},
                                         KeepRow{"ThreeTwelveSidedKeepAll", 12, 3, 3, true},
                                         KeepRow{"FourTenSidedKeepLowestOne", 10, 4, 1, false}),
                         RowName<KeepRow>());

// Advantage: the higher of two twenty-sided dice is k with probability (2k - 1) / 400.
TEST(KeepDistributionTest, AdvantageByHand)
{
    const std::vector<double> advantage = keepOf(20, 2, 1, true);
    ASSERT_EQ(advantage.size(), 20u);
    for (int k = 1; k <= 20; ++k) {
        EXPECT_NEAR(advantage[size_t(k - 1)], (2.0 * k - 1.0) / 400.0, 1e-15);
    }
    // The lower die is k in (21 - k)² - (20 - k)² = 41 - 2k of the 400 pairs: 39 for a 1, a single
    // one for a 20.
    const std::vector<double> disadvantage = keepOf(20, 2, 1, false);
    for (int k = 1; k <= 20; ++k) {
        EXPECT_NEAR(disadvantage[size_t(k - 1)], (41.0 - 2.0 * k) / 400.0, 1e-15);
    }
}

// 4d6 dropping the lowest: 3 only from four ones (1/1296), 18 from three or four sixes
// (21/1296), the mean 15869/1296.
TEST(KeepDistributionTest, FourSixSidedDropLowestByHand)
{
    const std::vector<double> p = keepOf(6, 4, 3, true);
    EXPECT_NEAR(p.front(), 1.0 / 1296.0, 1e-15);
    EXPECT_NEAR(p.back(), 21.0 / 1296.0, 1e-15);
    double mean = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        mean += double(i + 3) * p[i];
    }
    EXPECT_NEAR(mean, 15869.0 / 1296.0, 1e-12);
}

TEST(KeepDistributionTest, LargePoolSumsToOne)
{
    // 100^20 ways are far too many to enumerate, so just the sum and the signs are checked, over
    // the totals 10 to 1000.
    const std::vector<double> p = keepOf(100, 20, 10, true);
    EXPECT_NEAR(std::accumulate(p.begin(), p.end(), 0.0), 1.0, 1e-9);
    for (const double probability : p) {
        ASSERT_GE(probability, 0.0);
    }
}

} // namespace
