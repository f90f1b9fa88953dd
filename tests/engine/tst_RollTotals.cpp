// SPDX-License-Identifier: MIT

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "CycleRoller.h"
#include "DieType.h"
#include "RowName.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks that the fast ways of rolling a press give exactly what rolling one by one gives. The
// helpers seed the generator, run one of two CDiceRoller methods through a member pointer and keep
// both the totals and the final generator state, so a fast way that draws too much or too little
// fails even when its totals agree. Fixed tables cover presses with known totals and long presses,
// and random presses cover the edges between them. The last test leaves CDiceRoller's fast method
// out and compares CycleRoller directly with the reference.
constexpr uint32_t Max = std::numeric_limits<uint32_t>::max();
constexpr int32_t Highest = std::numeric_limits<int32_t>::max();
constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();

// Writes out the whole request, so that a failure message together with its seed is enough to
// repeat the press.
std::string describe(const RollRequest& request)
{
    std::ostringstream out;
    out << "type " << request.dieType << ", dice " << request.diceCount << ", bonus "
        << request.bonus << ", range " << request.minimum << ".." << request.maximum << ", rolls "
        << request.rollCount;
    return out.str();
}

// The state is the generator's after the last roll. Two ways that agree on it leave the following
// press the same numbers to draw.
struct Outcome
{
    std::vector<int32_t> totals;
    uint32_t state;
};

using RollWay = void (CDiceRoller::*)(const RollRequest&, std::vector<int32_t>&);

// Runs one press from a known seed. The roller is made before srand, because the first roller of a
// process seeds from the clock.
Outcome roll(uint32_t seed, const RollRequest& request, RollWay way)
{
    CDiceRoller roller;
    CrtRandom::srand(seed);
    Outcome outcome{{}, 0};
    (roller.*way)(request, outcome.totals);
    outcome.state = CrtRandom::state();
    return outcome;
}

Outcome rollReference(uint32_t seed, const RollRequest& request)
{
    return roll(seed, request, &CDiceRoller::RollTotalsReference);
}

Outcome rollFast(uint32_t seed, const RollRequest& request)
{
    return roll(seed, request, &CDiceRoller::RollTotals);
}

// The sizes are compared first, so the loop can index both lists. A failed ASSERT leaves this
// function but not its caller, which has to look for it if it wants to stop.
void expectSameOutcome(uint32_t seed, const RollRequest& request)
{
    const Outcome reference = rollReference(seed, request);
    const Outcome fast = rollFast(seed, request);
    ASSERT_EQ(fast.totals.size(), reference.totals.size())
        << describe(request) << ", seed " << seed;
    for (size_t i = 0; i < reference.totals.size(); ++i) {
        ASSERT_EQ(fast.totals[i], reference.totals[i])
            << "total " << i << " of " << describe(request) << ", seed " << seed;
    }
    ASSERT_EQ(fast.state, reference.state) << describe(request) << ", seed " << seed;
}

// The expected list holds one total for each roll, so an empty list stands for a press without
// rolls.
struct PressRow
{
    const char* name;
    RollRequest request;
    std::vector<int32_t> expected;
};

class RollTotalsFixedTest : public testing::TestWithParam<PressRow>
{};

TEST_P(RollTotalsFixedTest, BothWaysGiveTheFixedTotals)
{
    const PressRow& row = GetParam();
    EXPECT_EQ(rollReference(5, row.request).totals, row.expected);
    EXPECT_EQ(rollFast(5, row.request).totals, row.expected);
    // A state still equal to the seed shows that these presses draw nothing.
    EXPECT_EQ(rollFast(5, row.request).state, 5u);
}

// The arguments of range are minimum, maximum, bonus and rolls; those of dice are type, count,
// bonus and rolls. Equal or reversed bounds give the bonus, as does 65535 dice, which is -1 as 16
// bits. No dice, or four dice of the bad type 12, give 0 and drop the bonus of 9.
INSTANTIATE_TEST_SUITE_P(
    Presses, RollTotalsFixedTest,
    testing::Values(
        PressRow{"EqualBoundsGiveTheBonus", RollRequest::range(5, 5, 2, 3), {2, 2, 2}},
        PressRow{"ReversedBoundsGiveTheBonus", RollRequest::range(10, 3, -4, 2), {-4, -4}},
        PressRow{"NoRolls", RollRequest::dice(DieType::SixSided, 3, 1, 0), {}},
        PressRow{"NoDiceGiveZero", RollRequest::dice(DieType::SixSided, 0, 9, 2), {0, 0}},
        PressRow{"NegativeCountGivesTheBonus",
                 RollRequest::dice(DieType::SixSided, 65535, 9, 2),
                 {9, 9}},
        PressRow{"BadTypeGivesZero", RollRequest::dice(12, 4, 9, 2), {0, 0}}),
    RowName<PressRow>());

