// SPDX-License-Identifier: MIT

#include "KeepDistribution.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// P(j of n dice show a face) for j = 0..n, each die showing it with probability p.
std::vector<double> binomial(uint32_t n, double p)
{
    std::vector<double> chances(n + 1, 0.0);
    double choose = 1.0;
    for (uint32_t j = 0; j <= n; ++j) {
        chances[j] = choose * std::pow(p, double(j)) * std::pow(1.0 - p, double(n - j));
        choose = choose * double(n - j) / double(j + 1);
    }
    return chances;
}

} // namespace

KeepDistribution KeepDistribution::of(uint32_t sides, uint32_t dice, uint32_t kept, bool highest)
{
    const std::size_t sums = std::size_t(kept) * sides + 1;
    // walk[placed][sum]: the probability that `placed` dice lie above the current face (fewer
    // than kept, so all of them count) and add up to `sum`.
    std::vector<std::vector<double>> walk(kept, std::vector<double>(sums, 0.0));
    std::vector<std::vector<double>> next = walk;
    std::vector<double> done(sums, 0.0);
    walk[0][0] = 1.0;

    for (uint32_t face = sides; face >= 1; --face) {
        for (auto& row : next) {
            std::fill(row.begin(), row.end(), 0.0);
        }
        for (uint32_t placed = 0; placed < kept; ++placed) {
            const uint32_t left = dice - placed;
            const uint32_t stillKept = kept - placed;
            const std::vector<double> showing = binomial(left, 1.0 / face);
            // Enough dice on this face fill the kept ones: the rest no longer matter.
            double filling = 0.0;
            for (uint32_t j = stillKept; j <= left; ++j) {
                filling += showing[j];
            }
            // The sums `placed` dice above this face can make.
            const std::size_t lowestSum = std::size_t(placed) * (face + 1);
            const std::size_t highestSum = std::size_t(placed) * sides;
            for (std::size_t sum = lowestSum; sum <= highestSum; ++sum) {
                const double chance = walk[placed][sum];
                if (chance == 0.0) {
                    continue;
                }
                for (uint32_t j = 0; j < stillKept; ++j) {
                    next[placed + j][sum + std::size_t(j) * face] += chance * showing[j];
                }
                done[sum + std::size_t(stillKept) * face] += chance * filling;
            }
        }
        std::swap(walk, next);
    }

    KeepDistribution distribution;
    distribution.m_lowest = kept;
    distribution.m_probabilities.assign(done.begin() + kept, done.end());
    if (!highest) {
        // The lowest kept dice are the highest ones of the dice turned over (face f as
        // sides + 1 - f), so a sum s of them is kept·(sides + 1) - s of those.
        std::reverse(distribution.m_probabilities.begin(), distribution.m_probabilities.end());
    }
    return distribution;
}
