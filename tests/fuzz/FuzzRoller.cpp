// Fuzzes the fast press, and the cycle walk under it, against rolling one total at a time: for
// every seed and press the totals and the generator state after them must agree.
#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "CycleRoller.h"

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

// Keeps one input to some tens of thousands of draws, so that rolling one by one stays quick.
constexpr uint32_t MostDraws = 60000;

void expect(bool condition)
{
    if (!condition) {
        std::abort();
    }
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
    const int dice = request.dieType == DieType::None ? 1 : diceInCount(request.diceCount);
    const uint32_t drawsPerTotal = dice > 0 ? uint32_t(dice) : 1;
    request.rollCount = input.next<uint16_t>() % (MostDraws / drawsPerTotal + 1);

    CDiceRoller roller;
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
