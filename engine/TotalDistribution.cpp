// SPDX-License-Identifier: MIT

#include "TotalDistribution.h"

#include "DieType.h"
#include "IntegerDistribution.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// The sums count .. count * sides of count dice, each within 1e-12 relative of the exact value
// down to the smallest double.
std::vector<double> sumDice(uint32_t sides, int count)
{
    const IntegerDistribution sums =
        IntegerDistribution::uniform(1, int64_t(sides)).sumOfCopies(count);
    // Two dice of 6 sides get 2 * 5 + 1 = 11 slots, for the sums 2 to 12. `sides` must be at least
    // 1 here, or the unsigned `sides - 1` wraps round.
    std::vector<double> slots(std::size_t(count) * (sides - 1) + 1, 0.0);
    // Slot 0 stands for the sum `count`, every die showing 1. If `sums` starts higher, say at 5
    // for two dice, its first value goes to slot 3 and the slots before it stay 0.
    const std::size_t offset = std::size_t(sums.lowest() - count);
    for (std::size_t slot = 0; slot < sums.span(); ++slot) {
        slots[offset + slot] = double(sums.probabilities()[slot]);
    }
    return slots;
}

} // namespace

TotalDistribution TotalDistribution::ofDice(uint32_t sides, int count, int64_t bonus)
{
    // Tested before the count, so no sides gives an empty distribution even when there are no
    // dice.
    if (sides == 0) {
        return {};
    }
    if (count <= 0) {
        return certain(bonus);
    }
    if (sides == 1) {
        return certain(count + bonus);
    }
    if (count == 1) {
        return uniform(1 + bonus, int64_t(sides) + bonus);
    }
    return ofSlots(count + bonus, sumDice(sides, count));
}

TotalDistribution TotalDistribution::ofRange(uint32_t lo, uint32_t hi, int64_t bonus)
{
    if (hi <= lo) {
        return certain(bonus);
    }
    return uniform(int64_t(lo) + bonus, int64_t(hi) + bonus);
}

TotalDistribution TotalDistribution::ofPress(const RollRequest& request)
{
    if (request.dieType == DieType::None) {
        return ofRange(request.minimum, request.maximum, request.bonus);
    }
    const int dice = dicePerTotal(request.diceCount);
    // Zero has to be caught here: ofDice() would turn it into the bonus alone.
    if (dice == 0) {
        return certain(0);
    }
    if (dice < 0) {
        return certain(request.bonus);
    }
    // Comes after the count tests, so a type that is not a die still gives a certain total when
    // the count is 0 or negative.
    if (!isDieType(request.dieType)) {
        return {};
    }
    return ofDice(dieSides(request.dieType), dice, request.bonus);
}

const std::vector<double>& TotalDistribution::probabilities() const
{
    // Only a uniform distribution fills its slots late. The write goes to a mutable member inside
    // a const method, so two first calls at once would race.
    if (m_uniform && m_probabilities.empty()) {
        m_probabilities.assign(outcomeCount(), 1.0 / double(outcomeCount()));
    }
    return m_probabilities;
}

double TotalDistribution::probability(int64_t total) const
{
    if (total < m_lowest || total > m_highest) {
        return 0.0;
    }
    if (m_uniform) {
        return 1.0 / double(outcomeCount());
    }
    return m_probabilities[std::size_t(total - m_lowest)];
}

double TotalDistribution::probabilityBetween(int64_t first, int64_t last) const
{
    // For an empty distribution the clamping leaves first >= 0 and last <= -1, so the next test
    // returns 0 before any slot is read.
    first = std::max(first, m_lowest);
    last = std::min(last, m_highest);
    if (first > last) {
        return 0.0;
    }
    if (m_uniform) {
        return double(last - first + 1) / double(outcomeCount());
    }
    // With two dice of 6 sides, totals 3 to 4 give m_below[3] - m_below[1] = 6/36 - 1/36 = 5/36.
    const double between =
        m_below[std::size_t(last - m_lowest + 1)] - m_below[std::size_t(first - m_lowest)];
    return std::max(between, 0.0);
}

double TotalDistribution::standardDeviation() const
{
    // Rounding can leave a variance of nearly 0 just below it, and the root would then be NaN.
    return std::sqrt(std::max(m_variance, 0.0));
}

int64_t TotalDistribution::fullTotal(int32_t rolled) const
{
    if (isEmpty()) {
        return rolled;
    }
    // The unsigned difference wraps modulo 2^32, which gives the distance above m_lowest. With
    // m_lowest 2147483648, a rolled -2147483643 is 5 above it and stands for 2147483653.
    return m_lowest + int64_t(uint32_t(rolled) - uint32_t(m_lowest));
}

TotalDistribution TotalDistribution::certain(int64_t total)
{
    return ofSlots(total, {1.0});
}

TotalDistribution TotalDistribution::uniform(int64_t lowest, int64_t highest)
{
    TotalDistribution distribution;
    distribution.m_lowest = lowest;
    distribution.m_highest = highest;
    distribution.m_uniform = true;
    const double count = double(highest - lowest) + 1.0;
    distribution.m_mean = (double(lowest) + double(highest)) / 2.0;
    // Variance of n equally likely consecutive integers: 35 / 12 for a die of 6 sides. m_below
    // stays empty, so readers must test m_uniform before using it.
    distribution.m_variance = (count * count - 1.0) / 12.0;
    return distribution;
}

TotalDistribution TotalDistribution::ofSlots(int64_t lowest, std::vector<double> probabilities)
{
    TotalDistribution distribution;
    distribution.m_lowest = lowest;
    distribution.m_highest = lowest + int64_t(probabilities.size()) - 1;
    distribution.m_below.resize(probabilities.size() + 1);
    // Moments about the middle slot, so that large totals do not swamp the spread.
    const double middle = double(probabilities.size() - 1) / 2.0;
    long double below = 0.0L;
    long double first = 0.0L;
    long double second = 0.0L;
    for (std::size_t slot = 0; slot < probabilities.size(); ++slot) {
        // Stored before this slot is added, so the entry covers only lower totals; the last entry,
        // set after the loop, holds the whole sum.
        distribution.m_below[slot] = double(below);
        const long double probability = probabilities[slot];
        const long double offset = double(slot) - middle;
        below += probability;
        first += probability * offset;
        second += probability * offset * offset;
    }
    distribution.m_below.back() = double(below);
    distribution.m_mean = double(lowest) + middle + double(first);
    distribution.m_variance = double(second - first * first);
    distribution.m_probabilities = std::move(probabilities);
    return distribution;
}
