// SPDX-License-Identifier: MIT

#include "TotalCounts.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// Up to this many possible totals per rolled one, a table of counts is cheaper than a sort.
constexpr uint64_t TabledSpanPerTotal = 4;

// The totals' distances from the lowest in ascending order: a radix sort puts them in order in
// four passes, whatever their span.
std::vector<uint32_t> sortedDistances(const std::vector<int32_t>& totals, int32_t lowest)
{
    std::vector<uint32_t> keys(totals.size());
    std::transform(totals.begin(), totals.end(), keys.begin(),
                   [lowest](int32_t total) { return uint32_t(int64_t(total) - lowest); });
    std::vector<uint32_t> buffer(keys.size());
    constexpr int DigitBits = 8;
    constexpr uint32_t DigitMask = (1U << DigitBits) - 1;
    for (int shift = 0; shift < 32; shift += DigitBits) {
        std::array<std::size_t, DigitMask + 2> starts{};
        for (const uint32_t key : keys) {
            ++starts[((key >> shift) & DigitMask) + 1];
        }
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (const uint32_t key : keys) {
            buffer[starts[(key >> shift) & DigitMask]++] = key;
        }
        keys.swap(buffer);
    }
    return keys;
}

} // namespace

TotalCounts TotalCounts::of(const std::vector<int32_t>& totals)
{
    TotalCounts counted;
    counted.m_totalCount = totals.size();
    if (totals.empty()) {
        return counted;
    }
    const auto [lowest, highest] = std::minmax_element(totals.begin(), totals.end());
    const auto span = uint64_t(int64_t(*highest) - int64_t(*lowest)) + 1;
    if (span <= TabledSpanPerTotal * uint64_t(totals.size())) {
        std::vector<std::size_t> table(span);
        for (const int32_t total : totals) {
            ++table[std::size_t(int64_t(total) - *lowest)];
        }
        for (std::size_t distance = 0; distance < table.size(); ++distance) {
            if (table[distance] != 0) {
                counted.m_entries.push_back(
                    {int32_t(*lowest + int64_t(distance)), table[distance]});
            }
        }
        return counted;
    }
    // A wide span seldom repeats a total.
    counted.m_entries.reserve(totals.size());
    for (const uint32_t distance : sortedDistances(totals, *lowest)) {
        const auto total = int32_t(int64_t(distance) + *lowest);
        if (counted.m_entries.empty() || counted.m_entries.back().total != total) {
            counted.m_entries.push_back({total, 0});
        }
        ++counted.m_entries.back().count;
    }
    return counted;
}