TEST(RollTotalsTest, AppendsToWhatIsThere)
{
    CDiceRoller roller;
    std::vector<int32_t> totals = {-1, -2};
    roller.RollTotals(RollRequest::dice(DieType::SixSided, 2, 0, 3), totals);
    roller.RollTotals(RollRequest::dice(DieType::Percentile, 10000, 0, 30), totals);
    // The two totals already there, 3 of the first press and 30 of the second make 35. A method
    // that cleared or overwrote the list would fail here or on the next two lines.
    ASSERT_EQ(totals.size(), 35u);
    EXPECT_EQ(totals[0], -1);
    EXPECT_EQ(totals[1], -2);
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_GE(totals[i], 2);
        EXPECT_LE(totals[i], 12);
    }
    for (size_t i = 5; i < totals.size(); ++i) {
        EXPECT_GE(totals[i], 10000);
        EXPECT_LE(totals[i], 1000000);
    }
}

TEST(RollTotalsTest, RangeTotalsWrapWithTheBonus)
{
    const Outcome outcome = rollFast(77, RollRequest::range(Max - 1, Max, Highest, 40));
    for (const int32_t total : outcome.totals) {
        // Max - 1 + Highest and Max + Highest, modulo 2^32.
        ASSERT_TRUE(total == Highest - 2 || total == Highest - 1) << total;
    }
}

struct LongPress
{
    const char* name;
    RollRequest request;
};

// Long presses that take the shortcut through the generator's cycle, as many as a test under
// AddressSanitizer can afford.
class RollTotalsLongTest : public testing::TestWithParam<LongPress>
{};

TEST_P(RollTotalsLongTest, MatchesRollingOneByOne)
{
    // The last seed has its top bit set, so the start is tried at both ends of the 32-bit states.
    for (const uint32_t seed : {0u, 1u, 0x9E3779B9u}) {
        expectSameOutcome(seed, GetParam().request);
    }
}

// The cost is dice times rolls: 32767 dice rolled 12 times are 393204 dice, and 65536 + 700 counts
// as 700, so 200 rolls are 140000. With the highest bonus the twenty-sided totals wrap below zero.
// The last two rows are ranges of just two neighbouring values.
INSTANTIATE_TEST_SUITE_P(
    Presses, RollTotalsLongTest,
    testing::Values(
        LongPress{"PercentilePastItsCycle", RollRequest::dice(DieType::Percentile, 100, 3, 1100)},
        LongPress{"EightSidedManyRolls", RollRequest::dice(DieType::EightSided, 7, -2, 10000)},
        LongPress{"TwoSidedMostDice", RollRequest::dice(DieType::TwoSided, 32767, 0, 12)},
        LongPress{"EightSidedMoreDiceThanItsCycle",
                  RollRequest::dice(DieType::EightSided, 32767, 0, 5)},
        LongPress{"CountAboveSixteenBits",
                  RollRequest::dice(DieType::SixSided, 65536 + 700, 1, 200)},
        LongPress{"TwentySidedHighestBonus",
                  RollRequest::dice(DieType::TwentySided, 1000, Highest, 120)},
        LongPress{"ThirtySidedLowestBonus",
                  RollRequest::dice(DieType::ThirtySided, 3000, Lowest, 50)},
        LongPress{"WholeRange", RollRequest::range(0, Max, 5, 10000)},
        LongPress{"UpperHalfRange", RollRequest::range(0x80000000u, Max, 0, 10000)},
        LongPress{"HundredMillionShorterThanItsCycle", RollRequest::range(1, 100000000, 0, 30000)},
        LongPress{"SparseAboveSixteenBits", RollRequest::range(65536, 65537, -1, 40)},
        LongPress{"SparseHigh", RollRequest::range(67108864, 67108865, 0, 140000)}),
    RowName<LongPress>());

// Picks a range bound, mostly near a place where arithmetic changes: small numbers, 65530 to 65541
// around 2^16, 0x7FFFFFFE to 0x80000001 around the sign bit, and the last four values before the
// 32-bit end. The default takes any value.
uint32_t pickBound(std::mt19937& random)
{
    switch (random() % 6) {
    case 0:
        return random() % 8;
    case 1:
        return random() % 200;
    case 2:
        return 65530 + random() % 12;
    case 3:
        return 0x80000000u + random() % 4 - 2;
    case 4:
        return Max - random() % 4;
    default:
        return uint32_t(random());
    }
}

