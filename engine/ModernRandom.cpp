// SPDX-License-Identifier: MIT

#include "ModernRandom.h"

#include <algorithm>
#include <cstring>

namespace {

// Four generator states, or eight 32-bit words: the width of an AVX2 register.
using States = uint64_t __attribute__((vector_size(32)));
using Words = uint32_t __attribute__((vector_size(32)));

// The low halves of the lanes of first and second, as the eight numbers in a row.
inline void inOrder(const States& first, const States& second, Words& numbers)
{
    Words firstWords;
    Words secondWords;
    std::memcpy(&firstWords, &first, sizeof first);
    std::memcpy(&secondWords, &second, sizeof second);
    numbers = __builtin_shufflevector(firstWords, secondWords, 0, 2, 8, 10, 4, 6, 12, 14);
}

// Eight states a number apart, stepped eight numbers at a time. A linear congruential step
// composed eight times moves a state eight numbers on, so the eight step side by side, not each
// waiting on the multiply before it. `first` holds the states of numbers 0, 1, 4 and 5 of the
// eight, `second` those of 2, 3, 6 and 7: the order in which one shuffle puts their outputs.
// Vectors go by reference only, so that no call depends on how AVX2 passes them.
struct LaneStates
{
    static constexpr std::size_t Count = 8;

    LaneStates(uint64_t state, uint64_t multiplier, uint64_t increment)
    {
        for (const std::size_t number : {0, 1, 2, 3, 4, 5, 6, 7}) {
            (number % 4 < 2 ? first : second)[number / 4 * 2 + number % 2] = state;
            state = state * multiplier + increment;
            laneMultiplier *= multiplier;
            laneIncrement = laneIncrement * multiplier + increment;
        }
    }

    // The state of the next number.
    uint64_t state() const { return first[0]; }

    // pcg32's output of each state (a high xorshift, then a rotation by the top five bits) in
    // the low half of its lane, worked out in 64-bit lanes so that every shift has a vector
    // form; the high halves hold what the rotation pushed there.
    static void output(const States& states, States& outputs)
    {
        const States shifted = (((states >> 18) ^ states) >> 27) & 0xffffffffu;
        const States rotation = states >> 59;
        outputs = (shifted >> rotation) | (shifted << (32 - rotation));
    }

    void outputs(States& firstOutputs, States& secondOutputs) const
    {
        output(first, firstOutputs);
        output(second, secondOutputs);
    }

    void step()
    {
        first = first * laneMultiplier + laneIncrement;
        second = second * laneMultiplier + laneIncrement;
    }

    // The next eight numbers in a row (pcg32 gives the output of a state before its step), and
    // the lanes stepped past them.
    void next(Words& numbers)
    {
        States firstOutputs;
        States secondOutputs;
        outputs(firstOutputs, secondOutputs);
        inOrder(firstOutputs, secondOutputs, numbers);
        step();
    }

