// SPDX-License-Identifier: MIT

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "RowName.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Rolls dice through CDiceRoller and checks the result together with the state of CrtRandom, which
// the tests share as one global generator. Each test makes its roller first and calls srand
// afterwards, so that the draws start from a known seed. The row structs feed the parameterised
// tests, one for presses that draw nothing, one for the faces of a die and one for how evenly they
// fall. The plain tests compare a roll with single range draws from the same seed, or with the
// bounds its dice allow.
struct FixedRow
{
    const char* name;
    uint32_t count;
    int type;
    int32_t bonus;
    int32_t expected;
};

class RollDiceFixedTest : public testing::TestWithParam<FixedRow>
{};

// Counts and types that roll nothing: a fixed result, and the generator is left alone.
TEST_P(RollDiceFixedTest, GivesTheFixedResultWithoutDrawing)
{
    const FixedRow& row = GetParam();
    CDiceRoller roller;
    // Seeding comes after the roller is made, because the first roller of a process seeds the
    // generator from the clock and would overwrite the 99.
    CrtRandom::srand(99);
    EXPECT_EQ(roller.RollDice(row.count, row.type, row.bonus), row.expected);
    // Straight after srand the state is the seed itself, so finding 99 here means that no number
    // was drawn.
    EXPECT_EQ(CrtRandom::state(), 99u);
}

// The count is read as a signed 16-bit number: 65535 is -1, 32768 is -32768 and 0x1FFFF keeps
// 0xFFFF, again -1. A negative count gives the bonus alone, a count of zero gives 0 without the
// bonus, and a positive count of a bad type gives 0. The last row fixes the order of the two
// checks: a negative count wins over a bad type.
INSTANTIATE_TEST_SUITE_P(Counts, RollDiceFixedTest,
                         testing::Values(FixedRow{"NoDice", 0, DieType::SixSided, 4, 0},
                                         FixedRow{"LowBitsZero", 65536, DieType::SixSided, 4, 0},
                                         FixedRow{"MinusOne", 65535, DieType::SixSided, 4, 4},
                                         FixedRow{"MostNegative", 32768, DieType::SixSided, 4, 4},
                                         FixedRow{"MinusOneAboveSixteenBits", 0x1FFFF,
                                                  DieType::Percentile, -7, -7},
                                         FixedRow{"TypeTwelve", 2, 12, 4, 0},
                                         FixedRow{"TypeNone", 2, DieType::None, 4, 0},
                                         FixedRow{"TypeBelowZero", 2, -1, 4, 0},
                                         FixedRow{"NegativeCountOfBadType", 65535, 12, 4, 4}),
                         RowName<FixedRow>());

TEST(RollDiceTest, IsTheSumOfRangeDrawsPlusBonus)
{
    CDiceRoller roller;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        CrtRandom::srand(seed);
        uint32_t sum = 0;
        for (int die = 0; die < 7; ++die) {
            sum += roller.RandomRange(1, 20);
        }
        // Comparing the state as well as the sum proves that the roll makes the same draws as
        // seven calls of RandomRange, no more and no fewer.
        const uint32_t stateAfterDraws = CrtRandom::state();
        CrtRandom::srand(seed);
        ASSERT_EQ(roller.RollDice(7, DieType::TwentySided, -3), int32_t(sum) - 3);
        ASSERT_EQ(CrtRandom::state(), stateAfterDraws);
    }
}

TEST(RollDiceTest, CountIsTakenByItsLowSixteenBits)
{
    CDiceRoller roller;
    for (uint32_t seed = 0; seed < 50; ++seed) {
        CrtRandom::srand(seed);
        const int32_t threeDice = roller.RollDice(3, DieType::SixSided, 1);
        CrtRandom::srand(seed);
        // 65539 is 0x10003, whose low sixteen bits are 3, so the same seed has to give the same
        // three dice.
        ASSERT_EQ(roller.RollDice(65536 + 3, DieType::SixSided, 1), threeDice);
    }
    CrtRandom::srand(5);
    // 32767 is the highest count that is still positive as 16 bits. Two-sided dice give 1 or 2,
    // which puts the sum between 32767 and 65534.
    const int32_t most = roller.RollDice(32767, DieType::TwoSided, 0);
    EXPECT_GE(most, 32767);
    EXPECT_LE(most, 2 * 32767);
}

TEST(RollDiceTest, BonusWrapsAroundThirtyTwoBits)
{
    CDiceRoller roller;
    constexpr int32_t Highest = std::numeric_limits<int32_t>::max();
    constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();
    for (uint32_t seed = 0; seed < 20; ++seed) {
        CrtRandom::srand(seed);
        const int32_t total = roller.RollDice(1, DieType::TwoSided, Highest);
        // A die of 1 takes the highest bonus to 2^31, which wraps to Lowest, and a die of 2 lands
        // one above it.
        ASSERT_TRUE(total == Lowest || total == Lowest + 1) << total;
    }
}

