// SPDX-License-Identifier: MIT

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieByDie.h"
#include "DieType.h"
#include "Expression.h"
#include "ExpressionRoller.h"
#include "RowName.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Takes for granted that the text is valid: std::get throws on the other alternative, so a
// mistyped expression in a row fails its test instead of giving wrong totals.
Expression parsed(const std::string& text)
{
    return std::get<Expression>(Expression::parse(text));
}

// The dialog's own press, for presses within its caps: one RollDice or RandomRange call per
// total.
std::vector<int32_t> dialogTotals(uint32_t seed, const RollRequest& request)
{
    CDiceRoller roller;
    // This sets the generator state that all of CrtRandom shares, so a state left by an earlier
    // run has to be read before this is called.
    CrtRandom::srand(seed);
    std::vector<int32_t> totals;
    roller.RollTotalsReference(request, totals);
    return totals;
}

// The same number of totals in steps of the given sizes.
std::vector<int32_t> rolledInSteps(const Expression& expression, uint32_t seed,
                                   const std::vector<uint32_t>& steps)
{
    // One roller serves all the steps, so each goes on where the last one stopped. next() replaces
    // the content of its vector, which is why every step is appended to the full list.
    ExpressionRoller source = ExpressionRoller::classic(expression, seed);
    std::vector<int32_t> all;
    std::vector<int32_t> step;
    for (const uint32_t count : steps) {
        source.next(count, step);
        all.insert(all.end(), step.begin(), step.end());
    }
    return all;
}

// One press told twice, as an expression for the new roller and as a request for the reference.
// The two must describe the same dice, bonus or range, or the comparison means nothing.
struct PressRow
{
    const char* name;
    const char* expression;
    RollRequest request; // rollCount: how many totals
};

class ClassicRollsPressTest : public testing::TestWithParam<PressRow>
{};

// Long presses take the engine's cycle walk and short ones the plain draws; split into steps the
// sequence must still run on, total after total, as successive presses of the dialog do.
TEST_P(ClassicRollsPressTest, GivesTheDialogsTotalsInOneStepOrMany)
{
    const PressRow& row = GetParam();
    const Expression expression = parsed(row.expression);
    for (const uint32_t seed : {1u, 1766000000u, 0xDEADBEEFu}) {
        const std::vector<int32_t> expected = dieByDie(seed, row.request);
        // Read at once, while the shared generator still stands where the reference draws left it:
        // dialogTotals() below seeds it anew.
        const uint32_t stateAfter = CrtRandom::state();
        // The two functions give back the counts as the dialog would cap them, so a count that
        // comes back unchanged is within its cap. Other rows are compared with the draws of
        // dieByDie() alone.
        const bool withinTheDialogsCaps =
            dicePerTotal(row.request.diceCount) == int(row.request.diceCount) &&
            totalsInPress(row.request.rollCount) == row.request.rollCount;
        if (withinTheDialogsCaps) {
            // Stops the test if the two references disagree, since the checks that follow would
            // then have nothing firm to compare with.
            ASSERT_EQ(dialogTotals(seed, row.request), expected) << "seed " << seed;
        }
        const uint32_t count = row.request.rollCount;
        ExpressionRoller whole = ExpressionRoller::classic(expression, seed);
        std::vector<int32_t> totals;
        whole.next(count, totals);
        EXPECT_EQ(totals, expected) << "seed " << seed;
        // Equal totals are not enough: a shortcut must also leave the generator where the plain
        // draws would, or the next press would go astray.
        EXPECT_EQ(whole.classicState(), stateAfter) << "seed " << seed;
        // A single total, a third, and the rest: 300 totals become 1, 100 and 199. The uneven
        // sizes put the breaks at different points of the sequence.
        EXPECT_EQ(rolledInSteps(expression, seed, {1, count / 3, count - 1 - count / 3}), expected)
            << "seed " << seed;
    }
}

