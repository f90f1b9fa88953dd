// SPDX-License-Identifier: MIT

#include "IntegerDistribution.h"

#include "TiltedSum.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

using Probability = IntegerDistribution::Probability;

// Adding copies one at a time is exact but for round-off, which all-positive sums keep relative;
// up to this many multiply-adds it is also quicker than the tilted transforms.
constexpr double DirectSumBudget = 3e6;

} // namespace

// Trims first, then scales: lowest 3 with weights {0, 1, 3, 0} becomes lowest 4 with {0.25, 0.75}.
// Without a positive weight the distribution stays empty, with m_lowest 0.
IntegerDistribution::IntegerDistribution(int64_t lowest, std::vector<Probability> weights)
{
    const auto first = std::find_if(weights.begin(), weights.end(),
                                    [](Probability weight) { return weight > 0.0L; });
    if (first == weights.end()) {
        return;
    }
    const auto last = std::find_if(weights.rbegin(), weights.rend(), [](Probability weight) {
                          return weight > 0.0L;
                      }).base();
    // The offset of the first possible total is taken before the erasures shift the slots. The
    // tail goes first, because erasing it leaves the iterator to the front valid.
    m_lowest = lowest + (first - weights.begin());
    weights.erase(last, weights.end());
    weights.erase(weights.begin(), first);
    Probability total = 0.0L;
    for (const Probability weight : weights) {
        total += weight;
    }
    for (Probability& weight : weights) {
        weight /= total;
    }
    m_probabilities = std::move(weights);
}

IntegerDistribution IntegerDistribution::certain(int64_t total)
{
    return {total, {1.0L}};
}

IntegerDistribution IntegerDistribution::uniform(int64_t lowest, int64_t highest)
{
    // Both ends count, so 1 to 6 gives 6 slots; highest must not be below lowest.
    const auto count = std::size_t(highest - lowest + 1);
    return {lowest, std::vector<Probability>(count, 1.0L / Probability(count))};
}

IntegerDistribution::Probability IntegerDistribution::probability(int64_t total) const
{
    if (isEmpty() || total < m_lowest || total > highest()) {
        return 0.0L;
    }
    return m_probabilities[std::size_t(total - m_lowest)];
}

double IntegerDistribution::mean() const
{
    long double first = 0.0L;
    for (std::size_t slot = 0; slot < m_probabilities.size(); ++slot) {
        first += m_probabilities[slot] * (long double)(slot);
    }
    return double((long double)(m_lowest) + first);
}

double IntegerDistribution::standardDeviation() const
{
    // The mean as an offset from the lowest total, to match the slots: for 1 to 6 it is 3.5 - 1 =
    // 2.5.
    const long double middle = (long double)(mean() - double(m_lowest));
    long double second = 0.0L;
    for (std::size_t slot = 0; slot < m_probabilities.size(); ++slot) {
        const long double offset = (long double)(slot)-middle;
        second += m_probabilities[slot] * offset * offset;
    }
    return double(std::sqrt(second));
}

double IntegerDistribution::costOfPlus(const IntegerDistribution& other) const
{
    return double(span()) * double(other.span());
}

IntegerDistribution IntegerDistribution::plus(const IntegerDistribution& other) const
{
    if (isEmpty() || other.isEmpty()) {
        return {};
    }
    // Two dice of 6 sides have 6 + 6 - 1 = 11 possible sums, and slot 0 stands for the sum of both
    // lowest totals.
    std::vector<Probability> sums(span() + other.span() - 1, 0.0L);
    for (std::size_t mine = 0; mine < span(); ++mine) {
        const Probability chance = m_probabilities[mine];
        // Scaled distributions are mostly gaps, which would add nothing in the inner loop.
        if (chance == 0.0L) {
            continue;
        }
        Probability* target = sums.data() + mine;
        for (std::size_t theirs = 0; theirs < other.span(); ++theirs) {
            target[theirs] += chance * other.m_probabilities[theirs];
        }
    }
    IntegerDistribution sum(m_lowest + other.m_lowest, std::move(sums));
    // The constructor starts the chance at the limit from 0, so it is set afterwards: the chance
    // that at least one side reached it. With 0.1 on each side that is 1 - 0.9 * 0.9 = 0.19.
    sum.m_atLimit = 1.0L - (1.0L - m_atLimit) * (1.0L - other.m_atLimit);
    return sum;
}

IntegerDistribution IntegerDistribution::shifted(int64_t by) const
{
    IntegerDistribution moved = *this;
    moved.m_lowest += by;
    return moved;
}

