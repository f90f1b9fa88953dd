// SPDX-License-Identifier: MIT

#pragma once

#include "FitBins.h"
#include "TotalCounts.h"
#include "TotalDistribution.h"

#include <cstdint>
#include <vector>

// Whether a list of rolled totals fits the distribution fair dice give.
struct FitVerdict
{
    enum class Kind
    {
        TooFewTotals,
        Consistent,
        Unusual
    };
    Kind kind = Kind::TooFewTotals;
    // The chance that fair dice give a chi-square at least this large.
    double pValue = 1.0;
    int degreesOfFreedom = 0;
    double chiSquare = 0.0;
};

// Below this p-value the totals are called unusual for fair dice.
constexpr double UnusualBelow = 0.01;

// Pearson's chi-square goodness-of-fit test of rolled totals (as the roll gives them, 32 bits)
// against the exact distribution, in the bins FitBins makes for their number; a caller that
// judges many presses of the same dice and count passes the bins it made once. Fewer than two
// bins leave nothing to judge. A total the distribution cannot give makes the totals unusual
// whatever their number (p = 0).
FitVerdict chiSquareFit(const TotalCounts& counts, const TotalDistribution& expected,
                        const FitBins& fitBins);
FitVerdict chiSquareFit(const TotalCounts& counts, const TotalDistribution& expected);
FitVerdict chiSquareFit(const std::vector<int32_t>& totals, const TotalDistribution& expected);
