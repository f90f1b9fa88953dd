// SPDX-License-Identifier: MIT

#pragma once

#include "TotalCounts.h"
#include "TotalDistribution.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A press's counted totals as the full sums they stand for (TotalDistribution::fullTotal), in
// ascending order. Where the fair dice's sums and every counted total lie within 32 bits, the
// counts are read as they are, in their own order; only sums that wrap around are copied and
// sorted afresh, so that a press of many distinct totals allocates nothing here.
class CountedSums
{
public:
    CountedSums(const TotalCounts& counts, const TotalDistribution& fair);

    bool isEmpty() const { return m_counts.isEmpty(); }
    // The lowest and highest sum; not for an empty press.
    int64_t lowest() const;
    int64_t highest() const;

    // use(sum, count) for each distinct sum, lowest first.
    template <typename Use>
    void forEach(Use&& use) const
    {
        if (m_readAsCounted) {
            for (const TotalCounts::Entry& entry : m_counts.entries()) {
                use(int64_t(entry.total), entry.count);
            }
            return;
        }
        for (const auto& [sum, count] : m_sorted) {
            use(sum, count);
        }
    }

private:
    const TotalCounts& m_counts;
    bool m_readAsCounted = true;
    std::vector<std::pair<int64_t, std::size_t>> m_sorted;
};
