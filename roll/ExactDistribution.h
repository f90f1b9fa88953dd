// SPDX-License-Identifier: MIT

#pragma once

#include "DiceExpression.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The probability of every total an expression can roll, computed rather than sampled: sums and
// ranges by the engine's TotalDistribution, kept or dropped dice by KeepDistribution.
class ExactDistribution
{
public:
    // The most totals a distribution lists.
    static constexpr std::size_t MostTotals = 1000000;

    // Or why it is not computed.
    static std::variant<ExactDistribution, std::string> of(const DiceExpression& expression);

    int64_t lowest() const { return m_lowest; }
    // [i] is the probability of the total lowest() + i.
    const std::vector<double>& probabilities() const { return m_probabilities; }

private:
    int64_t m_lowest = 0;
    std::vector<double> m_probabilities;
};
