// SPDX-License-Identifier: MIT

#pragma once

#include "CrtRandom.h"
#include "RollRequest.h"
#include "TotalCounts.h"
#include "TotalStatistics.h"

#include <cstdint>
#include <utility>
#include <vector>

// One press of Roll as it happened: what was rolled, with the entry limits applied, the
// generator's state just before the first total and just after the last, and the totals.
struct PressRecord
{
    // The request with the roll's rules applied to its counts, so that what the press shows
    // and the command that repeats it name the dice that were rolled.
    static RollRequest asRolled(RollRequest request)
    {
        request.diceCount = uint32_t(dicePerTotal(request.diceCount));
        request.rollCount = totalsInPress(request.rollCount);
        return request;
    }

    RollRequest request;
    uint32_t stateBefore = 0;
    uint32_t stateAfter = 0;
    std::vector<int32_t> totals;
    // The totals counted and their figures, made once per press for the grid and every window
    // that shows them; setTotals() keeps them with the totals.
    TotalCounts counts;
    TotalStatistics figures;

    void setTotals(std::vector<int32_t> rolled)
    {
        totals = std::move(rolled);
        counts = TotalCounts::of(totals);
        figures = TotalStatistics::of(counts);
    }

    uint64_t generatorCalls() const { return CrtRandom::callsBetween(stateBefore, stateAfter); }
    // Past the cycle of the bit the dice are drawn from, a press repeats its own dice.
    bool exceedsGeneratorCycle() const { return generatorCalls() > CrtRandom::LowBitPeriod; }
};
