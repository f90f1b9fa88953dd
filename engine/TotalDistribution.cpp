// SPDX-License-Identifier: MIT

#include "TotalDistribution.h"

#include "DieType.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <kissfft.hh>
#include <utility>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Adding dice one by one costs about count^2 * sides^2 / 2 multiply-adds and is exact but for
// round-off; up to this cost (20 dice of 100 sides) it is also about as quick as the transform.
constexpr double DirectSumBudget = 2097152.0;

// Below this a power of a number under 1 is 0 in double precision.
constexpr double UnderflowLog = -745.2;

// Scales probabilities to add up to 1, against the round-off of many steps.
void normalise(double* first, double* last)
{
    long double total = 0.0L;
    for (const double* probability = first; probability != last; ++probability) {
        total += *probability;
    }
    for (double* probability = first; probability != last; ++probability) {
        *probability = double(*probability / total);
    }
}

// The sums 0 .. count * (sides - 1) of count dice numbered from 0, one die at a time.
std::vector<double> sumDiceDirectly(uint32_t sides, int count)
{
    std::vector<double> sums{1.0};
    const double face = 1.0 / sides;
    for (int die = 0; die < count; ++die) {
        std::vector<double> next(sums.size() + sides - 1, 0.0);
        for (std::size_t sum = 0; sum < sums.size(); ++sum) {
            const double share = sums[sum] * face;
            for (uint32_t value = 0; value < sides; ++value) {
                next[sum + value] += share;
            }
        }
        sums.swap(next);
    }
    normalise(sums.data(), sums.data() + sums.size());
    return sums;
}

// The chance that a sum of count dice of `sides` sides lies t or further from its middle is
// below 2 exp(-x), where x is 2 t^2 / (count (sides - 1)^2) by Hoeffding's inequality, and
// t^2 / (2 v + t (sides - 1) / 3) with v the variance of the sum by Bernstein's, the tighter one
// for many-sided dice. Beyond the nearer of the two distances where x reaches 60 that chance is
// under 2e-26, so the sums there are given 0.
uint64_t negligibleDistance(uint32_t sides, int count)
{
    constexpr double Exponent = 60.0;
    const double largestStep = (sides - 1) / 2.0;
    const double sumVariance = count * (double(sides) * sides - 1.0) / 12.0;
    const double hoeffding = 2.0 * largestStep * std::sqrt(Exponent * count / 2.0);
    const double linear = 2.0 * Exponent * largestStep / 3.0;
    const double bernstein =
        (linear + std::sqrt(linear * linear + 8.0 * Exponent * sumVariance)) / 2.0;
    return uint64_t(std::ceil(std::min(hoeffding, bernstein)));
}

// KissFFT is quick for lengths made of the factors 2, 3 and 5.
std::size_t transformLength(uint64_t atLeast)
{
    for (uint64_t length = atLeast;; ++length) {
        uint64_t rest = length;
        for (const uint64_t factor : {2, 3, 5}) {
            while (rest % factor == 0) {
                rest /= factor;
            }
        }
        if (rest == 1) {
            return std::size_t(length);
        }
    }
}

// The same sums by one inverse transform: the transform of one die numbered from 0 is the
// geometric series ratio(j) * exp(-i pi j (sides - 1) / length), so that of count dice is its
// count-th power, taken per frequency (repeated squaring in closed form). Phases are reduced as
// whole multiples of pi / length before any rounding, so even the highest frequency of 10000 dice
// keeps its phase to the last bit. Only the window of sums that are not negligible is
// transformed; the wrap-around of a cyclic transform then folds in less than the neglected 2e-26.
std::vector<double> sumDiceByTransform(uint32_t sides, int count)
{
    const uint64_t span = uint64_t(count) * (sides - 1) + 1;
    const uint64_t distance = negligibleDistance(sides, count);
    uint64_t windowLength = span;
    if (2 * distance + 1 < span) {
        // The same parity as the span, so that the window is centred on the middle sum.
        windowLength = 2 * distance + 1 + ((span - 2 * distance - 1) & 1);
    }
    const uint64_t windowStart = (span - windowLength) / 2;
    const std::size_t length = transformLength(windowLength);

    using Complex = std::complex<double>;
    std::vector<Complex> spectrum(length, Complex(0.0, 0.0));
    const uint64_t fullTurn = 2 * uint64_t(length); // in units of pi / length
    // The phase per frequency that moves the window's first sum to index 0.
    const uint64_t phaseStep = (windowLength - 1) % fullTurn;
    for (std::size_t frequency = 0; frequency <= length / 2; ++frequency) {
        const double below = sides * std::sin(Pi * double(frequency) / double(length));
        // Past the first zero of the ratio, |ratio| <= 1 / below, which only falls from there on.
        if (uint64_t(frequency) * sides >= length && count * std::log(1.0 / below) < UnderflowLog) {
            break;
        }
        double ratio = 1.0;
        if (frequency != 0) {
            const uint64_t angle = (uint64_t(frequency) * sides) % fullTurn;
            ratio = std::sin(Pi * double(angle) / double(length)) / below;
        }
        const double magnitude = std::pow(std::abs(ratio), count);
        if (magnitude == 0.0) {
            continue;
        }
        uint64_t phase = fullTurn - (uint64_t(frequency) * phaseStep) % fullTurn;
        if (ratio < 0 && count % 2 != 0) {
            phase += length;
        }
        const double angle = Pi * double(phase % fullTurn) / double(length);
        spectrum[frequency] = Complex(magnitude * std::cos(angle), magnitude * std::sin(angle));
        if (frequency != 0) {
            spectrum[length - frequency] = std::conj(spectrum[frequency]);
        }
    }

    std::vector<Complex> window(length);
    const kissfft<double> inverse(length, true);
    inverse.transform(spectrum.data(), window.data());

    std::vector<double> sums(span, 0.0);
    for (uint64_t index = 0; index < windowLength; ++index) {
        // Round-off leaves the far tails a little below 0 as often as above it.
        sums[windowStart + index] = std::max(window[index].real() / double(length), 0.0);
    }
    normalise(sums.data() + windowStart, sums.data() + windowStart + windowLength);
    return sums;
}

} // namespace

TotalDistribution TotalDistribution::ofDice(uint32_t sides, int count, int64_t bonus)
{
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
    const double directCost = 0.5 * double(count) * count * sides * sides;
    return ofSlots(count + bonus, directCost <= DirectSumBudget ? sumDiceDirectly(sides, count)
                                                                : sumDiceByTransform(sides, count));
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
    if (dice == 0) {
        return certain(0);
    }
    if (dice < 0) {
        return certain(request.bonus);
    }
    if (!isDieType(request.dieType)) {
        return {};
    }
    return ofDice(dieSides(request.dieType), dice, request.bonus);
}

const std::vector<double>& TotalDistribution::probabilities() const
{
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
    first = std::max(first, m_lowest);
    last = std::min(last, m_highest);
    if (first > last) {
        return 0.0;
    }
    if (m_uniform) {
        return double(last - first + 1) / double(outcomeCount());
    }
    const double between =
        m_below[std::size_t(last - m_lowest + 1)] - m_below[std::size_t(first - m_lowest)];
    return std::max(between, 0.0);
}

double TotalDistribution::standardDeviation() const
{
    return std::sqrt(std::max(m_variance, 0.0));
}

int64_t TotalDistribution::fullTotal(int32_t rolled) const
{
    if (isEmpty()) {
        return rolled;
    }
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