// The counts of totals are chosen against the dice per total: 5000 totals of 3d6 need 15000 dice,
// while 20 totals of 32767d2 already need 655340. Equal or reversed bounds draw nothing into the
// total, so 5..5+2 gives 2 and 10..3+7 gives 7 every time.
INSTANTIATE_TEST_SUITE_P(
    EveryDieTypeAndRanges, ClassicRollsPressTest,
    testing::Values(
        PressRow{"TwoSided", "40d2", RollRequest::dice(DieType::TwoSided, 40, 0, 300)},
        PressRow{"ThreeSided", "7d3+1", RollRequest::dice(DieType::ThreeSided, 7, 1, 300)},
        PressRow{"FourSided", "d4", RollRequest::dice(DieType::FourSided, 1, 0, 3000)},
        PressRow{"FiveSided", "12d5-3", RollRequest::dice(DieType::FiveSided, 12, -3, 300)},
        PressRow{"SixSided", "3d6", RollRequest::dice(DieType::SixSided, 3, 0, 5000)},
        PressRow{"EightSided", "2d8+8", RollRequest::dice(DieType::EightSided, 2, 8, 300)},
        PressRow{"TenSided", "10d10", RollRequest::dice(DieType::TenSided, 10, 0, 300)},
        PressRow{"TwelveSided", "5d12", RollRequest::dice(DieType::TwelveSided, 5, 0, 300)},
        PressRow{"TwentySided", "1000d20", RollRequest::dice(DieType::TwentySided, 1000, 0, 200)},
        PressRow{"ThirtySided", "3d30-100", RollRequest::dice(DieType::ThirtySided, 3, -100, 300)},
        PressRow{"Percentile", "4d%", RollRequest::dice(DieType::Percentile, 4, 0, 300)},
        PressRow{"MostDiceTheCountHolds", "32767d2",
                 RollRequest::dice(DieType::TwoSided, 32767, 0, 20)},
        PressRow{"Range", "1..1000-5", RollRequest::range(1, 1000, -5, 3000)},
        PressRow{"WideRange", "0..100000000", RollRequest::range(0, 100000000, 0, 300)},
        PressRow{"SparseRange", "67108864..67108865",
                 RollRequest::range(67108864, 67108865, 0, 300)},
        PressRow{"EqualBoundsGiveTheBonus", "5..5+2", RollRequest::range(5, 5, 2, 10)},
        PressRow{"ReversedBoundsGiveTheBonus", "10..3+7", RollRequest::range(10, 3, 7, 10)}),
    RowName<PressRow>());

TEST(ClassicRollsTest, StartsFromAStateAndReportsWhereTheSequenceStands)
{
    const Expression expression = parsed("2d20+1");
    const std::vector<int32_t> all =
        dieByDie(99, RollRequest::dice(DieType::TwentySided, 2, 1, 600));

    ExpressionRoller first = ExpressionRoller::classic(expression, 99);
    std::vector<int32_t> totals;
    first.next(250, totals);
    // The statistics window shows this state for a press that ends here.
    ExpressionRoller resumed = ExpressionRoller::classic(expression, first.classicState());
    // 250 and 350 make up the 600 reference totals. The second roller knows nothing of the first
    // but its state, and must still give the tail from the 251st total on.
    resumed.next(350, totals);
    EXPECT_EQ(totals, std::vector<int32_t>(all.begin() + 250, all.end()));
}

TEST(ClassicRollsTest, TwoSequencesTakingTurnsDoNotDisturbEachOther)
{
    const Expression expression = parsed("3d6");
    ExpressionRoller first = ExpressionRoller::classic(expression, 5);
    ExpressionRoller second = ExpressionRoller::classic(expression, 5);
    std::vector<int32_t> a;
    std::vector<int32_t> b;
    std::vector<int32_t> firstHalf;
    first.next(100, firstHalf);
    // Runs between the two halves of the first sequence. If the rollers shared one state, the
    // second half would start after these 200 totals and differ from b.
    second.next(200, b);
    first.next(100, a);
    firstHalf.insert(firstHalf.end(), a.begin(), a.end());
    EXPECT_EQ(firstHalf, b);
}

