// SPDX-License-Identifier: MIT

#include "TiltedSum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <kissfft.hh>
#include <limits>
#include <map>

namespace {

using Real = long double;
using Complex = std::complex<Real>;

// A tilted sum is read where it is at least this part of its peak: the transform's round-off,
// about 1e-19 of the peak, stays below 1e-13 of what is read.
constexpr Real AcceptedPart = 1e-6L;
// Below this part of the peak, a value between read ones is round-off: an impossible sum.
constexpr Real NoisePart = 1e-15L;
// The mass of the tilted sum folded in from beyond the window, against the smallest value read.
constexpr Real AliasPart = 1e-14L * AcceptedPart;
// Past this, a probability is 0 even as the smallest double, and adds nothing that matters to a
// total it is part of; the march stops there.
constexpr Real Vanishing = 1e-330L;
// Spectrum values below exp(this) of the peak add nothing.
constexpr Real NegligibleLogMagnitude = -300.0L;

constexpr Real FullTurn = 6.283185307179586476925286766559L;

const Real Impossible = -std::numeric_limits<Real>::infinity();

struct Tilt
{
    Real theta = 0.0L;
    Real logMoment = 0.0L;
    Real mean = 0.0L;
    Real variance = 0.0L;
};

class Tilter
{
public:
    explicit Tilter(const std::vector<Real>& die) : m_logDie(die.size())
    {
        for (std::size_t face = 0; face < die.size(); ++face) {
            m_logDie[face] = die[face] > 0.0L ? std::log(die[face]) : Impossible;
        }
    }

    Real highestFace() const { return Real(m_logDie.size() - 1); }

    // log E[exp(theta x)], computed about its largest term.
    Real logMoment(Real theta) const
    {
        Real top = Impossible;
        for (std::size_t face = 0; face < m_logDie.size(); ++face) {
            top = std::max(top, m_logDie[face] + theta * Real(face));
        }
        Real sum = 0.0L;
        for (std::size_t face = 0; face < m_logDie.size(); ++face) {
            sum += std::exp(m_logDie[face] + theta * Real(face) - top);
        }
        return top + std::log(sum);
    }

    Tilt at(Real theta, std::vector<Real>* tilted = nullptr) const
    {
        Tilt tilt;
        tilt.theta = theta;
        tilt.logMoment = logMoment(theta);
        Real first = 0.0L;
        Real second = 0.0L;
        for (std::size_t face = 0; face < m_logDie.size(); ++face) {
            const Real chance = std::exp(m_logDie[face] + theta * Real(face) - tilt.logMoment);
            first += chance * Real(face);
            second += chance * Real(face) * Real(face);
            if (tilted != nullptr) {
                (*tilted)[face] = chance;
            }
        }
        tilt.mean = first;
        tilt.variance = std::max(second - first * first, 0.0L);
        return tilt;
    }

    // The tilt whose die has the given mean, 0 < mean < highestFace(): the mean grows with theta.
    Tilt withMean(Real mean) const
    {
        Real low = -1.0L;
        Real high = 1.0L;
        while (at(low).mean > mean) {
            low *= 2.0L;
        }
        while (at(high).mean < mean) {
            high *= 2.0L;
        }
        Tilt tilt = at(0.0L);
        Real theta = 0.0L;
        for (int step = 0; step < 200; ++step) {
            tilt = at(theta);
            const Real miss = tilt.mean - mean;
            if (std::fabs(miss) <= 1e-15L * (1.0L + mean)) {
                break;
            }
            (miss > 0.0L ? high : low) = theta;
            Real next = tilt.variance > 0.0L ? theta - miss / tilt.variance : (low + high) / 2.0L;
            if (!(next > low && next < high)) {
                next = (low + high) / 2.0L;
            }
            if (next == theta) {
                break;
            }
            theta = next;
        }
        return tilt;
    }

