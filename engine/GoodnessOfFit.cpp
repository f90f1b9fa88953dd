// SPDX-License-Identifier: MIT

#include "GoodnessOfFit.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cstddef>
#include <limits>
#include <utility>

namespace {

// The counted totals as the sums they stand for, in ascending order of those sums.
std::vector<std::pair<int64_t, std::size_t>> countedSums(const TotalCounts& counts,
                                                         const TotalDistribution& expected)
{
    std::vector<std::pair<int64_t, std::size_t>> sums;
    sums.reserve(counts.entries().size());
    for (const TotalCounts::Entry& entry : counts.entries()) {
        // Entries hold 32-bit totals, so each is turned back into its full sum before it is
        // compared with the 64-bit ends of the bins.
        sums.emplace_back(expected.fullTotal(entry.total), entry.count);
    }
    // Sums past 32 bits wrap around, and their totals sort before the smaller sums.
    if (!std::is_sorted(sums.begin(), sums.end())) {
        std::sort(sums.begin(), sums.end());
    }
    return sums;
}

} // namespace

FitVerdict chiSquareFit(const TotalCounts& counts, const TotalDistribution& expected,
                        const FitBins& fitBins)
{
    // The kind stays TooFewTotals and the p-value 1 unless a later step judges, so the early
    // returns need not set them.
    FitVerdict verdict;
    if (expected.isEmpty() || counts.isEmpty()) {
        return verdict;
    }
    const std::vector<std::pair<int64_t, std::size_t>> sums = countedSums(counts, expected);
    const std::vector<FitBins::Bin>& bins = fitBins.bins();
    verdict.degreesOfFreedom = int(bins.size()) - 1;
    // Full totals start at the lowest one, so only the top end can be passed.
    if (sums.back().first > expected.highest()) {
        // An impossible total has an expected count of 0, which makes its term infinite. This
        // comes before the check on the number of bins, since even a single total can show it.
        verdict.kind = FitVerdict::Kind::Unusual;
        verdict.pValue = 0.0;
        verdict.chiSquare = std::numeric_limits<double>::infinity();
        return verdict;
    }
    // One bin leaves 0 degrees of freedom, for which the chi-square distribution below is not
    // defined.
    if (bins.size() < 2) {
        return verdict;
    }

    double chiSquare = 0.0;
    auto sum = sums.begin();
    for (const FitBins::Bin& bin : bins) {
        std::size_t observed = 0;
        // Sums and bins both ascend, so one pass over the sums serves all the bins.
        for (; sum != sums.end() && sum->first <= bin.last; ++sum) {
            observed += sum->second;
        }
        const double deviation = double(observed) - bin.expected;
        // With 8 observed where 5 are expected, the term is 3 * 3 / 5 = 1.8.
        chiSquare += deviation * deviation / bin.expected;
    }
    verdict.chiSquare = chiSquare;
    const boost::math::chi_squared_distribution<double> fair(verdict.degreesOfFreedom);
    // The complement gives the upper tail directly; 1 - cdf would lose the digits of a tiny
    // p-value.
    verdict.pValue = boost::math::cdf(boost::math::complement(fair, chiSquare));
    verdict.kind =
        verdict.pValue < UnusualBelow ? FitVerdict::Kind::Unusual : FitVerdict::Kind::Consistent;
    return verdict;
}

FitVerdict chiSquareFit(const TotalCounts& counts, const TotalDistribution& expected)
{
    return chiSquareFit(counts, expected, FitBins::of(expected, counts.totalCount()));
}

FitVerdict chiSquareFit(const std::vector<int32_t>& totals, const TotalDistribution& expected)
{
    return chiSquareFit(TotalCounts::of(totals), expected);
}
