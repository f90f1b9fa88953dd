// SPDX-License-Identifier: MIT

#include "KeepDistribution.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

using Probability = IntegerDistribution::Probability;

// P(j of n results show a value) for j = 0..n, each showing it with probability p.
std::vector<Probability> binomial(uint32_t n, Probability p)
{
    std::vector<Probability> chances(n + 1, 0.0L);
    // A certain value is set apart because log1p(-1) is minus infinity, and times 0 that would
    // give NaN at j = n. For the same reason p must be above 0.
    if (p >= 1.0L) {
        chances[n] = 1.0L;
        return chances;
    }
    const Probability logP = std::log(p);
    const Probability logQ = std::log1p(-p);
    // Works in logarithms, with lgamma(m + 1) as the logarithm of m!, so that large factorials do
    // not overflow. For n = 2 and p = 0.5 the chances are 0.25, 0.5 and 0.25.
    const Probability logAll = std::lgamma(Probability(n) + 1.0L);
    for (uint32_t j = 0; j <= n; ++j) {
        chances[j] = std::exp(logAll - std::lgamma(Probability(j) + 1.0L) -
                              std::lgamma(Probability(n - j) + 1.0L) + Probability(j) * logP +
                              Probability(n - j) * logQ);
    }
    return chances;
}

struct Worths
{
    int64_t lowest;
    int64_t highest;
};

Worths worthsOf(const std::vector<KeepDistribution::Face>& faces)
{
    // Starting from 0 keeps 0 within the range, so the sum of no kept results, and every partial
    // sum, has a slot in the walk.
    Worths worths{0, 0};
    for (const KeepDistribution::Face& face : faces) {
        worths.lowest = std::min(worths.lowest, face.worth);
        worths.highest = std::max(worths.highest, face.worth);
    }
    return worths;
}

} // namespace

double KeepDistribution::cost(const std::vector<Face>& ascending, uint32_t results)
{
    const Worths worths = worthsOf(ascending);
    const double sums = double(results) * double(worths.highest - worths.lowest) + 1.0;
    // For each face and sum, the pairs of results placed and results showing number about results
    // * results / 2.
    return double(ascending.size()) * double(results) * double(results) * sums / 2.0;
}

IntegerDistribution KeepDistribution::of(const std::vector<Face>& ascending, uint32_t results,
                                         uint32_t droppedLow, uint32_t droppedHigh)
{
    // Widened to 64 bits so that the two counts cannot wrap around when added. No results at all
    // end here too.
    if (uint64_t(droppedLow) + droppedHigh >= results) {
        return IntegerDistribution::certain(0);
    }
    // Ranks (from 0, ascending) from firstKept up to but not including endKept are kept.
    const uint32_t firstKept = droppedLow;
    // Four dice with the lowest dropped keep ranks 1 to 3: firstKept is 1, endKept 4 and kept 3.
    const uint32_t endKept = results - droppedHigh;
    const uint32_t kept = endKept - firstKept;
    const Worths worths = worthsOf(ascending);
    const int64_t lowestSum = int64_t(kept) * worths.lowest;
    const auto sums = std::size_t(int64_t(kept) * (worths.highest - worths.lowest) + 1);

    // walk[placed][sum - lowestSum]: `placed` results lie below the current value, their kept
    // ones adding up to sum.
    std::vector<std::vector<Probability>> walk(results, std::vector<Probability>(sums, 0.0L));
    std::vector<std::vector<Probability>> next = walk;
    std::vector<Probability> done(sums, 0.0L);
    // At the start nothing is placed and the kept sum is 0, which lies at slot -lowestSum.
    walk[0][std::size_t(-lowestSum)] = 1.0L;

    Probability above = 1.0L;
    for (const Face& face : ascending) {
        if (face.chance <= 0.0L) {
            continue;
        }
        // The chance of this value for a result known to be at least it.
        const Probability share = std::min(1.0L, face.chance / above);
        // For a die of 6 sides the shares run 1/6, 1/5, 1/4 and so on up to 1, as the values
        // passed are ruled out.
        above -= face.chance;
        // After the swap, next still holds the state from an earlier face, and the steps below add
        // to it.
        for (auto& row : next) {
            std::fill(row.begin(), row.end(), 0.0L);
        }
        for (uint32_t placed = 0; placed < results; ++placed) {
            const uint32_t left = results - placed;
            std::vector<Probability> showing;
            for (std::size_t sum = 0; sum < sums; ++sum) {
                const Probability chance = walk[placed][sum];
                if (chance == 0.0L) {
                    continue;
                }
                // The binomial depends only on left and share, so it is worked out once per row,
                // and only if the row has a reachable sum.
                if (showing.empty()) {
                    showing = binomial(left, share);
                }
                for (uint32_t j = 0; j <= left; ++j) {
                    if (showing[j] == 0.0L) {
                        continue;
                    }
                    const uint32_t reached = placed + j;
                    // The results showing this value take ranks placed to reached - 1; those
                    // within the kept ranks count. With the lowest of four dropped, three dice
                    // showing 2 from placed = 0 keep two and add 4. The difference is signed
                    // because it is negative when the ranks do not meet.
                    const uint32_t keptHere =
                        uint32_t(std::max<int64_t>(0, int64_t(std::min(reached, endKept)) -
                                                          int64_t(std::max(placed, firstKept))));
                    const std::size_t target =
                        std::size_t(int64_t(sum) + int64_t(keptHere) * face.worth);
                    // Once the kept ones are placed, the rest are dropped whatever they show.
                    if (reached == results || reached >= endKept) {
                        done[target] += chance * showing[j];
                    } else {
                        next[reached][target] += chance * showing[j];
                    }
                }
            }
        }
        std::swap(walk, next);
    }
    // The constructor trims the sums that cannot occur at either end and scales away round-off.
    return {lowestSum, std::move(done)};
}
