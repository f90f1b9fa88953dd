// SPDX-License-Identifier: MIT

#pragma once

#include "RollRequest.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Uniform numbers and dice totals from the process generator (CrtRandom). Create one per press
// of Roll: the first one of the process seeds the generator from the clock, and the sequence then
// continues across presses.
class CDiceRoller
{
public:
    CDiceRoller();

    // A number from lo to hi; 0 when hi is not above lo.
    uint32_t RandomRange(uint32_t lo, uint32_t hi);
    // The sum of count dice of a DieType, plus bonus. Only the low 16 bits of count matter, as a
    // signed number: 0 gives 0, a negative count gives the bonus alone. A type that is not a die
    // gives 0 as soon as a die is to be rolled.
    int32_t RollDice(uint32_t count, int type, int32_t bonus);

    // Appends the press's totals (totalsInPress of them, each of dicePerTotal dice), each as
    // RollDice or RandomRange would give it, leaving the generator where those calls would have
    // left it; large presses take a small fraction of the time and nothing is allocated but the
    // list's own growth.
    void RollTotals(const RollRequest& request, std::vector<int32_t>& totals)
    {
        // Inline, so that a short press costs no more than the reference does.
        if (isShort(request)) {
            RollTotalsReference(request, totals);
        } else {
            rollLongPress(request, totals);
        }
    }
    // The same, one total at a time, die by die.
    void RollTotalsReference(const RollRequest& request, std::vector<int32_t>& totals);

private:
    // A press expected to take fewer generator calls than this is rolled one total at a time:
    // walking the generator's cycle costs more per draw until it can skip ahead.
    static constexpr uint64_t FewestCallsWorthWalking = 65536;
    // No die averages more than this many calls (an attempt of 7 bits at 1..100).
    static constexpr uint64_t MostCallsPerDie = 16;

    // Decides FewestCallsWorthWalking from the counts alone, for the presses of dice that fall
    // short of it whatever they draw. A free range is left to rollLongPress: where few of its
    // attempts land, one draw can take many thousands of calls.
    static bool isShort(const RollRequest& request)
    {
        if (request.dieType == DieType::None) {
            return false;
        }
        // A negative count rolls nothing.
        const int dice = dicePerTotal(request.diceCount);
        const uint64_t drawsAtMost =
            uint64_t(totalsInPress(request.rollCount)) * uint64_t(std::max(dice, 0));
        return drawsAtMost * MostCallsPerDie < FewestCallsWorthWalking;
    }
    void rollLongPress(const RollRequest& request, std::vector<int32_t>& totals);
    int32_t sumOfDice(int dice, int type, int32_t bonus);

    static bool s_bSeeded;
};
