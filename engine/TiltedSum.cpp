// SPDX-License-Identifier: MIT

#include "TiltedSum.h"

#include "IntegerDistribution.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <kissfft.hh>
#include <limits>
#include <map>

namespace {

using Real = long double;
using Complex = std::complex<Real>;

// A tilted sum is read where it is at least this part of its peak. The round-off of its spectrum
// grows with the number of dice (each power multiplies it) and is shared by every sum; measured
// against whole-number counts of thousands of dice it stays below 1e-13 of what is read here.
constexpr Real AcceptedPart = 1e-3L;
// Below this part of the peak, a value between read ones is round-off: an impossible sum.
constexpr Real NoisePart = 1e-15L;
// The mass of the tilted sum folded in from beyond the window, against the smallest value read.
constexpr Real AliasPart = 1e-14L * AcceptedPart;
// The march stops where the probabilities vanish.
constexpr Real Vanishing = IntegerDistribution::Vanishing;
// Spectrum values below exp(this) of the peak add nothing.
constexpr Real NegligibleLogMagnitude = -60.0L;
// A spectrum with no more frequencies that matter than this, of a die with no more faces, is
// summed at each sum read, which is quicker than transforming all of it.
constexpr std::size_t MostSummedFrequencies = 96;
constexpr std::size_t MostDirectFaces = 256;

constexpr Real FullTurn = 6.283185307179586476925286766559L;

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
    explicit Tilter(const std::vector<Real>& die)
        : m_die(die)
    {}

    Real highestFace() const { return Real(m_die.size() - 1); }

    // log E[exp(theta x)]. The weights exp(theta x) are taken relative to the largest one, as
    // powers of exp(-|theta|) made by multiplying: one exponential per call, none overflowing.
    Real logMoment(Real theta, std::vector<Real>* weights = nullptr) const
    {
        const Real step = std::exp(-std::fabs(theta));
        const std::size_t last = m_die.size() - 1;
        Real power = 1.0L;
        Real sum = 0.0L;
        for (std::size_t index = 0; index <= last; ++index) {
            const std::size_t face = theta >= 0.0L ? last - index : index;
            const Real weight = m_die[face] * power;
            sum += weight;
            if (weights != nullptr) {
                (*weights)[face] = weight;
            }
            power *= step;
        }
        return (theta >= 0.0L ? theta * Real(last) : 0.0L) + std::log(sum);
    }

    Tilt at(Real theta, std::vector<Real>* tilted = nullptr) const
    {
        std::vector<Real> local;
        std::vector<Real>& weights = tilted != nullptr ? *tilted : local;
        weights.resize(m_die.size());
        Tilt tilt;
        tilt.theta = theta;
        tilt.logMoment = logMoment(theta, &weights);
        Real total = 0.0L;
        Real first = 0.0L;
        for (std::size_t face = 0; face < weights.size(); ++face) {
            total += weights[face];
            first += weights[face] * Real(face);
        }
        tilt.mean = first / total;
        Real second = 0.0L;
        for (std::size_t face = 0; face < weights.size(); ++face) {
            weights[face] /= total;
            const Real offset = Real(face) - tilt.mean;
            second += weights[face] * offset * offset;
        }
        tilt.variance = second;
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
            return Real(count) * (logMoment(tilt.theta + shift) - tilt.logMoment) - shift * centre -
                   lambda * distance;
        };
        const Real spread = Real(count) * tilt.variance + 1.0L;
        Real high = 8.0L * distance / spread;
        Real low = 0.0L;
        // A convex function of lambda: golden section. Any lambda gives a true bound, so a rough
        // minimum only widens the window a little.
        constexpr Real Golden = 0.6180339887498948482L;
        Real left = high - Golden * (high - low);
        Real right = low + Golden * (high - low);
        Real atLeft = exponent(left);
        Real atRight = exponent(right);
        for (int step = 0; step < 24; ++step) {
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
    std::vector<Real> m_die;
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
        : m_tilter(die)
        , m_count(count)
        , m_highestSum(int64_t(die.size() - 1) * count)
        , m_sums(std::size_t(m_highestSum) + 1, 0.0L)
        , m_filled(m_sums.size(), false)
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
            const int64_t reach = std::max<int64_t>(
                1, (direction > 0 ? run.last - run.centre : run.centre - run.first) * 4 / 5);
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
        std::vector<Real> tiltedDie;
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
        const int64_t halfWindow = std::min<int64_t>(
            int64_t(half) + std::abs(middle - std::llround(centre)), m_highestSum);
        const std::size_t length = transformLength(std::size_t(2 * halfWindow + 1));

        const int64_t windowFirst = std::max<int64_t>(0, middle - halfWindow);
        const int64_t windowLast = std::min(m_highestSum, middle + halfWindow);
        const std::function<Real(int64_t)> sums = tiltedSums(tiltedDie, length);
        std::vector<Real> known(std::size_t(windowLast - windowFirst + 1), -1.0L);
        const auto tilted = [&](int64_t sum) {
            Real& value = known[std::size_t(sum - windowFirst)];
            if (value == -1.0L) {
                value = sums(sum);
            }
            return value;
        };
        // The tilted sum peaks within a few spreads of its mean.
        Real peak = 0.0L;
        const int64_t mean = std::llround(centre);
        const auto near = int64_t(std::ceil(3.0L * spread)) + 2;
        for (int64_t sum = std::max(windowFirst, mean - near);
             sum <= std::min(windowLast, mean + near); ++sum) {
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
            const bool wellRead =
                value >= AcceptedPart * peak || (sum == middle && value >= NoisePart * peak);
            read.largest = std::max(read.largest,
                                    fill(sum, tilt.theta, tilt.logMoment, wellRead ? value : 0.0L));
        }
        return read;
    }