    // log of Chernoff's bound on the chance that count tilted dice add up to at least
    // (direction 1) or at most (direction -1) centre + direction * distance.
    Real tailBound(const Tilt& tilt, int count, Real centre, Real distance, int direction) const
    {
        const auto exponent = [&](Real lambda) {
            const Real shift = Real(direction) * lambda;
            return Real(count) * (logMoment(tilt.theta + shift) - tilt.logMoment) -
                   shift * centre - lambda * distance;
        };
        const Real spread = Real(count) * tilt.variance + 1.0L;
        Real high = 8.0L * distance / spread;
        Real low = 0.0L;
        // A convex function of lambda: golden section.
        constexpr Real Golden = 0.6180339887498948482L;
        Real left = high - Golden * (high - low);
        Real right = low + Golden * (high - low);
        Real atLeft = exponent(left);
        Real atRight = exponent(right);
        for (int step = 0; step < 40; ++step) {
            if (atLeft < atRight) {
                high = right;
                right = left;
                atRight = atLeft;
                left = high - Golden * (high - low);
                atLeft = exponent(left);
            } else {
                low = left;
                left = right;
                atLeft = atRight;
                right = low + Golden * (high - low);
                atRight = exponent(right);
            }
        }
        return std::min({atLeft, atRight, 0.0L});
    }

private:
    std::vector<Real> m_logDie;
};

// KissFFT is quick for lengths made of the factors 2, 3 and 5.
std::size_t transformLength(std::size_t atLeast)
{
    for (std::size_t length = atLeast;; ++length) {
        std::size_t rest = length;
        for (const std::size_t factor : {2, 3, 5}) {
            while (rest % factor == 0) {
                rest /= factor;
            }
        }
        if (rest == 1) {
            return length;
        }
    }
}

class March
{
public:
    March(const std::vector<Real>& die, int count)
        : m_tilter(die), m_count(count), m_highestSum(int64_t(die.size() - 1) * count),
          m_sums(std::size_t(m_highestSum) + 1, 0.0L), m_filled(m_sums.size(), false)
    {}

    std::vector<Real> run()
    {
        const Real middle = m_tilter.at(0.0L).mean * Real(m_count);
        const Run first = readAround(middle);
        walk(first, 1);
        walk(first, -1);
        return std::move(m_sums);
    }

private:
    struct Run
    {
        int64_t first;
        int64_t last;
        int64_t centre;
        Real largest;
    };

    // From one run to the end of the sums in one direction, while the probabilities matter.
    void walk(Run run, int direction)
    {
        for (;;) {
            const int64_t edge = direction > 0 ? run.last : run.first;
            if ((direction > 0 && edge >= m_highestSum) || (direction < 0 && edge <= 0) ||
                run.largest < Vanishing) {
                return;
            }
            const int64_t reach = std::max<int64_t>(1, (direction > 0 ? run.last - run.centre
                                                                       : run.centre - run.first) *
                                                           4 / 5);
            int64_t target = edge + direction * reach;
            for (;;) {
                target = std::clamp<int64_t>(target, 0, m_highestSum);
                const Run next = readAround(Real(target));
                // A tilt centred next to the edge always joins it.
                if (direction > 0 ? next.first <= edge + 1 : next.last >= edge - 1) {
                    run = next;
                    break;
                }
                target = edge + (target - edge) / 2;
            }
        }
    }

