// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

// The distribution of the sum of `count` independent dice that show x = 0 .. die.size() - 1 with
// probability die[x] (die[0] and die.back() above 0, the possible x without a common factor
// above 1): [s] is the probability of the sum s. Each probability is within about 1e-13 relative
// of the exact one down to IntegerDistribution::Vanishing; smaller ones may be 0.
//
// An inverse transform of the sum's spectrum is exact near the middle only: its round-off is
// shared evenly by all sums, so far in the tails it outweighs the probabilities themselves.
// Tilting every die by exp(theta x) moves the middle of the sum to any chosen total, where the
// transform is exact again, and the factor is divided out afterwards; a march of tilts outwards
// from the middle covers every sum down to the smallest probability kept.
std::vector<long double> tiltedSum(const std::vector<long double>& die, int count);