// The type and the number of sides are kept apart because they are different numbers: type 12 is
// no die at all, while a twelve-sided die exists.
struct DieRow
{
    const char* name;
    int type;
    int sides;
};

class RollDiceSidesTest : public testing::TestWithParam<DieRow>
{};

TEST_P(RollDiceSidesTest, RollsEveryFaceFromOne)
{
    const DieRow& row = GetParam();
    CDiceRoller roller;
    CrtRandom::srand(2024);
    // Faces count from 1, so slot 0 and the last slot stay at zero.
    std::vector<int> faces(size_t(row.sides) + 2, 0);
    // With sixty rolls for every side, the chance that a fair die misses a given face is below
    // e^-60, and the fixed seed makes the outcome repeatable.
    for (int roll = 0; roll < row.sides * 60; ++roll) {
        const int32_t face = roller.RollDice(1, row.type, 0);
        // These two have to be fatal, since the face is used as an index right after them.
        ASSERT_GE(face, 1);
        ASSERT_LE(face, row.sides);
        ++faces[size_t(face)];
    }
    for (int face = 1; face <= row.sides; ++face) {
        EXPECT_GT(faces[size_t(face)], 0) << "face " << face;
    }
}

INSTANTIATE_TEST_SUITE_P(Dice, RollDiceSidesTest,
                         testing::Values(DieRow{"TwoSided", DieType::TwoSided, 2},
                                         DieRow{"ThreeSided", DieType::ThreeSided, 3},
                                         DieRow{"FourSided", DieType::FourSided, 4},
                                         DieRow{"FiveSided", DieType::FiveSided, 5},
                                         DieRow{"SixSided", DieType::SixSided, 6},
                                         DieRow{"EightSided", DieType::EightSided, 8},
                                         DieRow{"TenSided", DieType::TenSided, 10},
                                         DieRow{"TwelveSided", DieType::TwelveSided, 12},
                                         DieRow{"TwentySided", DieType::TwentySided, 20},
                                         DieRow{"ThirtySided", DieType::ThirtySided, 30},
                                         DieRow{"Percentile", DieType::Percentile, 100}),
                         RowName<DieRow>());

// Three dice of 1 to 100 add up to at least 3 and at most 300, whatever the draws.
TEST(RollDiceTest, ThreePercentileDiceStayWithinThreeAndThreeHundred)
{
    CDiceRoller roller;
    CrtRandom::srand(7);
    for (int roll = 0; roll < 2000; ++roll) {
        const int32_t total = roller.RollDice(3, DieType::Percentile, 0);
        ASSERT_GE(total, 3);
        ASSERT_LE(total, 300);
    }
}

struct UniformityRow
{
    const char* name;
    int type;
    int sides;
    // Chi-square with sides - 1 degrees of freedom that a fair die exceeds once in a thousand.
    double limit;
};

class RollDiceUniformityTest : public testing::TestWithParam<UniformityRow>
{};

TEST_P(RollDiceUniformityTest, FacesComeUpEvenly)
{
    const UniformityRow& row = GetParam();
    CDiceRoller roller;
    CrtRandom::srand(31337);
    // Five thousand rolls a face: 30000 for six sides and 100000 for twenty.
    const int rolls = row.sides * 5000;
    std::vector<int> counts(size_t(row.sides) + 1, 0);
    for (int roll = 0; roll < rolls; ++roll) {
        ++counts[size_t(roller.RollDice(1, row.type, 0))];
    }
    const double expected = double(rolls) / row.sides;
    double chiSquare = 0;
    for (int face = 1; face <= row.sides; ++face) {
        const double deviation = counts[size_t(face)] - expected;
        // Each face adds its squared deviation in units of the expected count. A face seen 5100
        // times instead of 5000 adds 100 * 100 / 5000 = 2.
        chiSquare += deviation * deviation / expected;
    }
    EXPECT_LT(chiSquare, row.limit);
}

// The limits belong to 5 and 19 degrees of freedom. A die with another number of sides needs a
// limit of its own.
INSTANTIATE_TEST_SUITE_P(Dice, RollDiceUniformityTest,
                         testing::Values(UniformityRow{"SixSided", DieType::SixSided, 6, 20.52},
                                         UniformityRow{"TwentySided", DieType::TwentySided, 20,
                                                       43.82}),
                         RowName<UniformityRow>());

} // namespace
