// SPDX-License-Identifier: MIT

#include "CycleRoller.h"

#include "CrtRandom.h"
#include "DieType.h"
#include "RangeDraw.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace {

constexpr int PositionBits = 17;
constexpr uint32_t PositionCount = uint32_t(1) << PositionBits;
constexpr uint32_t PositionMask = PositionCount - 1;

// Bit 16 of the state along the cycle of the state's low 17 bits, computed by the compiler: bit t
// is the bit drawn by the step from cycle index t, where index 0 is position 0. One extra word
// repeats the first, so that a read of up to 32 bits may run past the end of the cycle.
class CycleBits
{
public:
    constexpr CycleBits()
        : m_words()
    {
        uint32_t position = 0;
        for (size_t word = 0; word < WordCount; ++word) {
            uint64_t bits = 0;
            for (int bit = 0; bit < 64; ++bit) {
                position = CrtRandom::next(position) & PositionMask;
                bits |= uint64_t(position >> 16) << bit;
            }
            m_words[word] = bits;
        }
        m_words[WordCount] = m_words[0];
    }

    // `count` bits (at most 32) drawn from cycle index `index` on, the first one lowest.
    uint32_t read(uint32_t index, int count) const
    {
        const uint32_t word = index / 64;
        const uint32_t shift = index % 64;
        const uint64_t bits = (m_words[word] >> shift) | ((m_words[word + 1] << 1) << (63 - shift));
        return uint32_t(bits & ((uint64_t(1) << count) - 1));
    }

    // The cycle index of a position. Bits 0 to j of the position repeat every 2^(j+1) steps, so
    // the index is found one bit at a time.
    static uint32_t indexOf(uint32_t position)
    {
        uint32_t index = 0;
        for (int bit = 0; bit < PositionBits; ++bit) {
            const uint32_t low = (uint32_t(2) << bit) - 1;
            if (((CrtRandom::advance(0, index) ^ position) & low) != 0) {
                index |= uint32_t(1) << bit;
            }
        }
        return index;
    }

private:
    static constexpr size_t WordCount = PositionCount / 64;
    std::array<uint64_t, WordCount + 1> m_words;
};

constexpr CycleBits Cycle;

// Attempts of `bits` bits from a cycle index start only on the indices congruent to it modulo
// the largest power of two dividing `bits` (at most 32), and within 2^17 attempts on each of them.
uint32_t startClassCount(int bits)
{
    return uint32_t(1) << __builtin_ctz(uint32_t(bits));
}

// Which classes of start indices hold a start whose attempt lands, for one attempt.
class Landing
{
public:
    Landing() = default;
    explicit Landing(const RangeDraw::Attempt& attempt)
        : m_attempt(attempt)
        , m_known(true)
    {
        const uint32_t classes = startClassCount(attempt.bits);
        for (uint32_t start = 0; start < classes; ++start) {
            uint32_t index = start;
            for (uint32_t tried = 0; tried < PositionCount / classes; ++tried) {
                const uint32_t result = Cycle.read(index, attempt.bits);
                if (result >= attempt.lo && result <= attempt.hi) {
                    m_landingClasses |= uint32_t(1) << start;
                    break;
                }
                index = (index + uint32_t(attempt.bits)) & PositionMask;
            }
        }
        m_classMask = classes - 1;
    }

    bool isFor(const RangeDraw::Attempt& attempt) const
    {
        return m_known && attempt.lo == m_attempt.lo && attempt.hi == m_attempt.hi &&
               attempt.bits == m_attempt.bits;
    }
    bool landsFromEveryClass() const
    {
        return m_landingClasses == uint32_t((uint64_t(1) << (m_classMask + 1)) - 1);
    }
    bool landsFrom(uint32_t index) const
    {
        return ((m_landingClasses >> (index & m_classMask)) & 1) != 0;
    }

private:
    RangeDraw::Attempt m_attempt{};
    bool m_known = false;
    uint32_t m_landingClasses = 0;
    uint32_t m_classMask = 0;
};

