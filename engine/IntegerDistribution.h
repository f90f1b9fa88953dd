// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The probabilities of whole-number totals, in extended precision: its exponent reaches far below
// the smallest double, so that sums of many tiny products keep their digits until they are
// listed. The totals run from lowest() to highest(), each end possible; totals between them may
// be impossible (probability 0).
class IntegerDistribution
{
public:
    using Probability = long double;
    // Below this a probability is 0 even as the smallest double, and adds nothing that shows to
    // any total it is part of: work on smaller ones may stop.
    static constexpr Probability Vanishing = 1e-330L;

    // Empty: no total is possible.
    IntegerDistribution() = default;
    // The weights are scaled to add up to 1; zeros at either end are left out.
    IntegerDistribution(int64_t lowest, std::vector<Probability> weights);

    static IntegerDistribution certain(int64_t total);
    static IntegerDistribution uniform(int64_t lowest, int64_t highest);

    bool isEmpty() const { return m_probabilities.empty(); }
    int64_t lowest() const { return m_lowest; }
    int64_t highest() const { return m_lowest + int64_t(m_probabilities.size()) - 1; }
    // How many totals there are from lowest() to highest(), possible or not.
    std::size_t span() const { return m_probabilities.size(); }
    // [i] is the probability of lowest() + i.
    const std::vector<Probability>& probabilities() const { return m_probabilities; }
    Probability probability(int64_t total) const;
    // The probability of the outcomes in which some die reached the explosion or re-roll limit:
    // they are part of the distribution, with the value the limit leaves them.
    Probability atLimit() const { return m_atLimit; }
    void addAtLimit(Probability chance) { m_atLimit += chance; }

    double mean() const;
    double standardDeviation() const;

    // The distribution of this total plus an independent other one.
    IntegerDistribution plus(const IntegerDistribution& other) const;
    // The work plus() does: one multiply-add per pair of totals.
    double costOfPlus(const IntegerDistribution& other) const;
    IntegerDistribution shifted(int64_t by) const;
    IntegerDistribution negated() const;
    // Every total times factor (not 0), the totals between impossible.
    IntegerDistribution scaled(int64_t factor) const;
    // The sum of count independent copies of this total (count >= 0).
    IntegerDistribution sumOfCopies(int count) const;
    // Adds weight times other's probabilities (and its chance at the limit) to these, unscaled:
    // the way a mixture of exclusive cases is built up, starting from an empty distribution.
    void accumulate(const IntegerDistribution& other, Probability weight);

private:
    int64_t m_lowest = 0;
    std::vector<Probability> m_probabilities;
    Probability m_atLimit = 0.0L;
};
