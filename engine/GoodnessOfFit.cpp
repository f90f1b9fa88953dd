// SPDX-License-Identifier: MIT

#include "GoodnessOfFit.h"

#include "CountedSums.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <cstddef>
#include <limits>
#include <utility>

FitVerdict chiSquareFit(const TotalCounts& counts, const TotalDistribution& expected,
                        const FitBins& fitBins)
{
    FitVerdict verdict;
    if (expected.isEmpty() || counts.isEmpty()) {
        return verdict;
    }
    const CountedSums sums(counts, expected);
    const std::vector<FitBins::Bin>& bins = fitBins.bins();
    verdict.degreesOfFreedom = int(bins.size()) - 1;
    // Full totals start at the lowest one, so only the top end can be passed.
    if (sums.highest() > expected.highest()) {
        verdict.kind = FitVerdict::Kind::Unusual;
        verdict.pValue = 0.0;
        verdict.chiSquare = std::numeric_limits<double>::infinity();
        return verdict;
    }
    if (bins.size() < 2) {
        return verdict;
    }

    // Each sum into the bin it falls in; the bins cover every total in order, and the sums come
    // in order, so each bin is added up in a register and stored once.
    std::vector<std::size_t> observed(bins.size());
    std::size_t index = 0;
    std::size_t inBin = 0;
    sums.forEach([&](int64_t sum, std::size_t count) {
        while (sum > bins[index].last && index + 1 < bins.size()) {
            observed[index++] = std::exchange(inBin, 0);
        }
        inBin += count;
    });
    observed[index] = inBin;
    double chiSquare = 0.0;
    for (std::size_t bin = 0; bin < bins.size(); ++bin) {
        const double deviation = double(observed[bin]) - bins[bin].expected;
        chiSquare += deviation * deviation / bins[bin].expected;
    }
    verdict.chiSquare = chiSquare;
    const boost::math::chi_squared_distribution<double> fair(verdict.degreesOfFreedom);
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