// The landings of the last few ranges: a press, or an expression of several dice, reuses them.
const Landing& landingOf(const RangeDraw::Attempt& attempt)
{
    static std::array<Landing, 16> remembered;
    static size_t newest = 0;
    for (size_t age = 0; age < remembered.size(); ++age) {
        const Landing& landing = remembered[(newest + remembered.size() - age) % remembered.size()];
        if (landing.isFor(attempt)) {
            return landing;
        }
    }
    newest = (newest + 1) % remembered.size();
    remembered[newest] = Landing(attempt);
    return remembered[newest];
}

// The cycle index modulo 32 of a generator state, from its low 5 bits, which alone decide it.
constexpr std::array<uint8_t, 32> LowIndices = [] {
    std::array<uint8_t, 32> indices{};
    uint32_t position = 0;
    for (uint32_t index = 0; index < indices.size(); ++index) {
        indices[position % 32] = uint8_t(index);
        position = CrtRandom::next(position);
    }
    return indices;
}();

// The generator as a walk along its cycle, counting its calls.
class CycleWalker
{
public:
    explicit CycleWalker(uint32_t state)
        : m_index(CycleBits::indexOf(state & PositionMask))
    {}

    bool lands(const RangeDraw::Attempt& attempt) const
    {
        return landingOf(attempt).landsFrom(m_index);
    }

    uint32_t nextBits(int count)
    {
        const uint32_t bits = Cycle.read(m_index, count);
        m_index = (m_index + uint32_t(count)) & PositionMask;
        m_calls += uint32_t(count);
        return bits;
    }

    uint32_t index() const { return m_index; }
    uint32_t calls() const { return m_calls; }

private:
    uint32_t m_index;
    uint32_t m_calls = 0;
};

// The walk after some number of draws: the running sum and generator calls, both modulo 2^32
// (a total only needs its sum modulo 2^32, and the generator's state repeats every 2^32 calls),
// and the cycle index reached.
struct Prefix
{
    uint32_t sum;
    uint32_t calls;
    uint32_t index;
};

// Reads the prefix sums of a walk at evenly spaced draw counts, continuing past the walk's end
// through the stretch that repeats, without a division per read.
class RepeatingWalk
{
public:
    // The walk repeats from repeatStart on, back at the same cycle index after `walked` draws.
    RepeatingWalk(const Prefix* walk, size_t repeatStart, size_t walked, uint64_t firstDraws,
                  uint64_t spacing)
        : m_walk(walk)
        , m_start(repeatStart)
        , m_length(walked - repeatStart)
        , m_lapSum(walk[walked].sum - walk[repeatStart].sum)
        , m_lapCalls(walk[walked].calls - walk[repeatStart].calls)
        , m_spacingLaps(uint32_t(spacing / m_length))
        , m_spacingRest(size_t(spacing % m_length))
        , m_laps(uint32_t((firstDraws - repeatStart) / m_length))
        , m_into(size_t((firstDraws - repeatStart) % m_length))
    {}

    uint32_t sum() const { return m_walk[m_start + m_into].sum + m_laps * m_lapSum; }
    uint32_t calls() const { return m_walk[m_start + m_into].calls + m_laps * m_lapCalls; }

    void next()
    {
        m_laps += m_spacingLaps;
        m_into += m_spacingRest;
        if (m_into >= m_length) {
            m_into -= m_length;
            ++m_laps;
        }
    }

private:
    const Prefix* m_walk;
    size_t m_start;
    size_t m_length;
    // Counts of laps only ever multiply sums modulo 2^32, so they are kept modulo 2^32 too.
    uint32_t m_lapSum;
    uint32_t m_lapCalls;
    uint32_t m_spacingLaps;
    size_t m_spacingRest;
    uint32_t m_laps;
    size_t m_into;
};

int32_t totalOf(uint32_t sum, int32_t bonus)
{
    return int32_t(sum + uint32_t(bonus));
}

// The walk's storage, kept from one press to the next: the prefix sums, left uninitialised so that
// a press only touches the pages its walk reaches, and one bit per cycle index for the positions
// seen. Fresh storage for each press would cost a long press more than the rest of the shortcut.
class WalkStorage
{
public:
    // Room for a walk of up to `draws` draws; grows, never shrinks.
    Prefix* prefixes(uint64_t draws)
    {
        const size_t needed = size_t(draws) + 1;
        if (needed > m_capacity) {
            m_prefixes.reset(new Prefix[needed]);
            m_capacity = needed;
        }
        return m_prefixes.get();
    }

