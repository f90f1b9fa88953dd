// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

class TotalCounts;
class TotalDistribution;

// The totals of one press counted in bins of equal width, each with the count fair dice would
// give it. The bins cover every total rolled and the likely range of fair dice, so a press
// that strays shows where it strays.
class Histogram
{
public:
    struct Bin
    {
        int64_t first = 0;
        int64_t last = 0;
        int count = 0;
        double expected = 0.0;
    };

    // Up to this many bins; a wider span gets wider bins, always 1, 2 or 5 times a power of ten.
    static constexpr int MostBins = 40;
    // How far beyond the mean, in standard deviations of fair dice, the bins reach at least.
    static constexpr double LikelyReach = 3.5;

    // No bins when there are no totals.
    static Histogram of(const TotalCounts& counts, const TotalDistribution& fair);
    static Histogram of(const std::vector<int32_t>& totals, const TotalDistribution& fair);

    const std::vector<Bin>& bins() const { return m_bins; }
    int64_t binWidth() const { return m_binWidth; }
    int totalCount() const { return m_totalCount; }
    int highestCount() const;
    double highestExpected() const;

private:
    std::vector<Bin> m_bins;
    int64_t m_binWidth = 1;
    int m_totalCount = 0;
};