    States first{};
    States second{};
    uint64_t laneMultiplier = 1;
    uint64_t laneIncrement = 0;
};

// The loops below are built twice and one is chosen when the program starts: with AVX2 they
// step in vector registers, several times as fast as without.
#define TORVANE_VECTOR_LOOP __attribute__((target_clones("avx2", "default")))

// The outputs of count / LaneStates::Count steps of lanes. Each works on a copy of the lanes, which
// the stores of numbers cannot touch, so that they stay in registers.
TORVANE_VECTOR_LOOP void fillLanes(LaneStates& steppedLanes, uint32_t* numbers, std::size_t count)
{
    LaneStates lanes = steppedLanes;
    for (std::size_t at = 0; at + LaneStates::Count <= count; at += LaneStates::Count) {
        Words drawn;
        lanes.next(drawn);
        std::memcpy(numbers + at, &drawn, sizeof drawn);
    }
    steppedLanes = lanes;
}

// The same outputs, mapped onto at most 2^16 values; whether none is to be drawn again.
TORVANE_VECTOR_LOOP bool fillMappedLanes(LaneStates& steppedLanes,
                                         const ModernRandom::Mapping& mapping, uint32_t* numbers,
                                         std::size_t count)
{
    LaneStates lanes = steppedLanes;
    const uint32_t lo = mapping.lo;
    const uint32_t values = mapping.values;
    const uint32_t surplus = mapping.surplus;
    Words drawsAgain{};
    for (std::size_t at = 0; at + LaneStates::Count <= count; at += LaneStates::Count) {
        Words drawn;
        lanes.next(drawn);
        // The product with values (below 2^16) in 32-bit lanes, from each half of the number:
        // (high << 16) + low, whose top 32 of 48 bits are the number mapped and whose bottom
        // 32 are compared with surplus, as between() does.
        const Words high = (drawn >> 16) * values;
        const Words low = (drawn & 0xffffu) * values;
        const Words mapped = lo + ((high + (low >> 16)) >> 16);
        std::memcpy(numbers + at, &mapped, sizeof mapped);
        drawsAgain |= (high << 16) + low < surplus;
    }
    for (std::size_t word = 0; word < LaneStates::Count; ++word) {
        if (drawsAgain[word] != 0) {
            return false;
        }
    }
    steppedLanes = lanes;
    return true;
}

// Maps count drawn numbers into numbers; whether none is to be drawn again.
TORVANE_VECTOR_LOOP bool mapRun(const uint32_t* drawn, std::size_t count,
                                const ModernRandom::Mapping& mapping, uint32_t* numbers)
{
    uint32_t drawsAgain = 0;
    for (std::size_t at = 0; at < count; ++at) {
        const uint64_t product = uint64_t(drawn[at]) * mapping.values;
        numbers[at] = mapping.lo + uint32_t(product >> 32);
        drawsAgain |= uint32_t(uint32_t(product) < mapping.surplus);
    }
    return drawsAgain == 0;
}

} // namespace

ModernRandom::ModernRandom(uint64_t seed)
    : m_generator(seed)
{}

void ModernRandom::Generator::fill(uint32_t* numbers, std::size_t count)
{
    LaneStates lanes(state_, multiplier(), increment());
    const std::size_t stepped = count - count % LaneStates::Count;
    fillLanes(lanes, numbers, stepped);
    state_ = lanes.state();
    for (std::size_t at = stepped; at < count; ++at) {
        numbers[at] = (*this)();
    }
}

bool ModernRandom::Generator::fillBetween(const Mapping& mapping, uint32_t* numbers,
                                          std::size_t count)
{
    LaneStates lanes(state_, multiplier(), increment());
    if (count % LaneStates::Count != 0 || !fillMappedLanes(lanes, mapping, numbers, count)) {
        return false;
    }
    state_ = lanes.state();
    return true;
}

void ModernRandom::fillBetween(uint32_t lo, uint32_t hi, uint32_t* numbers, std::size_t count)
{
    const uint32_t values = hi - lo + 1;
    if (values == 0) {
        // Every 32-bit number: nothing to map.
        for (std::size_t at = 0; at < count; ++at) {
            numbers[at] = next();
        }
        return;
    }
    const Mapping mapping{lo, values, (0 - values) % values};
    const bool direct = values <= MostValuesDrawnDirectly;
    std::size_t filled = 0;
    while (filled < count) {
        if (m_taken == BlockSize) {
            const std::size_t run =
                std::min(BlockSize, count - filled) / LaneStates::Count * LaneStates::Count;
            if (direct && run > 0 && m_generator.fillBetween(mapping, numbers + filled, run)) {
                filled += run;
                continue;
            }
            m_generator.fill(m_block.data(), BlockSize);
            m_taken = 0;
        }
        const std::size_t run = std::min(BlockSize - m_taken, count - filled);
        // A run is mapped all at once; only one holding a product that between() draws again
        // is done again one by one.
        if (mapRun(m_block.data() + m_taken, run, mapping, numbers + filled)) {
            m_taken += run;
        } else {
            for (std::size_t at = 0; at < run; ++at) {
                numbers[filled + at] = between(lo, hi);
            }
        }
        filled += run;
    }
}