    void forgetVisits() { m_visited.fill(0); }
    // Marks an index; returns whether it was marked before.
    bool visit(uint32_t index)
    {
        uint64_t& word = m_visited[index / 64];
        const uint64_t bit = uint64_t(1) << (index % 64);
        const bool seen = (word & bit) != 0;
        word |= bit;
        return seen;
    }

private:
    std::unique_ptr<Prefix[]> m_prefixes;
    size_t m_capacity = 0;
    std::array<uint64_t, PositionCount / 64> m_visited{};
};

WalkStorage& walkStorage()
{
    static WalkStorage storage;
    return storage;
}

// The most draws a walk of lo..hi can take before a position repeats. Every draw moves the cycle
// index by a multiple of the bits of its attempts, so the walk stays on the indices congruent to
// its start modulo their start class count; where the offset is drawn too, modulo the smaller of
// the two counts.
uint64_t longestWalk(uint32_t lo, uint32_t hi)
{
    const RangeDraw::Attempt range = RangeDraw::rangeAttempt(lo, hi);
    uint32_t classes = startClassCount(range.bits);
    if (!landingOf(range).landsFromEveryClass()) {
        classes = std::min(classes, startClassCount(RangeDraw::offsetAttempt(lo, hi).bits));
    }
    return PositionCount / classes;
}

} // namespace

std::optional<CycleRoller::Press> CycleRoller::pressFor(const RollRequest& request)
{
    if (request.dieType == DieType::None) {
        return Press{request.minimum, request.maximum, 1, request.bonus,
                     totalsInPress(request.rollCount)};
    }
    const int dice = dicePerTotal(request.diceCount);
    if (dice <= 0 || !isDieType(request.dieType)) {
        return std::nullopt;
    }
    return Press{1, dieSides(request.dieType), uint32_t(dice), request.bonus,
                 totalsInPress(request.rollCount)};
}

uint32_t CycleRoller::appendTotals(uint32_t state, const Press& press, std::vector<int32_t>& totals)
{
    if (press.hi <= press.lo) {
        totals.insert(totals.end(), press.totalCount, press.bonus);
        return state;
    }
    const uint64_t drawCount = uint64_t(press.drawsPerTotal) * press.totalCount;
    WalkStorage& storage = walkStorage();
    Prefix* const walk = storage.prefixes(std::min(drawCount, longestWalk(press.lo, press.hi)));
    storage.forgetVisits();
    CycleWalker bits(state);
    storage.visit(bits.index());
    walk[0] = {0, 0, bits.index()};
    uint32_t sum = 0;
    size_t walked = 0;
    bool repeated = false;
    while (walked < drawCount && !repeated) {
        sum += RangeDraw::draw(bits, press.lo, press.hi);
        walk[++walked] = {sum, bits.calls(), bits.index()};
        repeated = storage.visit(bits.index());
    }

    totals.reserve(totals.size() + press.totalCount);
    uint32_t emitted = 0;
    for (size_t end = press.drawsPerTotal; end <= walked && emitted < press.totalCount;
         end += press.drawsPerTotal, ++emitted) {
        totals.push_back(totalOf(walk[end].sum - walk[end - press.drawsPerTotal].sum, press.bonus));
    }
    if (emitted == press.totalCount) {
        return CrtRandom::advance(state, walk[walked].calls);
    }

    const Prefix* const firstVisit = std::find_if(
        walk, walk + walked, [&](const Prefix& prefix) { return prefix.index == bits.index(); });
    RepeatingWalk repeating(walk, size_t(firstVisit - walk), walked,
                            (uint64_t(emitted) + 1) * press.drawsPerTotal, press.drawsPerTotal);
    uint32_t previousSum = walk[size_t(uint64_t(emitted) * press.drawsPerTotal)].sum;
    uint32_t calls = 0;
    for (; emitted < press.totalCount; ++emitted) {
        totals.push_back(totalOf(repeating.sum() - previousSum, press.bonus));
        previousSum = repeating.sum();
        calls = repeating.calls();
        repeating.next();
    }
    return CrtRandom::advance(state, calls);
}

bool CycleRoller::lands(const RangeDraw::Attempt& attempt, uint32_t state)
{
    return landingOf(attempt).landsFrom(LowIndices[state % LowIndices.size()]);
}