    // The spectrum of count tilted dice at frequency k of `length`, from the die's.
    Complex sumSpectrum(Complex die, Real smallestNorm) const
    {
        const Real norm = std::norm(die);
        if (norm < smallestNorm) {
            return {0.0L, 0.0L};
        }
        return std::polar(std::exp(Real(m_count) * std::log(norm) / 2.0L),
                          std::remainder(Real(m_count) * std::arg(die), FullTurn));
    }

    // The tilted sum, cyclically of period `length`: where only the lowest frequencies of its
    // spectrum matter, summed at each sum asked for; else all of them by the inverse transform.
    std::function<Real(int64_t)> tiltedSums(const std::vector<Real>& die, std::size_t length)
    {
        const Real smallestNorm = std::exp(2.0L * NegligibleLogMagnitude / Real(m_count));
        // Which frequencies matter, found in double precision with room to spare.
        std::vector<std::complex<double>> rough(length);
        std::vector<std::complex<double>> roughSpectrum(length);
        for (std::size_t face = 0; face < die.size(); ++face) {
            rough[face % length] += double(die[face]);
        }
        roughTransform(length).transform(rough.data(), roughSpectrum.data());
        const double roughSmallest =
            double(std::exp(2.0L * (NegligibleLogMagnitude - 20.0L) / Real(m_count)));
        std::size_t highest = 0;
        for (std::size_t frequency = 0; frequency <= length / 2; ++frequency) {
            if (std::norm(roughSpectrum[frequency]) >= roughSmallest) {
                highest = frequency;
            }
        }
        const auto cycle = int64_t(length);
        if (highest <= MostSummedFrequencies && 2 * highest < length &&
            die.size() <= MostDirectFaces) {
            std::vector<Complex> spectrum(highest + 1);
            for (std::size_t frequency = 0; frequency <= highest; ++frequency) {
                Complex value(0.0L, 0.0L);
                for (std::size_t face = 0; face < die.size(); ++face) {
                    const auto turns = int64_t((frequency * face) % length);
                    value += std::polar(die[face], -FullTurn * Real(turns) / Real(cycle));
                }
                spectrum[frequency] = sumSpectrum(value, smallestNorm);
            }
            return [spectrum = std::move(spectrum), cycle](int64_t sum) {
                const Real angle = FullTurn * Real(sum % cycle) / Real(cycle);
                const Real turnReal = std::cos(angle);
                const Real turnImaginary = std::sin(angle);
                // Horner's rule for the sum over k >= 1 of spectrum[k] turn^k, in real
                // arithmetic: std::complex's product checks for infinities at every step.
                Real real = 0.0L;
                Real imaginary = 0.0L;
                for (std::size_t frequency = spectrum.size() - 1; frequency >= 1; --frequency) {
                    const Real nextReal =
                        real * turnReal - imaginary * turnImaginary + spectrum[frequency].real();
                    imaginary =
                        real * turnImaginary + imaginary * turnReal + spectrum[frequency].imag();
                    real = nextReal;
                }
                const Real restReal = real * turnReal - imaginary * turnImaginary;
                return (spectrum[0].real() + 2.0L * restReal) / Real(cycle);
            };
        }

        std::vector<Complex> buffer(length, Complex(0.0L, 0.0L));
        for (std::size_t face = 0; face < die.size(); ++face) {
            buffer[face % length] += die[face];
        }
        std::vector<Complex> spectrum(length);
        transforms(length).forward.transform(buffer.data(), spectrum.data());
        for (Complex& value : spectrum) {
            value = sumSpectrum(value, smallestNorm);
        }
        transforms(length).inverse.transform(spectrum.data(), buffer.data());
        return [buffer = std::move(buffer), cycle](int64_t sum) {
            return buffer[std::size_t(sum % cycle)].real() / Real(cycle);
        };
    }

    const kissfft<double>& roughTransform(std::size_t length)
    {
        auto found = m_roughTransforms.find(length);
        if (found == m_roughTransforms.end()) {
            found = m_roughTransforms.emplace(length, kissfft<double>(length, false)).first;
        }
        return found->second;
    }

    Real fill(int64_t sum, Real theta, Real logMoment, Real tilted)
    {
        const auto slot = std::size_t(sum);
        if (!m_filled[slot]) {
            m_filled[slot] = true;
            m_sums[slot] = tilted > 0.0L
                               ? tilted * std::exp(Real(m_count) * logMoment - theta * Real(sum))
                               : 0.0L;
        }
        return m_sums[slot];
    }

    struct Transforms
    {
        explicit Transforms(std::size_t length)
            : forward(length, false)
            , inverse(length, true)
        {}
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
    std::map<std::size_t, kissfft<double>> m_roughTransforms;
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
