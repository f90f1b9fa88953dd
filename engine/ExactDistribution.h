// SPDX-License-Identifier: MIT

#pragma once

#include "Expression.h"
#include "Value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The probability of every total an expression can roll, computed rather than sampled: each
// listed probability within 1e-12 relative of the exact one. Totals are as the roll shows them,
// rounded to two decimals.
// Why the odds of an expression are not computed exactly, as a sentence.
struct OddsError
{
    std::string reason;
};

class ExactDistribution
{
public:
    // The most distinct totals one step of the computation may hold, and the most work (pairs
    // of totals combined, multiply-adds of a walk) it may take; beyond either the odds are
    // refused rather than computed slowly or roughly.
    static constexpr std::size_t MostTotals = std::size_t(1) << 22;
    static constexpr double MostWork = 4e8;
    // Totals less likely than this are not listed.
    static constexpr double ListedFloor = 1e-300;

    struct Outcome
    {
        Value total;
        double probability;
    };

    static std::variant<ExactDistribution, OddsError> of(const Expression& expression);

    // Every total of probability at least ListedFloor, ascending.
    const std::vector<Outcome>& outcomes() const { return m_outcomes; }
    // For whole-number totals: [i] is the probability of lowest() + i, from the lowest listed
    // total to the highest, 0 where a total cannot occur or is not listed.
    bool isInteger() const { return m_integer; }
    int64_t lowest() const { return m_lowest; }
    const std::vector<double>& probabilities() const { return m_probabilities; }

    double mean() const { return m_mean; }
    double standardDeviation() const { return m_standardDeviation; }
    double atLeast(const Value& target) const;
    double atMost(const Value& target) const;
    double exactly(const Value& target) const;
    // The chance that some die reached the explosion or re-roll limit (the last result then
    // stands): included in the totals, and stated so that it is not hidden.
    double atLimit() const { return m_atLimit; }
    // The chance of the totals too unlikely to be listed.
    double unlisted() const { return m_unlisted; }

private:
    std::vector<Outcome> m_outcomes;
    bool m_integer = true;
    int64_t m_lowest = 0;
    std::vector<double> m_probabilities;
    double m_mean = 0.0;
    double m_standardDeviation = 0.0;
    double m_atLimit = 0.0;
    double m_unlisted = 0.0;
};