IntegerDistribution IntegerDistribution::negated() const
{
    IntegerDistribution mirrored = *this;
    std::reverse(mirrored.m_probabilities.begin(), mirrored.m_probabilities.end());
    // The old highest total becomes the lowest: 1 to 6 turns into -6 to -1.
    mirrored.m_lowest = -highest();
    return mirrored;
}

IntegerDistribution IntegerDistribution::scaled(int64_t factor) const
{
    if (isEmpty() || factor == 1) {
        return *this;
    }
    // Mirroring first leaves a positive factor, which the slot arithmetic below needs.
    if (factor < 0) {
        return negated().scaled(-factor);
    }
    // Only the steps between totals grow: 1 to 6 times 10 takes 5 * 10 + 1 = 51 slots, for 10 to
    // 60.
    std::vector<Probability> spread((span() - 1) * std::size_t(factor) + 1, 0.0L);
    for (std::size_t slot = 0; slot < span(); ++slot) {
        spread[slot * std::size_t(factor)] = m_probabilities[slot];
    }
    IntegerDistribution result(m_lowest * factor, std::move(spread));
    result.m_atLimit = m_atLimit;
    return result;
}

IntegerDistribution IntegerDistribution::sumOfCopies(int count) const
{
    if (count <= 0) {
        return certain(0);
    }
    if (isEmpty() || count == 1 || span() == 1) {
        IntegerDistribution single = *this;
        single.m_lowest *= count;
        return single;
    }
    // On the lattice of the possible totals, so that the transforms see no gaps that repeat.
    std::size_t step = 0;
    // Slot 0 is possible, so the common divisor of the other possible slots is the spacing of the
    // totals: {2, 4, 6} has slots 2 and 4, hence step 2. The last slot is possible too, so step
    // cannot stay 0, which would keep the next loop from ending.
    for (std::size_t slot = 1; slot < span(); ++slot) {
        if (m_probabilities[slot] > 0.0L) {
            step = std::gcd(step, slot);
        }
    }
    std::vector<Probability> die;
    for (std::size_t slot = 0; slot < span(); slot += step) {
        die.push_back(m_probabilities[slot]);
    }

    std::vector<Probability> sums;
    const double width = double(die.size() - 1);
    // The partial sum grows by width slots with each copy, so all the passes together take about
    // count * count / 2 * width * die.size() multiply-adds. For 100 dice of 6 sides that is
    // 150,000, added directly; for 1000 it is 15 million, left to tiltedSum.
    if (0.5 * double(count) * double(count) * width * double(die.size()) <= DirectSumBudget) {
        // The sum of no copies is certainly 0.
        sums = {1.0L};
        for (int copy = 0; copy < count; ++copy) {
            std::vector<Probability> next(sums.size() + die.size() - 1, 0.0L);
            for (std::size_t sum = 0; sum < sums.size(); ++sum) {
                const Probability chance = sums[sum];
                for (std::size_t face = 0; face < die.size(); ++face) {
                    next[sum + face] += chance * die[face];
                }
            }
            sums.swap(next);
        }
    } else {
        sums = tiltedSum(die, count);
    }
    // Undoes the lattice: two copies of {2, 4, 6} give lattice sums 0 to 4, scaled to 0 to 8, then
    // shifted by 2 * 2 to 4 to 12.
    IntegerDistribution sum =
        IntegerDistribution(0, std::move(sums)).scaled(int64_t(step)).shifted(m_lowest * count);
    sum.m_atLimit = 1.0L - std::pow(1.0L - m_atLimit, (long double)(count));
    return sum;
}

void IntegerDistribution::accumulate(const IntegerDistribution& other, Probability weight)
{
    if (other.isEmpty() || weight == 0.0L) {
        return;
    }
    // Takes over the other's range, since the 0 that an empty distribution has as its lowest total
    // is not one of its totals.
    if (isEmpty()) {
        m_lowest = other.m_lowest;
        m_probabilities.assign(other.span(), 0.0L);
    }
    const int64_t lowest = std::min(m_lowest, other.m_lowest);
    const int64_t top = std::max(highest(), other.highest());
    if (lowest < m_lowest) {
        // Zeros in front and the lower m_lowest go together, so that each probability keeps its
        // total; the resize below then extends the top. Adding 3 to 6 to 1 to 4 gives six slots
        // and an offset of 2.
        m_probabilities.insert(m_probabilities.begin(), std::size_t(m_lowest - lowest), 0.0L);
        m_lowest = lowest;
    }
    m_probabilities.resize(std::size_t(top - m_lowest + 1), 0.0L);
    const std::size_t offset = std::size_t(other.m_lowest - m_lowest);
    for (std::size_t slot = 0; slot < other.span(); ++slot) {
        m_probabilities[offset + slot] += weight * other.m_probabilities[slot];
    }
    m_atLimit += weight * other.m_atLimit;
}