// Gives few dice, counts around the 16-bit wrap, or 1 to 300 dice. 65535 and 65534 stand for -1
// and -2, and 65536 for no dice. 32768 and 32769, with or without another 65536, are the most
// negative counts.
uint32_t pickDiceCount(std::mt19937& random)
{
    switch (random() % 5) {
    case 0:
        return random() % 4;
    case 1:
        return 65536 - random() % 3; // negative as 16 bits
    case 2:
        return 32768 + random() % 2 + (random() % 2) * 65536;
    default:
        return 1 + random() % 300;
    }
}

TEST(RollTotalsTest, MatchesRollingOneByOneForRandomPresses)
{
    // The fixed seed brings the same presses back on the next run, so a failure can be repeated.
    std::mt19937 random(20240611);
    for (int press = 0; press < 200; ++press) {
        RollRequest request;
        // Types run from -1 to 12, which takes in a bad one at either end.
        request.dieType = int(random() % 14) - 1;
        if (random() % 3 == 0) {
            request.dieType = DieType::None;
        }
        request.diceCount = pickDiceCount(random);
        request.bonus = int32_t(random());
        request.minimum = pickBound(random);
        // One press in four gets a maximum at most 2 above its minimum. Near the 32-bit end this
        // wraps, as Max + 1 = 0, and gives reversed bounds, which must roll too.
        request.maximum = random() % 4 == 0 ? request.minimum + random() % 3 : pickBound(random);
        const uint32_t mostRolls = request.dieType == DieType::None ? 6000 : 1000;
        request.rollCount = random() % 4 == 0 ? random() % 5 : random() % mostRolls;
        expectSameOutcome(uint32_t(random()), request);
        // Without this the loop would go on after a fatal failure inside the helper and report the
        // remaining presses as well.
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

RollRequest randomRequest(std::mt19937& random)
{
    if (random() % 2 == 0) {
        // The remainder by 40 leaves 0 to 39 dice, so negative counts do not occur here.
        return RollRequest::dice(int(random() % 14) - 1, pickDiceCount(random) % 40,
                                 int32_t(random()), random() % 700);
    }
    uint32_t lo = 0;
    uint32_t hi = 0;
    switch (random() % 4) {
    case 0: // whole attempts of 32 bits: cycles of at most 2^17 / 32 positions
        lo = random() % 3 == 0 ? 0 : 0x80000000u + random() % 0x10000000;
        hi = Max - random() % 3;
        break;
    case 1:
        // Bounds that span nearly all of sixteen bits: from 0 or 1 up to between 0xFF00 and
        // 0xFFFF.
        lo = random() % 2;
        hi = 0xFFFFu - random() % 0x100;
        break;
    case 2:
        lo = pickBound(random);
        hi = pickBound(random);
        break;
    default:
        lo = pickBound(random);
        hi = lo + random() % 4;
        break;
    }
    // One by one, a narrow range high up can take a lap of the cycle for every total.
    const uint32_t mostRolls = hi > lo && hi - lo < 64 ? 60 : 5000;
    return RollRequest::range(lo, hi, int32_t(random()), random() % mostRolls);
}

// The cycle walk on its own, for presses of any length, however short.
TEST(CycleRollerTest, MatchesRollingOneByOne)
{
    std::mt19937 random(7);
    for (int press = 0; press < 200; ++press) {
        const RollRequest request = randomRequest(random);
        const uint32_t seed = uint32_t(random());
        const Outcome reference = rollReference(seed, request);
        const std::optional<CycleRoller::Press> shape = CycleRoller::pressFor(request);
        // A press without a shape is one that draws nothing, so the reference must have left the
        // seed as it was.
        if (!shape) {
            ASSERT_EQ(reference.state, seed) << "draws but has no shape: " << describe(request);
            continue;
        }
        std::vector<int32_t> totals;
        // The walk does not touch the global generator. It takes the seed and returns the state
        // that rolling one by one would have ended in.
        ASSERT_EQ(CycleRoller::appendTotals(seed, *shape, totals), reference.state)
            << describe(request) << ", seed " << seed;
        ASSERT_EQ(totals, reference.totals) << describe(request) << ", seed " << seed;
    }
}

} // namespace