// Other sides and kept dice draw each die as a range of 1 to the sides. Seed 1 gives six-sided
// dice 3 2 6 3, 5 4 4 4; seed 7 gives twenty-sided dice 8 10, 7 6; seed 42 gives seven-sided
// dice 5 6 4, 3 3 1.
struct HandRow
{
    const char* name;
    const char* expression;
    uint32_t seed;
    // Its length also sets how many totals the test asks for.
    std::vector<int32_t> expected;
};

class ClassicRollsByHandTest : public testing::TestWithParam<HandRow>
{};

TEST_P(ClassicRollsByHandTest, DrawsEachDieInTurnAndSumsTheKeptOnes)
{
    const HandRow& row = GetParam();
    ExpressionRoller source = ExpressionRoller::classic(parsed(row.expression), row.seed);
    std::vector<int32_t> totals;
    source.next(uint32_t(row.expected.size()), totals);
    EXPECT_EQ(totals, row.expected);
}

// Worked from the dice above: 3 2 6 3 sum to 14, so dropping the lowest gives 12, and dropping the
// highest with a bonus of 1 gives 14 - 6 + 1 = 9. The second total, from 5 4 4 4, is 17 - 4 = 13
// in the first case and 17 - 5 + 1 = 13 in the other. For 3d7+2, 5 + 6 + 4 + 2 makes 17.
INSTANTIATE_TEST_SUITE_P(HandWorked, ClassicRollsByHandTest,
                         testing::Values(HandRow{"DropLowest", "4d6dl1", 1, {12, 13}},
                                         HandRow{"KeepHighest", "4d6kh3", 1, {12, 13}},
                                         HandRow{"KeepLowest", "4d6kl1", 1, {2, 4}},
                                         HandRow{"DropHighest", "4d6dh1+1", 1, {9, 13}},
                                         HandRow{"KeepEveryDie", "4d6kh4", 1, {14, 17}},
                                         HandRow{"Advantage", "2d20kh1", 7, {10, 7}},
                                         HandRow{"Disadvantage", "2d20kl1-1", 7, {7, 5}},
                                         HandRow{"SidesNotADieType", "3d7+2", 42, {17, 9}}),
                         RowName<HandRow>());

// The numbers repeat what the expression says, because the reference loop needs them apart. The
// number of totals must be even, as the test asks for two equal halves.
struct OtherSidesRow
{
    const char* name;
    const char* expression;
    uint32_t dice;
    uint32_t sides;
    int32_t bonus;
    uint32_t totals;
};

class ClassicRollsOtherSidesTest : public testing::TestWithParam<OtherSidesRow>
{};

// Sides that are no die type draw each die as the dialog's range from 1 to the sides, also on
// presses long enough for the generator's cycle to come round.
TEST_P(ClassicRollsOtherSidesTest, DrawEachDieAsTheDialogsRange)
{
    const OtherSidesRow& row = GetParam();
    CDiceRoller roller;
    CrtRandom::srand(2024);
    std::vector<int32_t> expected;
    for (uint32_t total = 0; total < row.totals; ++total) {
        // Adding in 32 bits just suffices: the widest row can reach 21 * 100000000 + 47483647 =
        // 2147483647, the largest int32_t. A greater bonus or one more die could overflow.
        int32_t sum = row.bonus;
        for (uint32_t die = 0; die < row.dice; ++die) {
            sum += int32_t(roller.RandomRange(1, row.sides));
        }
        expected.push_back(sum);
    }
    EXPECT_EQ(rolledInSteps(parsed(row.expression), 2024, {row.totals / 2, row.totals / 2}),
              expected);
}

// ShortPress draws 4500 dice in all and PastTheCycle 200000, so that both short and very long
// presses are covered.
INSTANTIATE_TEST_SUITE_P(Sides, ClassicRollsOtherSidesTest,
                         testing::Values(OtherSidesRow{"ShortPress", "9d1000-50", 9, 1000, -50,
                                                       500},
                                         OtherSidesRow{"PastTheCycle", "2000d7", 2000, 7, 0, 100},
                                         OtherSidesRow{"WidestDie", "21d100000000+47483647", 21,
                                                       100000000, 47483647, 200}),
                         RowName<OtherSidesRow>());

} // namespace
