// SPDX-License-Identifier: MIT

#include "TotalStatistics.h"

#include <cmath>

namespace {

// The total at a position of the list in ascending order.
int32_t totalAt(const std::vector<TotalCounts::Entry>& entries, std::size_t position)
{
    std::size_t passed = 0;
    for (const TotalCounts::Entry& entry : entries) {
        passed += entry.count;
        if (position < passed) {
            return entry.total;
        }
    }
    return entries.back().total;
}

} // namespace

TotalStatistics TotalStatistics::of(const TotalCounts& counts)
{
    TotalStatistics figures;
    if (counts.isEmpty()) {
        return figures;
    }
    const std::vector<TotalCounts::Entry>& entries = counts.entries();
    figures.count = counts.totalCount();
    figures.lowest = entries.front().total;
    figures.highest = entries.back().total;
    std::size_t longestRun = 0;
    for (const TotalCounts::Entry& entry : entries) {
        figures.sum += int64_t(entry.total) * int64_t(entry.count);
        // Ascending order makes the first of equally frequent totals the lowest.
        if (entry.count > longestRun) {
            longestRun = entry.count;
            figures.mostFrequent = entry.total;
        }
    }
    figures.mean = double(figures.sum) / double(figures.count);

    const std::size_t middle = figures.count / 2;
    figures.median =
        figures.count % 2 != 0
            ? double(totalAt(entries, middle))
            : (double(totalAt(entries, middle - 1)) + double(totalAt(entries, middle))) / 2.0;

    // Deviations from the mean, so that large totals do not cancel in a difference of squares.
    double squares = 0.0;
    for (const TotalCounts::Entry& entry : entries) {
        const double deviation = double(entry.total) - figures.mean;
        squares += deviation * deviation * double(entry.count);
    }
    figures.standardDeviation = std::sqrt(squares / double(figures.count));
    return figures;
}

TotalStatistics TotalStatistics::of(const std::vector<int32_t>& totals)
{
    return of(TotalCounts::of(totals));
}
