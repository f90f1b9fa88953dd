// SPDX-License-Identifier: MIT

#include "TotalStatistics.h"

#include <algorithm>
#include <cmath>

TotalStatistics TotalStatistics::of(const std::vector<int32_t>& totals)
{
    TotalStatistics figures;
    if (totals.empty()) {
        return figures;
    }
    std::vector<int32_t> sorted(totals);
    std::sort(sorted.begin(), sorted.end());

    figures.count = sorted.size();
    figures.lowest = sorted.front();
    figures.highest = sorted.back();
    for (const int32_t total : sorted) {
        figures.sum += total;
    }
    figures.mean = double(figures.sum) / double(figures.count);

    const std::size_t middle = figures.count / 2;
    figures.median = figures.count % 2 != 0
                         ? double(sorted[middle])
                         : (double(sorted[middle - 1]) + double(sorted[middle])) / 2.0;

    // Deviations from the mean, so that large totals do not cancel in a difference of squares.
    double squares = 0.0;
    for (const int32_t total : sorted) {
        const double deviation = double(total) - figures.mean;
        squares += deviation * deviation;
    }
    figures.standardDeviation = std::sqrt(squares / double(figures.count));

    std::size_t longestRun = 0;
    for (std::size_t start = 0; start < sorted.size();) {
        std::size_t end = start;
        while (end < sorted.size() && sorted[end] == sorted[start]) {
            ++end;
        }
        if (end - start > longestRun) {
            longestRun = end - start;
            figures.mostFrequent = sorted[start];
        }
        start = end;
    }
    return figures;
}
