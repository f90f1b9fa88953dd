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

    // Appends request.rollCount totals, each as RollDice or RandomRange would give it, leaving the
    // generator where those calls would have left it; large presses take a small fraction of the
    // time.
    void RollTotals(const RollRequest& request, std::vector<int32_t>& totals)
    {
        // Inline, so that a short press costs no more than the reference does.
        if (isShort(request)) {
            RollTotalsReference(request, totals);
        } else {
            rollLongPress(request, totals);
        }
    }
    // The same, one RollDice or RandomRange call per total.
    void RollTotalsReference(const RollRequest& request, std::vector<int32_t>& totals);

private:
    // No draw averages more than 64 generator calls (an attempt of 32 bits at a range that
    // accepts half of them), so a press of fewer draws than this is short whatever it draws.
    static constexpr uint64_t FewestDrawsWorthWalking = 65536 / 64;

    static bool isShort(const RollRequest& request)
    {
        // A negative count rolls nothing.
        const int dice = request.dieType == DieType::None ? 1 : diceInCount(request.diceCount);
        const uint64_t drawsAtMost = uint64_t(request.rollCount) * uint64_t(std::max(dice, 0));
        return drawsAtMost < FewestDrawsWorthWalking;
    }
    void rollLongPress(const RollRequest& request, std::vector<int32_t>& totals);

    static bool s_bSeeded;
};
