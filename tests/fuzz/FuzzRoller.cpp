// SPDX-License-Identifier: MIT

// Fuzzes the fast press, and the cycle walk under it, against rolling one total at a time: for
// every seed and press the totals and the generator state after them must agree.
#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "CycleRoller.h"
#include "DieType.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Reads the input front to back; past its end every value reads as zero.
class InputReader
{
public:
    InputReader(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {}

    template <typename T>
    T next()
    {
        T value{};
        const size_t count = m_size - m_offset < sizeof(T) ? m_size - m_offset : sizeof(T);
        std::memcpy(&value, m_data + m_offset, count);
        m_offset += count;
        return value;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
};

// Keeps one input to some thousands of draws, so that rolling one by one stays quick.
constexpr uint32_t MostDraws = 8000;

void expect(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// A draw's attempts start on at most 2^17 cycle positions before they repeat, of at most 32 calls
// each, and the offset drawn where none lands needs no more: a draw that has not landed after
// this many calls never would.
constexpr uint64_t MostCallsPerDraw = 2 * 32 * CrtRandom::LowBitPeriod;

// Generator calls from one state to another, or more than `most` when it is further away.
uint64_t callsBetween(uint32_t from, uint32_t to, uint64_t most)
{
    uint64_t calls = 0;
    while (from != to && calls <= most) {
        from = CrtRandom::next(from);
        ++calls;
    }
    return calls;
}

void checkOneDraw(CDiceRoller& roller, uint32_t seed, uint32_t lo, uint32_t hi)
{
    CrtRandom::srand(seed);
    const uint32_t value = roller.RandomRange(lo, hi);
    expect(hi <= lo ? value == 0 : value >= lo && value <= hi);
    expect(callsBetween(seed, CrtRandom::state(), MostCallsPerDraw) <= MostCallsPerDraw);
}

void checkOneRoll(CDiceRoller& roller, uint32_t seed, const RollRequest& request)
{
    CrtRandom::srand(seed);
    const int32_t total = roller.RollDice(request.diceCount, request.dieType, request.bonus);
    const int dice = dicePerTotal(request.diceCount);
    if (dice == 0 || (dice > 0 && !isDieType(request.dieType))) {
        expect(total == 0);
        return;
    }
    if (dice < 0) {
        expect(total == request.bonus);
        return;
    }
    const uint32_t sum = uint32_t(total) - uint32_t(request.bonus);
    expect(sum >= uint32_t(dice) && sum <= uint32_t(dice) * dieSides(request.dieType));
    expect(callsBetween(seed, CrtRandom::state(), uint64_t(dice) * MostCallsPerDraw) <=
           uint64_t(dice) * MostCallsPerDraw);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InputReader input(data, size);
    const uint32_t seed = input.next<uint32_t>();
    RollRequest request;
    request.dieType = int(input.next<uint8_t>() % 14) - 1;
    request.diceCount = input.next<uint32_t>();
    request.bonus = input.next<int32_t>();
    request.minimum = input.next<uint32_t>();
    request.maximum = input.next<uint32_t>();
    const int dice = request.dieType == DieType::None ? 1 : dicePerTotal(request.diceCount);
    const uint32_t drawsPerTotal = dice > 0 ? uint32_t(dice) : 1;
    request.rollCount = input.next<uint16_t>() % (MostDraws / drawsPerTotal + 1);

    CDiceRoller roller;
    checkOneDraw(roller, seed, request.minimum, request.maximum);
    if (request.dieType != DieType::None) {
        checkOneRoll(roller, seed, request);
    }

    std::vector<int32_t> reference;
    CrtRandom::srand(seed);
    roller.RollTotalsReference(request, reference);
    const uint32_t referenceState = CrtRandom::state();

    std::vector<int32_t> fast;
    CrtRandom::srand(seed);
    roller.RollTotals(request, fast);
    expect(fast == reference && CrtRandom::state() == referenceState);

    // The walk on its own, also for presses short enough to be rolled one by one.
    const std::optional<CycleRoller::Press> press = CycleRoller::pressFor(request);
    if (!press) {
        expect(referenceState == seed);
        return 0;
    }
    std::vector<int32_t> walked;
    expect(CycleRoller::appendTotals(seed, *press, walked) == referenceState &&
           walked == reference);
    return 0;
}
