// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

// Totals of one expression, continuing one sequence from call to call.
class TotalSource
{
public:
    virtual ~TotalSource() = default;
    // Replaces the contents of totals with the next count totals.
    virtual void next(uint32_t count, std::vector<int32_t>& totals) = 0;
};
