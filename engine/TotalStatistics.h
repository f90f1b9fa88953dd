// SPDX-License-Identifier: MIT

#pragma once

#include "TotalCounts.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Figures of one list of totals, computed once per press and read by every view that shows them.
struct TotalStatistics
{
    std::size_t count = 0;
    int64_t sum = 0;
    int32_t lowest = 0;
    int32_t highest = 0;
    double mean = 0.0;
    // The middle total, or the mean of the two middle ones for an even count.
    double median = 0.0;
    // Population standard deviation: the spread of these totals, not an estimate of another's.
    double standardDeviation = 0.0;
    // The total that occurs most often; the lowest of them on a tie.
    int32_t mostFrequent = 0;

    // All zero for an empty list.
    static TotalStatistics of(const TotalCounts& counts);
    static TotalStatistics of(const std::vector<int32_t>& totals);
};
