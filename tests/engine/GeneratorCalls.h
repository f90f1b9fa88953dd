// SPDX-License-Identifier: MIT

#pragma once

#include "CrtRandom.h"

#include <cstdint>
#include <optional>

// How many generator calls lead from one state to another, looking no further than `limit`.
inline std::optional<uint64_t> callsBetween(uint32_t before, uint32_t after, uint64_t limit)
{
    uint32_t state = before;
    for (uint64_t calls = 0; calls <= limit; ++calls) {
        if (state == after) {
            return calls;
        }
        state = CrtRandom::next(state);
    }
    return std::nullopt;
}
