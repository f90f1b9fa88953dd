// SPDX-License-Identifier: MIT

#include "CountedSums.h"

#include <algorithm>
#include <limits>

CountedSums::CountedSums(const TotalCounts& counts, const TotalDistribution& fair)
    : m_counts(counts)
{
    const std::vector<TotalCounts::Entry>& entries = counts.entries();
    if (fair.isEmpty() || entries.empty()) {
        return;
    }
    // A total from lowest() to highest() within 32 bits is its own full sum.
    const bool within32Bits = fair.lowest() >= std::numeric_limits<int32_t>::min() &&
                              fair.highest() <= std::numeric_limits<int32_t>::max() &&
                              entries.front().total >= fair.lowest() &&
                              entries.back().total <= fair.highest();
    if (within32Bits) {
        return;
    }
    m_readAsCounted = false;
    m_sorted.reserve(entries.size());
    for (const TotalCounts::Entry& entry : entries) {
        m_sorted.emplace_back(fair.fullTotal(entry.total), entry.count);
    }
    // Sums past 32 bits wrap around, and their totals sort before the smaller sums.
    std::sort(m_sorted.begin(), m_sorted.end());
}

int64_t CountedSums::lowest() const
{
    return m_readAsCounted ? m_counts.entries().front().total : m_sorted.front().first;
}

int64_t CountedSums::highest() const
{
    return m_readAsCounted ? m_counts.entries().back().total : m_sorted.back().first;
}
