// SPDX-License-Identifier: MIT

#pragma once

#include "RangeDraw.h"
#include "RollRequest.h"

#include <cstdint>
#include <optional>
#include <vector>

// The exact shortcut for long presses. Every bit a draw uses is bit 16 of the generator state,
// and bits 0 to 16 of the state step on their own through one cycle of 2^17 positions. A draw of
// lo..hi is therefore decided by that position alone, and so is the position it leaves: a press
// walks through positions that must repeat within 2^17 draws. Once a position comes back, the
// stretch since its first visit repeats for the rest of the press, and every later total is read
// off the prefix sums of the walk. The walk's storage is kept for the next press, grown only when a
// walk needs more than any before it (at most 1.5 MiB); like the generator itself it serves one
// thread.
class CycleRoller
{
public:
    struct Press
    {
        uint32_t lo;
        uint32_t hi;
        uint32_t drawsPerTotal; // at least 1
        int32_t bonus;
        uint32_t totalCount;
    };

    // A request as totals of draws of one range: 1..sides per die, or the request's range once
    // per total, with the counts the roll applies (dicePerTotal, totalsInPress). Nothing for a
    // request that draws nothing: no dice, a negative count (as 16 bits) or a type that is not a
    // die.
    static std::optional<Press> pressFor(const RollRequest& request);

    // Appends press.totalCount totals, each the sum of drawsPerTotal draws of lo..hi
    // (RangeDraw::draw, so 0 when hi is not above lo) plus bonus, wrapped to 32 bits, as the
    // generator would give them from `state`. Returns the generator state after the last draw.
    static uint32_t appendTotals(uint32_t state, const Press& press, std::vector<int32_t>& totals);

    // Whether the attempts, made by the generator from `state` on, ever land. Each attempt starts
    // where the last one ended, so 2^17 of them start on every cycle index they can reach; when
    // all of those fail, every later one does too. Decided from the cycle once per range (the
    // last few are remembered), not by trying.
    static bool lands(const RangeDraw::Attempt& attempt, uint32_t state);
};
