// SPDX-License-Identifier: MIT

#include "CDiceRoller.h"

#include "CrtRandom.h"
#include "CycleRoller.h"
#include "DieType.h"
#include "RangeDraw.h"

#include <ctime>
#include <optional>

namespace {

// The process generator, one bit per call.
struct ProcessBits
{
    static uint32_t nextBits(int count)
    {
        uint32_t bits = 0;
        // The first call supplies the lowest bit, so calls returning odd, even, odd give binary
        // 101, which is 5.
        for (int bit = 0; bit < count; ++bit) {
            bits |= uint32_t(CrtRandom::rand() & 1) << bit;
        }
        return bits;
    }

    static bool lands(const RangeDraw::Attempt& attempt)
    {
        // Reads the state without stepping it, so asking uses up no number of the sequence.
        return CycleRoller::lands(attempt, CrtRandom::state());
    }
};

int32_t plusBonus(uint32_t value, int32_t bonus)
{
    // Adding as unsigned wraps modulo 2^32 where a signed sum could overflow; 3 with a bonus of -5
    // still comes out as -2.
    return int32_t(value + uint32_t(bonus));
}

} // namespace

bool CDiceRoller::s_bSeeded = false;

CDiceRoller::CDiceRoller()
{
    // Seeding again for each press would restart the sequence, and two presses within one second
    // would roll the same numbers.
    if (!s_bSeeded) {
        CrtRandom::srand(uint32_t(time(nullptr)));
        s_bSeeded = true;
    }
}

uint32_t CDiceRoller::RandomRange(uint32_t lo, uint32_t hi)
{
    ProcessBits bits;
    return RangeDraw::draw(bits, lo, hi);
}

int32_t CDiceRoller::RollDice(uint32_t count, int type, int32_t bonus)
{
    return sumOfDice(dicePerTotal(count), type, bonus);
}

int32_t CDiceRoller::sumOfDice(int dice, int type, int32_t bonus)
{
    // Leaves before the bonus is added, so zero dice with a bonus of 5 give 0, not 5.
    if (dice == 0) {
        return 0;
    }
    // A negative count rolls nothing, so only a count above zero finds out the type is wrong.
    if (dice > 0 && !isDieType(type)) {
        return 0;
    }
    const uint32_t sides = dieSides(type);
    uint32_t sum = 0;
    for (int die = 0; die < dice; ++die) {
        sum += RandomRange(1, sides);
    }
    return plusBonus(sum, bonus);
}

void CDiceRoller::rollLongPress(const RollRequest& request, std::vector<int32_t>& totals)
{
    const std::optional<CycleRoller::Press> press = CycleRoller::pressFor(request);
    const double callsPerDraw =
        !press || press->hi <= press->lo
            ? 0.0
            : RangeDraw::expectedCalls(RangeDraw::attemptFrom(ProcessBits(), press->lo, press->hi));
    // The product is taken in double because two 32-bit counts could wrap. 100 dice by 100 totals
    // at 4 calls a draw make 40000, below 65536, so they are rolled singly.
    if (!press || double(press->drawsPerTotal) * press->totalCount * callsPerDraw <
                      double(FewestCallsWorthWalking)) {
        RollTotalsReference(request, totals);
        return;
    }
    // The walk works on a copy of the state; without storing its end state, the next press would
    // repeat these numbers.
    CrtRandom::setState(CycleRoller::appendTotals(CrtRandom::state(), *press, totals));
}

void CDiceRoller::RollTotalsReference(const RollRequest& request, std::vector<int32_t>& totals)
{
    const int dice = dicePerTotal(request.diceCount);
    const uint32_t rollCount = totalsInPress(request.rollCount);
    for (uint32_t roll = 0; roll < rollCount; ++roll) {
        if (request.dieType != DieType::None) {
            totals.push_back(sumOfDice(dice, request.dieType, request.bonus));
        } else {
            // A free range takes one draw per total, whatever the dice count.
            totals.push_back(
                plusBonus(RandomRange(request.minimum, request.maximum), request.bonus));
        }
    }
}
