// SPDX-License-Identifier: MIT

#include "FitBins.h"

#include "TotalDistribution.h"

#include <algorithm>

namespace {

// A bin that expects 5 up to round-off expects 5.
constexpr double EnoughExpected = FewestExpectedPerBin * (1.0 - 1e-9);

} // namespace

// Each bin is the shortest run from its first total that expects enough.
FitBins FitBins::of(const TotalDistribution& distribution, std::size_t totalCount)
{
    FitBins made;
    made.m_totalCount = totalCount;
    if (distribution.isEmpty()) {
        return made;
    }
    std::vector<Bin>& bins = made.m_bins;
    const double count = double(totalCount);
    const auto expectedIn = [&](int64_t first, int64_t last) {
        return count * distribution.probabilityBetween(first, last);
    };
    int64_t first = distribution.lowest();
    while (first <= distribution.highest()) {
        if (expectedIn(first, distribution.highest()) < EnoughExpected) {
            if (bins.empty()) {
                bins.push_back({first, distribution.highest(), 0.0});
            } else {
                bins.back().last = distribution.highest();
            }
            bins.back().expected = expectedIn(bins.back().first, bins.back().last);
            break;
        }
        // The expected count only grows with the bin, so its end is found by doubling the bin
        // until it expects enough, then by bisection of the last doubling: most bins are short.
        int64_t tooShort = first - 1;
        int64_t enough = first;
        for (int64_t length = 1; expectedIn(first, enough) < EnoughExpected;) {
            tooShort = enough;
            length *= 2;
            enough = std::min(first + length - 1, distribution.highest());
        }
        while (enough - tooShort > 1) {
            const int64_t middle = tooShort + (enough - tooShort) / 2;
            if (expectedIn(first, middle) >= EnoughExpected) {
                enough = middle;
            } else {
                tooShort = middle;
            }
        }
        bins.push_back({first, enough, expectedIn(first, enough)});
        first = enough + 1;
    }
    return made;
}
