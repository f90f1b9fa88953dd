// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TotalDistribution;

// The fewest totals a bin of the test is expected to hold.
constexpr double FewestExpectedPerBin = 5.0;

// The bins of the chi-square test for a number of totals from a distribution. Bins are runs of
// adjacent totals: from the lowest total up, a bin closes as soon as it expects at least
// FewestExpectedPerBin totals, and a remainder that expects fewer joins the last bin. They are
// the same for every press of the same dice and number of totals.
class FitBins
{
public:
    struct Bin
    {
        int64_t first = 0;
        int64_t last = 0;
        double expected = 0.0;
    };

    static FitBins of(const TotalDistribution& distribution, std::size_t totalCount);

    const std::vector<Bin>& bins() const { return m_bins; }
    std::size_t totalCount() const { return m_totalCount; }

private:
    std::vector<Bin> m_bins;
    std::size_t m_totalCount = 0;
};
