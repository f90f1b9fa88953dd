// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The distinct totals of a press in ascending order, each with how often it came up. Every
// figure of a press reads the totals in this form, so that they are put in order once.
class TotalCounts
{
public:
    struct Entry
    {
        int32_t total = 0;
        std::size_t count = 0;
    };

    static TotalCounts of(const std::vector<int32_t>& totals);

    const std::vector<Entry>& entries() const { return m_entries; }
    std::size_t totalCount() const { return m_totalCount; }
    bool isEmpty() const { return m_totalCount == 0; }
    bool anyRepeats() const { return m_entries.size() < m_totalCount; }

private:
    std::vector<Entry> m_entries;
    std::size_t m_totalCount = 0;
};
