// SPDX-License-Identifier: MIT

#include "GoodnessOfFit.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cstddef>
#include <limits>
#include <utility>

namespace {

struct Bin
{
    int64_t first;
    int64_t last;
    double expected;
};

// A bin that expects 5 up to round-off expects 5.
constexpr double EnoughExpected = FewestExpectedPerBin * (1.0 - 1e-9);

// The bins of the test, each the shortest run from its first total that expects enough.
std::vector<Bin> binsOf(const TotalDistribution& distribution, std::size_t totalCount)
{
    std::vector<Bin> bins;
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
    return bins;
}

// The counted totals as the sums they stand for, in ascending order of those sums.
std::vector<std::pair<int64_t, std::size_t>> countedSums(const TotalCounts& counts,
                                                         const TotalDistribution& expected)
{
    std::vector<std::pair<int64_t, std::size_t>> sums;
    sums.reserve(counts.entries().size());
    for (const TotalCounts::Entry& entry : counts.entries()) {
        sums.emplace_back(expected.fullTotal(entry.total), entry.count);
    }
    // Sums past 32 bits wrap around, and their totals sort before the smaller sums.
    if (!std::is_sorted(sums.begin(), sums.end())) {
        std::sort(sums.begin(), sums.end());
    }
    return sums;
}

} // namespace

FitVerdict chiSquareFit(const TotalCounts& counts, const TotalDistribution& expected)
{
    FitVerdict verdict;
    if (expected.isEmpty() || counts.isEmpty()) {
        return verdict;
    }
    const std::vector<std::pair<int64_t, std::size_t>> sums = countedSums(counts, expected);
    const std::vector<Bin> bins = binsOf(expected, counts.totalCount());
    verdict.degreesOfFreedom = int(bins.size()) - 1;
    // Full totals start at the lowest one, so only the top end can be passed.
    if (sums.back().first > expected.highest()) {
        verdict.kind = FitVerdict::Kind::Unusual;
        verdict.pValue = 0.0;
        verdict.chiSquare = std::numeric_limits<double>::infinity();
        return verdict;
    }
    if (bins.size() < 2) {
        return verdict;
    }

    double chiSquare = 0.0;
    auto sum = sums.begin();
    for (const Bin& bin : bins) {
        std::size_t observed = 0;
        for (; sum != sums.end() && sum->first <= bin.last; ++sum) {
            observed += sum->second;
        }
        const double deviation = double(observed) - bin.expected;
        chiSquare += deviation * deviation / bin.expected;
    }
    verdict.chiSquare = chiSquare;
    const boost::math::chi_squared_distribution<double> fair(verdict.degreesOfFreedom);
    verdict.pValue = boost::math::cdf(boost::math::complement(fair, chiSquare));
    verdict.kind =
        verdict.pValue < UnusualBelow ? FitVerdict::Kind::Unusual : FitVerdict::Kind::Consistent;
    return verdict;
}

FitVerdict chiSquareFit(const std::vector<int32_t>& totals, const TotalDistribution& expected)
{
    return chiSquareFit(TotalCounts::of(totals), expected);
}
