// SPDX-License-Identifier: MIT

#include "Histogram.h"

#include "CountedSums.h"
#include "TotalCounts.h"
#include "TotalDistribution.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

int64_t floorDivide(int64_t value, int64_t divisor)
{
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Bins start at a multiple of their width, unless they reach down to the lowest total the dice
// can give: then the first bin starts there, so that no bin holds totals that cannot come up.
int64_t binStart(int64_t first, int64_t width, bool fromLowestPossible)
{
    return fromLowestPossible ? first : floorDivide(first, width) * width;
}

std::size_t binCount(int64_t start, int64_t last, int64_t width)
{
    return std::size_t(floorDivide(last - start, width) + 1);
}

// The smallest of 1, 2, 5, 10, 20, 50, ... whose bins cover first to last in at most MostBins
// bins.
int64_t binWidthFor(int64_t first, int64_t last, bool fromLowestPossible)
{
    for (int64_t decade = 1;; decade *= 10) {
        for (const int64_t step : {1, 2, 5}) {
            const int64_t width = step * decade;
            const int64_t start = binStart(first, width, fromLowestPossible);
            if (binCount(start, last, width) <= std::size_t(Histogram::MostBins)) {
                return width;
            }
        }
    }
}

} // namespace

Histogram Histogram::of(const TotalCounts& counts, const TotalDistribution& fair)
{
    Histogram histogram;
    if (counts.isEmpty()) {
        return histogram;
    }
    // The roll keeps 32 bits of a sum; the distribution knows which sum a total stands for.
    const CountedSums sums(counts, fair);
    int64_t first = sums.lowest();
    int64_t last = sums.highest();
    if (!fair.isEmpty()) {
        const double reach = LikelyReach * fair.standardDeviation();
        const auto likelyFirst = int64_t(std::floor(fair.mean() - reach));
        const auto likelyLast = int64_t(std::ceil(fair.mean() + reach));
        first = std::min(first, std::max(fair.lowest(), likelyFirst));
        last = std::max(last, std::min(fair.highest(), likelyLast));
    }

    const bool fromLowestPossible = !fair.isEmpty() && first == fair.lowest();
    const int64_t width = binWidthFor(first, last, fromLowestPossible);
    const int64_t start = binStart(first, width, fromLowestPossible);
    histogram.m_binWidth = width;
    histogram.m_totalCount = int(counts.totalCount());
    histogram.m_bins.resize(binCount(start, last, width));
    for (std::size_t index = 0; index < histogram.m_bins.size(); ++index) {
        Bin& bin = histogram.m_bins[index];
        bin.first = start + int64_t(index) * width;
        bin.last = bin.first + width - 1;
        if (!fair.isEmpty()) {
            bin.expected =
                double(counts.totalCount()) * fair.probabilityBetween(bin.first, bin.last);
        }
    }
    // The sums come in order: each bin is added up in a register and stored once.
    std::size_t index = 0;
    int inBin = 0;
    sums.forEach([&](int64_t sum, std::size_t count) {
        while (sum > histogram.m_bins[index].last) {
            histogram.m_bins[index++].count = std::exchange(inBin, 0);
        }
        inBin += int(count);
    });
    histogram.m_bins[index].count = inBin;
    return histogram;
}

Histogram Histogram::of(const std::vector<int32_t>& totals, const TotalDistribution& fair)
{
    return of(TotalCounts::of(totals), fair);
}

int Histogram::highestCount() const
{
    int highest = 0;
    for (const Bin& bin : m_bins) {
        highest = std::max(highest, bin.count);
    }
    return highest;
}

double Histogram::highestExpected() const
{
    double highest = 0.0;
    for (const Bin& bin : m_bins) {
        highest = std::max(highest, bin.expected);
    }
    return highest;
}
