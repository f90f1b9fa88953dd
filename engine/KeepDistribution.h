// SPDX-License-Identifier: MIT

#pragma once

#include "IntegerDistribution.h"

#include <cstdint>
#include <vector>

// What the kept results of a pool of independent, alike results add up to, when the results are
// sorted by value and a stretch at each end is dropped: the lowest `droppedLow` and the highest
// `droppedHigh`. Going up from the lowest value, the results not yet placed are alike and above
// the values passed, so the number showing the current value is binomial; the walk keeps the
// probability of each (results placed, kept sum) pair. A kept result adds the worth of its value:
// the value itself for a sum, its success or failure for a count.
class KeepDistribution
{
public:
    struct Face
    {
        int64_t worth;
        IntegerDistribution::Probability chance;
    };

    // Faces in ascending order of value, their chances adding up to 1.
    static IntegerDistribution of(const std::vector<Face>& ascending, uint32_t results,
                                  uint32_t droppedLow, uint32_t droppedHigh);
    // The multiply-adds of() takes.
    static double cost(const std::vector<Face>& ascending, uint32_t results);
};
