// SPDX-License-Identifier: MIT

#pragma once

#include "RollRequest.h"

#include <cstdint>
#include <vector>

// The exact probability of every total of one press set-up, for comparing rolled totals with what
// fair dice give. Totals are full sums: the roll keeps only their low 32 bits, which fullTotal()
// undoes. A distribution is a value and holds two doubles per total (10000 dice of 100 sides:
// 990001 totals, about 16 MB). When every total is equally likely (a free range, one die) it holds
// none until probabilities() is called, which fills its slots: call that once before sharing such
// a distribution across threads.
class TotalDistribution
{
public:
    // Empty: no total is possible.
    TotalDistribution() = default;

    // `count` dice of `sides` sides (1, 2, ...) plus bonus; no dice (count 0 or less) gives the
    // bonus alone, no sides nothing at all.
    static TotalDistribution ofDice(uint32_t sides, int count, int64_t bonus);
    // A number drawn uniformly from lo to hi, as RandomRange draws it, plus bonus; 0 plus bonus
    // when hi is not above lo.
    static TotalDistribution ofRange(uint32_t lo, uint32_t hi, int64_t bonus);
    // One total of a press, taking the request as the roll takes it: the dice count by
    // dicePerTotal (its low 16 bits as a signed number), 0 dice giving 0 without the bonus, a
    // negative count the bonus alone, DieType::None the free range. Empty for a type that is not
    // a die, which rolls no dice.
    static TotalDistribution ofPress(const RollRequest& request);

    bool isEmpty() const { return m_highest < m_lowest; }
    int64_t lowest() const { return m_lowest; }
    int64_t highest() const { return m_highest; }
    // How many totals there are from lowest() to highest(); 0 when empty.
    uint64_t outcomeCount() const { return uint64_t(m_highest - m_lowest + 1); }

    // probabilities()[i] is the probability of lowest() + i. A free range or one die has one slot
    // per number (up to 2^32), filled on the first call; probabilityBetween() needs no slots.
    const std::vector<double>& probabilities() const;
    // 0 for a total outside lowest() .. highest().
    double probability(int64_t total) const;
    // Of a total from first to last, both included, in constant time.
    double probabilityBetween(int64_t first, int64_t last) const;
    double mean() const { return m_mean; }
    double standardDeviation() const;

    // The total a rolled 32-bit total stands for: the one from lowest() to lowest() + 2^32 - 1
    // with the same low 32 bits.
    int64_t fullTotal(int32_t rolled) const;

private:
    static TotalDistribution certain(int64_t total);
    static TotalDistribution uniform(int64_t lowest, int64_t highest);
    static TotalDistribution ofSlots(int64_t lowest, std::vector<double> probabilities);

    int64_t m_lowest = 0;
    int64_t m_highest = -1;
    // Every total from lowest to highest equally likely; its slots are only made on request.
    bool m_uniform = false;
    mutable std::vector<double> m_probabilities;
    // m_below[i]: the probability of a total below lowest() + i, for i up to outcomeCount().
    std::vector<double> m_below;
    double m_mean = 0.0;
    double m_variance = 0.0;
};