    // Fills the sums that one tilt, centred on `target`, gives exactly.
    Run readAround(Real target)
    {
        const Real perDie = std::clamp(target / Real(m_count), 0.25L / Real(m_count),
                                       m_tilter.highestFace() - 0.25L / Real(m_count));
        std::vector<Real> tiltedDie(std::size_t(m_tilter.highestFace()) + 1);
        const Tilt tilt = m_tilter.withMean(perDie);
        m_tilter.at(tilt.theta, &tiltedDie);
        const Real centre = tilt.mean * Real(m_count);
        const int64_t middle = std::clamp<int64_t>(std::llround(target), 0, m_highestSum);

        // Half the window: beyond it the tilted sum holds too little to matter.
        const Real spread = std::sqrt(Real(m_count) * tilt.variance);
        const Real logTolerance = std::log(AliasPart / (2.6L * spread + 1.0L));
        // Where a normal distribution would hold little enough, then wider until the bound holds.
        Real half = std::ceil(std::sqrt(-2.0L * logTolerance) * spread) + 2.0L;
        while (half < Real(m_highestSum) &&
               std::max(m_tilter.tailBound(tilt, m_count, centre, half, 1),
                        m_tilter.tailBound(tilt, m_count, centre, half, -1)) > logTolerance) {
            half = std::ceil(half * 1.15L);
        }
        const int64_t halfWindow =
            std::min<int64_t>(int64_t(half) + std::abs(middle - std::llround(centre)),
                              m_highestSum);
        const std::size_t length = transformLength(std::size_t(2 * halfWindow + 1));

        std::vector<Complex> buffer(length, Complex(0.0L, 0.0L));
        for (std::size_t face = 0; face < tiltedDie.size(); ++face) {
            buffer[face % length] += tiltedDie[face];
        }
        std::vector<Complex> spectrum(length);
        transforms(length).forward.transform(buffer.data(), spectrum.data());
        // |value|^count is negligible below this |value|^2.
        const Real smallestNorm = std::exp(2.0L * NegligibleLogMagnitude / Real(m_count));
        for (Complex& value : spectrum) {
            const Real norm = std::norm(value);
            value = norm < smallestNorm
                        ? Complex(0.0L, 0.0L)
                        : std::polar(std::exp(Real(m_count) * std::log(norm) / 2.0L),
                                     std::remainder(Real(m_count) * std::arg(value), FullTurn));
        }
        transforms(length).inverse.transform(spectrum.data(), buffer.data());

        const int64_t windowFirst = std::max<int64_t>(0, middle - halfWindow);
        const int64_t windowLast = std::min(m_highestSum, middle + halfWindow);
        const auto tilted = [&](int64_t sum) {
            return buffer[std::size_t(sum % int64_t(length))].real() / Real(length);
        };
        Real peak = 0.0L;
        for (int64_t sum = windowFirst; sum <= windowLast; ++sum) {
            peak = std::max(peak, tilted(sum));
        }
        // The run reaches the farthest well-read sum on each side with nothing but well-read or
        // impossible sums between.
        const auto reach = [&](int direction) {
            int64_t farthest = middle;
            for (int64_t sum = middle + direction; sum >= windowFirst && sum <= windowLast;
                 sum += direction) {
                const Real value = tilted(sum);
                if (value >= AcceptedPart * peak) {
                    farthest = sum;
                } else if (value >= NoisePart * peak) {
                    break;
                }
            }
            return farthest;
        };
        Run read{reach(-1), reach(1), middle, 0.0L};
        for (int64_t sum = read.first; sum <= read.last; ++sum) {
            const Real value = tilted(sum);
            const bool wellRead = value >= AcceptedPart * peak ||
                                  (sum == middle && value >= NoisePart * peak);
            read.largest = std::max(
                read.largest, fill(sum, tilt.theta, tilt.logMoment, wellRead ? value : 0.0L));
        }
        return read;
    }

    Real fill(int64_t sum, Real theta, Real logMoment, Real tilted)
    {
        const auto slot = std::size_t(sum);
        if (!m_filled[slot]) {
            m_filled[slot] = true;
            m_sums[slot] = tilted > 0.0L ? tilted * std::exp(Real(m_count) * logMoment -
                                                             theta * Real(sum))
                                         : 0.0L;
        }
        return m_sums[slot];
    }

    struct Transforms
    {
        explicit Transforms(std::size_t length) : forward(length, false), inverse(length, true) {}
        kissfft<Real> forward;
        kissfft<Real> inverse;
    };

    // Neighbouring tilts mostly share a length; its twiddle factors are made once.
    const Transforms& transforms(std::size_t length)
    {
        auto found = m_transforms.find(length);
        if (found == m_transforms.end()) {
            found = m_transforms.emplace(length, Transforms(length)).first;
        }
        return found->second;
    }

    std::map<std::size_t, Transforms> m_transforms;
    Tilter m_tilter;
    int m_count;
    int64_t m_highestSum;
    std::vector<Real> m_sums;
    std::vector<bool> m_filled;
};

} // namespace

std::vector<long double> tiltedSum(const std::vector<long double>& die, int count)
{
    if (die.size() == 1) {
        return {1.0L};
    }
    return March(die, count).run();
}
