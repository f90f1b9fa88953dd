// SPDX-License-Identifier: MIT

#include "GoodnessOfFit.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cstddef>
#include <limits>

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
        // The expected count only grows with the bin, so its end is found by bisection.
        int64_t tooShort = first - 1;
        int64_t enough = distribution.highest();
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

} // namespace

FitVerdict chiSquareFit(const std::vector<int32_t>& totals, const TotalDistribution& expected)
{
    FitVerdict verdict;
    if (expected.isEmpty() || totals.empty()) {
        return verdict;
    }
    std::vector<int64_t> sorted;
    sorted.reserve(totals.size());
    for (const int32_t total : totals) {
        sorted.push_back(expected.fullTotal(total));
    }
    std::sort(sorted.begin(), sorted.end());

    const std::vector<Bin> bins = binsOf(expected, totals.size());
    verdict.degreesOfFreedom = int(bins.size()) - 1;
    // Full totals start at the lowest one, so only the top end can be passed.
    if (sorted.back() > expected.highest()) {
        verdict.kind = FitVerdict::Kind::Unusual;
        verdict.pValue = 0.0;
        verdict.chiSquare = std::numeric_limits<double>::infinity();
        return verdict;
    }
    if (bins.size() < 2) {
        return verdict;
    }

    double chiSquare = 0.0;
    for (const Bin& bin : bins) {
        const auto begin = std::lower_bound(sorted.begin(), sorted.end(), bin.first);
        const auto end = std::upper_bound(begin, sorted.end(), bin.last);
        const double deviation = double(end - begin) - bin.expected;
        chiSquare += deviation * deviation / bin.expected;
    }
    verdict.chiSquare = chiSquare;
    const boost::math::chi_squared_distribution<double> fair(verdict.degreesOfFreedom);
    verdict.pValue = boost::math::cdf(boost::math::complement(fair, chiSquare));
    verdict.kind =
        verdict.pValue < UnusualBelow ? FitVerdict::Kind::Unusual : FitVerdict::Kind::Consistent;
    return verdict;
}
