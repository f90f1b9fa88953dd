// Fuzzes the fast press against rolling one total at a time: for every seed and press the
// totals and the generator state after them must agree.
#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "CycleRoller.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Keeps one input to a few hundred thousand draws so the reference stays quick.
constexpr uint64_t MostDraws = 60000;

uint32_t drawsPerTotal(const RollRequest& request)
{
    if (request.dieType == DieType::None) {
        return 1;
    }
    const uint32_t low = request.diceCount & 0xFFFF;
    return low >= 0x8000 || low == 0 ? 1 : low;
}

void checkPress(uint32_t seed, const RollRequest& request)
{
    CDiceRoller roller;
    std::vector<int32_t> reference;
    CrtRandom::srand(seed);
    roller.RollTotalsReference(request, reference);
    const uint32_t referenceState = CrtRandom::state();

    std::vector<int32_t> fast;
    CrtRandom::srand(seed);
    roller.RollTotals(request, fast);
    if (fast != reference || CrtRandom::state() != referenceState) {
        std::abort();
    }
}

// The cycle walk directly, for short presses that the roller would roll one by one.
void checkCycleWalk(uint32_t seed, const CycleRoller::Press& press)
{
    CDiceRoller roller;
    std::vector<int32_t> expected;
    CrtRandom::srand(seed);
    for (uint32_t total = 0; total < press.totalCount; ++total) {
        uint32_t sum = uint32_t(press.bonus);
        for (uint32_t draw = 0; draw < press.drawsPerTotal; ++draw) {
            sum += roller.RandomRange(press.lo, press.hi);
        }
        expected.push_back(int32_t(sum));
    }
    std::vector<int32_t> totals;
    if (CycleRoller::appendTotals(seed, press, totals) != CrtRandom::state() || totals != expected) {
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
    const uint64_t perTotal = drawsPerTotal(request);
    request.rollCount = uint32_t(input.next<uint16_t>() % (MostDraws / perTotal + 1));
    checkPress(seed, request);

    const uint16_t walkDraws = input.next<uint16_t>();
    CycleRoller::Press press{request.minimum, request.maximum, 1u + walkDraws % 64, request.bonus,
                             0};
    press.totalCount = uint32_t(input.next<uint16_t>() % (20000 / press.drawsPerTotal + 1));
    checkCycleWalk(seed, press);
    return 0;
}
