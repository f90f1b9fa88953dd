#include "CDiceRoller.h"

#include "CrtRandom.h"
#include "CycleRoller.h"
#include "DieType.h"
#include "RangeDraw.h"

#include <ctime>
#include <optional>

namespace {

// Below this many expected generator calls a press is rolled one total at a time: walking the
// generator's cycle costs more per draw until it can skip ahead.
constexpr double CycleWalkThreshold = 65536.0;
// No draw averages more than 64 calls (an attempt of 32 bits at a range that accepts half of
// them), so presses of fewer draws than this are short whatever they draw.
constexpr uint64_t FewestDrawsWorthWalking = uint64_t(CycleWalkThreshold) / 64;

// The process generator, one bit per call.
struct ProcessBits
{
    static uint32_t nextBits(int count)
    {
        uint32_t bits = 0;
        for (int bit = 0; bit < count; ++bit) {
            bits |= uint32_t(CrtRandom::rand() & 1) << bit;
        }
        return bits;
    }
};

int32_t plusBonus(uint32_t value, int32_t bonus)
{
    return int32_t(value + uint32_t(bonus));
}

} // namespace

bool CDiceRoller::s_bSeeded = false;

CDiceRoller::CDiceRoller()
{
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
    const int dice = diceInCount(count);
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

// Inline, so that a short press costs RollTotals no more than it costs the reference.
inline void CDiceRoller::rollOneByOne(const RollRequest& request, std::vector<int32_t>& totals)
{
    for (uint32_t roll = 0; roll < request.rollCount; ++roll) {
        if (request.dieType != DieType::None) {
            totals.push_back(RollDice(request.diceCount, request.dieType, request.bonus));
        } else {
            totals.push_back(
                plusBonus(RandomRange(request.minimum, request.maximum), request.bonus));
        }
    }
}

void CDiceRoller::RollTotals(const RollRequest& request, std::vector<int32_t>& totals)
{
    const uint64_t drawsAtMost = request.dieType == DieType::None
                                     ? request.rollCount
                                     : uint64_t(request.rollCount) * (request.diceCount & 0xFFFF);
    if (drawsAtMost < FewestDrawsWorthWalking) {
        rollOneByOne(request, totals);
        return;
    }
    const std::optional<CycleRoller::Press> press = CycleRoller::pressFor(request);
    if (!press || double(press->drawsPerTotal) * press->totalCount *
                          RangeDraw::expectedCalls(press->lo, press->hi) <
                      CycleWalkThreshold) {
        rollOneByOne(request, totals);
        return;
    }
    CrtRandom::setState(CycleRoller::appendTotals(CrtRandom::state(), *press, totals));
}

void CDiceRoller::RollTotalsReference(const RollRequest& request, std::vector<int32_t>& totals)
{
    rollOneByOne(request, totals);
}
