// SPDX-License-Identifier: MIT

#include "DialogPress.h"
#include "DieType.h"
#include "Expression.h"
#include "NotationLimits.h"
#include "RowName.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// Pins down how dice notation is parsed, written back, bounded and refused, and how a roll
// dialog's request becomes that same notation. The table-driven suites share one shape: a row
// struct holds an input with its expected results, a parameterized test checks one row, and the
// instantiation below it supplies the table. Expression::parse yields either an Expression or an
// ExpressionError, so the tests establish which one is held before reading it with std::get. Later
// suites build a DialogPress from a RollRequest and check its text against the expression parsed
// from it. The rows share no state, so their order does not matter.
struct ReadRow
{
    // Not read by the test body but meant for the name generator; gtest needs names that are
    // unique within the suite and made of letters, digits and underscores.
    const char* name;
    const char* text;
    // The canonical spelling, which must be a fixed point: parsing it and writing it again may not
    // change it.
    const char* written;
    // Whether the expression is known to give whole totals, judged from its form and not from a
    // roll: floor(1d6/4) is whole although the division inside it is not, while 2^-2 is not.
    bool integer;
};

// gtest fixes the parameter type per fixture and ties each table to one, so every row struct has a
// fixture of its own, even though the fixture adds nothing.
class ExpressionReadTest : public testing::TestWithParam<ReadRow>
{};

// The canonical text reads back as the same tree.
TEST_P(ExpressionReadTest, WritesTheTreeBackAsNotationThatReadsAsItself)
{
    const ReadRow& row = GetParam();
    const auto parsed = Expression::parse(row.text);
    // The streamed part is evaluated only when the assertion fails, which is just when the variant
    // holds the error; reading it earlier would throw std::bad_variant_access.
    ASSERT_TRUE(std::holds_alternative<Expression>(parsed))
        << std::get<ExpressionError>(parsed).text();
    const Expression& expression = std::get<Expression>(parsed);
    EXPECT_EQ(expression.text(), row.written);
    const auto again = Expression::parse(expression.text());
    ASSERT_TRUE(std::holds_alternative<Expression>(again));
    // Comparing trees catches what a text comparison may hide. If 10-(1d4+1d4) lost its brackets,
    // the second parse would give 10-1d4+1d4, a different tree.
    EXPECT_TRUE(std::get<Expression>(again) == expression);
    EXPECT_EQ(expression.isInteger(), row.integer);
}

// Canonical text spells out a count of one, uses one spelling per operator and keeps brackets only
// where grouping needs them: (2^3)^2 is 64, but 2^3^2 groups from the right and is 512. Modifiers
// come out in a fixed order, and a later one replaces an earlier one of its kind. Reordering can
// force a default into view: 4d6>3! becomes 4d6!=6>3, because 4d6!>3 would read as exploding above
// 3. Likewise a bare u stays behind a success point, which it would otherwise take as its own.
INSTANTIATE_TEST_SUITE_P(
    Notation, ExpressionReadTest,
    testing::Values(
        ReadRow{"SumWithBonus", "3d6+2", "3d6+2", true},
        ReadRow{"CountLeftOut", "d20", "1d20", true}, ReadRow{"CapitalD", "2D6", "2d6", true},
        ReadRow{"Percentile", "4d%", "4d%", true}, ReadRow{"Fudge", "4dF", "4dF", true},
        ReadRow{"FudgeTwoIsFudge", "4dF.2", "4dF", true},
        ReadRow{"FudgeOne", "4dF.1", "4dF.1", true}, ReadRow{"OneSidedDie", "1d1", "1d1", true},
        ReadRow{"MostSides", "21d100000000-9", "21d100000000-9", true},
        ReadRow{"Range", "1..1000-5", "1..1000-5", true},
        ReadRow{"ReversedRangeRollsZero", "10..3+7", "10..3+7", true},
        ReadRow{"SpacesEverywhere", "  3d6 + 2 * ( 1d4 - 1 )  ", "3d6+2*(1d4-1)", true},
        ReadRow{"SeveralTerms", "2d6+1d4-1d8", "2d6+1d4-1d8", true},
        ReadRow{"BracketsKeptWhereNeeded", "(2d6+3)/2", "(2d6+3)/2", false},
        ReadRow{"SubtractionOfASum", "10-(1d4+1d4)", "10-(1d4+1d4)", true},
        ReadRow{"PowerRightToLeft", "2^3^2", "2^3^2", true},
        ReadRow{"PowerOfAPower", "(2^3)^2", "(2^3)^2", true},
        ReadRow{"StarsArePower", "2**3", "2^3", true},
        ReadRow{"MinusBindsLessThanPower", "-2^2", "-2^2", true},
        ReadRow{"NegativeExponent", "2^-2", "2^-2", false},
        ReadRow{"UnaryMinusOnDice", "-(1d6)", "-1d6", true},
        ReadRow{"FlooredRemainder", "7%-3", "7%-3", true},
        ReadRow{"Decimals", "1d6*1.5", "1d6*1.5", false},
        ReadRow{"Functions", "max(2d6, 7)+floor(1d6/4)", "max(2d6, 7)+floor(1d6/4)", true},
        ReadRow{"RealFunction", "sqrt(1d4)", "sqrt(1d4)", false},
        ReadRow{"BracketedCounts", "(1+2)d(3*2)", "3d6", true},
        ReadRow{"ExplodeDefaultPoint", "2d6!=6", "2d6!", true},
        ReadRow{"CompoundOnAPoint", "2d6!!=4", "2d6!!=4", true},
        ReadRow{"Penetrate", "2d6!p", "2d6!p", true},
        ReadRow{"LaterModifierReplaces", "4d6!!!kh1kh2", "4d6!kh2", true},
        ReadRow{"ModifiersInOneOrder", "4d6kh3r<2!", "4d6!kh3r<2", true},
        ReadRow{"ExplodePointBeforeSuccess", "4d6>3!", "4d6!=6>3", true},
        ReadRow{"SuccessAndFailure", "10d10>=7f<=1", "10d10>=7f<=1", true},
        ReadRow{"NotEqualAfterADie", "4d6<>6", "4d6<>6", true},
        ReadRow{"NotEqualByBangAfterReroll", "4d6r!=3", "4d6r<>3", true},
        ReadRow{"ShorthandKeepAndDrop", "4d6k3+4d6d1", "4d6kh3+4d6dl1", true},
        ReadRow{"DropNothing", "4d6dl0", "4d6dl0", true},
        ReadRow{"UniqueWithPoint", "4d6u>4", "4d6u>4", true},
        ReadRow{"UniqueBeforeSuccess", "4d6u>4>3", "4d6>3u>4", true},
        ReadRow{"BareUniqueAfterSuccess", "4d6<>2u", "4d6<>2u", true},
        ReadRow{"UniqueOnce", "7d6uo", "7d6uo", true},
        ReadRow{"ExplodeAllButOneFace", "1d6!<>6", "1d6!<>6", true},
        ReadRow{"RerollAllButTheHighest", "1d100000000r<100000000", "1d100000000r<100000000", true},
        ReadRow{"Criticals", "1d20cs>18cf<3", "1d20cs>18cf<3", true},
        ReadRow{"CriticalDefaults", "1d20cscf", "1d20cscf", true},
        ReadRow{"SortDescending", "4d6sd", "4d6sd", true},
        ReadRow{"MinMaxDecimal", "4d6min-1max3.5", "4d6min-1max3.5", false},
        ReadRow{"GroupKeep", "{4d6kh3, 4d6kh3}kh1", "{4d6kh3, 4d6kh3}kh1", true},
        ReadRow{"GroupOfOneKeepsDice", "{4d6+2d8}kh1", "{4d6+2d8}kh1", true},
        ReadRow{"GroupSuccess", "{2d6, 2d6}>=7f<=4", "{2d6, 2d6}>=7f<=4", true},
        ReadRow{"NotesAreLeftOut", "2d6 [fire] + 1d4 /* cold */ // rest", "2d6+1d4", true},
        ReadRow{"HashNote", "2d6 # to the end", "2d6", true}),
    RowName<ReadRow>());

// One expression with the smallest and largest totals it can reach, both taken as inclusive.
struct BoundsRow
{
    const char* name;
    const char* text;
    // Held in 64 bits so that a bound outside the 32-bit range would show as a wrong number
    // instead of wrapping into a plausible one.
    int64_t lowest;
    int64_t highest;
};

class ExpressionBoundsTest : public testing::TestWithParam<BoundsRow>
{};

// Where the extreme totals are plain to see, the bounds the 32-bit check reads are exactly them.
TEST_P(ExpressionBoundsTest, AreTheExtremeTotals)
{
    const BoundsRow& row = GetParam();
    const auto parsed = Expression::parse(row.text);
    // Fatal on purpose: without a parsed expression the std::get calls below would throw.
    ASSERT_TRUE(std::holds_alternative<Expression>(parsed));
    EXPECT_EQ(std::get<Expression>(parsed).lowestTotal(), row.lowest);
    EXPECT_EQ(std::get<Expression>(parsed).highestTotal(), row.highest);
}

// Bounds follow the dice that count: 43d52200016dl9+2 keeps 34 dice, giving 34+2 = 36 up to
// 34*52200016+2 = 1774800546. In 5d6kh4kl2 the two selections overlap in one die, hence 1 to 6. An
// exploding die counts 1000 extra dice, so 2d6! reaches 2002*6 = 12012. Fractions round outwards:
// (2d6+3)/2 spans 2.5 to 7.5 and reports 2 and 8. A product needs its corners compared, since
// (1d6-3)*1d4 is lowest at -2*4. Largest and Smallest land exactly on the ends of the 32-bit
// range.
INSTANTIATE_TEST_SUITE_P(
    Totals, ExpressionBoundsTest,
    testing::Values(
        BoundsRow{"Sum", "3d6+2", 5, 20}, BoundsRow{"Fudge", "4dF", -4, 4},
        BoundsRow{"Difference", "1d6-1d6", -5, 5}, BoundsRow{"ReversedRange", "10..3+7", 7, 7},
        BoundsRow{"Product", "(1d6-3)*1d4", -8, 12}, BoundsRow{"Division", "(2d6+3)/2", 2, 8},
        BoundsRow{"Success", "10d10>=7f<=1", -10, 10}, BoundsRow{"ExplodingDice", "2d6!", 2, 12012},
        BoundsRow{"KeptDice", "4d6kh3", 3, 18},
        BoundsRow{"KeptAmongMany", "43d52200016dl9+2", 36, 1774800546},
        BoundsRow{"KeepAndDropTogether", "5d6kh4kl2", 1, 6},
        BoundsRow{"Largest", "21d100000000+47483647", 47483668, 2147483647},
        BoundsRow{"Smallest", "-21d100000000-47483648", -2147483648, -47483669}),
    RowName<BoundsRow>());

// One refused input with the place and the wording of its error.
struct FaultRow
{
    const char* name;
    const char* text;
    // Counted from 1. Input that ends too soon is reported one past its last character, so "3d"
    // gives 3. A fault in a die's count or selection points at the start of the die, and a
    // possible division by zero points at the operator: 4 in 1d6/0.
    std::size_t column;
    // Compared in full, so a change of wording in the parser has to be made here too.
    const char* message;
};

class ExpressionFaultTest : public testing::TestWithParam<FaultRow>
{};

// Both checks on the error are non-fatal, so a failing row reports a wrong column and a wrong
// message together.
TEST_P(ExpressionFaultTest, SaysWhereAndWhatWasExpected)
{
    const FaultRow& row = GetParam();
    const auto parsed = Expression::parse(row.text);
    // Should the text parse after all, the failure message shows what it was read as; that
    // std::get runs only in this case.
    ASSERT_TRUE(std::holds_alternative<ExpressionError>(parsed))
        << std::get<Expression>(parsed).text();
    const ExpressionError& error = std::get<ExpressionError>(parsed);
    EXPECT_EQ(error.column, row.column);
    EXPECT_EQ(error.message, row.message);
}

// Many rows are refused for what a roll could do, before any die is rolled. 1/(1d6-3) fails
// because the divisor spans -2 to 3 and so includes zero; log(1d6-1) fails because its argument
// can be 0. 1d6!<>6.5 would never stop, as no whole face equals 6.5. 5000d6! counts 5000*1001 =
// 5005000 dice, above the 4194304 allowed. 32767d100000000 is within both the count and the side
// limits, yet its highest total is far beyond 32 bits.
INSTANTIATE_TEST_SUITE_P(
    BadInput, ExpressionFaultTest,
    testing::Values(
        FaultRow{"Empty", "", 1, "the expression is empty"},
        FaultRow{"OnlySpaces", "   ", 4, "the expression is empty"},
        FaultRow{"NoSides", "3d", 3, "expected the number of sides after 'd'"},
        FaultRow{"SpaceBeforeSides", "2d 6", 3, "expected the number of sides after 'd'"},
        FaultRow{"SidesSpelledOut", "1d", 3, "expected the number of sides after 'd'"},
        FaultRow{"SpaceBeforeD", "2 d6", 3,
                 "expected an operator or the end of the expression, found 'd'"},
        FaultRow{"SpaceBeforeModifier", "2d6 kh1", 5,
                 "expected an operator or the end of the expression, found 'k'"},
        FaultRow{"NoDice", "0d6", 1, "the number of dice is 1 to 32767, not 0"},
        FaultRow{"TooManyDice", "32768d6", 1, "the number of dice is 1 to 32767, not 32768"},
        FaultRow{"LeadingZero", "01d6", 1, "the number of dice has no leading zero"},
        FaultRow{"FractionalCount", "2.5d6", 1, "the number of dice is a whole number"},
        FaultRow{"ZeroSides", "d0", 2, "the number of sides is 1 to 100000000, not 0"},
        FaultRow{"TooManySides", "1d100000001", 3,
                 "the number of sides is 1 to 100000000, not 100000001"},
        FaultRow{"BracketedZero", "(1-1)d6", 1, "the number of dice is 1 to 32767, not 0"},
        FaultRow{"BracketedFraction", "(1.5+1)d6", 1, "the number of dice is a whole number"},
        FaultRow{"DiceInACount", "(2d6)d6", 1,
                 "a number of dice in brackets holds only numbers and + - * / % ^"},
        FaultRow{"FudgeThree", "4dF.3", 5, "expected 1 or 2 after 'dF.'"},
        FaultRow{"LowerCaseF", "4df", 3, "expected the number of sides after 'd'"},
        FaultRow{"UpperCaseFunction", "ABS(3)", 1, "unknown word 'ABS'"},
        FaultRow{"SpaceAfterFunction", "abs (3)", 4, "expected '(' right after abs"},
        FaultRow{"OneArgumentToMax", "max(3)", 6, "expected ',' and a second value, found ')'"},
        FaultRow{"UnclosedBracket", "(1d6+2", 7, "expected ')', found the end"},
        FaultRow{"DanglingOperator", "1d6+", 5,
                 "expected a number, a die, '(' or '{', found the end"},
        FaultRow{"NoteAfterNumber", "3 [x]", 3,
                 "expected an operator or the end of the expression, found '['"},
        FaultRow{"UnclosedNote", "2d6 [fire", 5, "the note opened here has no ']'"},
        FaultRow{"UnclosedComment", "2d6 /* cold", 5, "the comment opened here has no '*/'"},
        FaultRow{"FailureWithoutOperator", "10d10>=7f1", 10,
                 "expected a comparison after 'f', such as f=1 or f<=1"},
        FaultRow{"FailureWithoutSuccess", "10d10f<3", 6,
                 "'f' follows a success point, such as >=7f<=1"},
        FaultRow{"ExplodeWithoutOperator", "4d6!1", 5,
                 "expected an operator or the end of the expression, found '1'"},
        FaultRow{"OneFaceExplodes", "1d1!", 1, "a die needs more than one face to explode"},
        FaultRow{"EveryFaceExplodes", "1d6!>0", 1,
                 "the dice would explode forever: every face explodes"},
        FaultRow{"EveryFaceExplodesNotEqual", "1d6!<>6.5", 1,
                 "the dice would explode forever: every face explodes"},
        FaultRow{"EveryFaceOfABigDieExplodes", "1d100000000!>=1", 1,
                 "the dice would explode forever: every face explodes"},
        FaultRow{"EveryFudgeFaceRerolled", "4dF.1r<=1", 1,
                 "the dice would be rolled again forever: every face is rolled again"},
        FaultRow{"EveryFaceRerolled", "1d6r<7", 1,
                 "the dice would be rolled again forever: every face is rolled again"},
        FaultRow{"MoreDiceThanFacesUnique", "7d6u", 1, "more dice than faces cannot all differ"},
        FaultRow{"KeepMoreThanRolled", "3d6kh5", 1, "keep 1 to 3 of the dice, not 5"},
        FaultRow{"KeepNone", "3d6kh0", 1, "keep 1 to 3 of the dice, not 0"},
        FaultRow{"DropAll", "3d6dl3", 1, "drop 0 to 2 of the dice, not 3"},
        FaultRow{"DropHighestBeyond", "3d6dh5", 1, "drop 0 to 2 of the dice, not 5"},
        FaultRow{"KeepCountLeadingZero", "4d6k01", 5, "a count has no leading zero"},
        FaultRow{"SortWithCount", "4d6sd1", 6,
                 "expected an operator or the end of the expression, found '1'"},
        FaultRow{"GroupKeepBeyond", "{1d6,1d6,1d6}kh5", 1, "keep 1 to 3 of the group, not 5"},
        FaultRow{"GroupExplodes", "{2d6, 2d6}!", 11,
                 "a group takes only keep, drop, success and sort"},
        FaultRow{"EmptyGroup", "{}", 2, "expected an expression in the group, found '}'"},
        FaultRow{"EmptyMember", "{1d6,}", 6, "expected an expression in the group, found '}'"},
        FaultRow{"GroupInAGroup", "{{1d6}}", 2, "a group cannot hold another group"},
        FaultRow{"DivisionByZero", "1d6/0", 4, "a division by zero is possible here"},
        FaultRow{"DivisionByADieThatMayBeZero", "1/(1d6-3)", 2,
                 "a division by zero is possible here"},
        FaultRow{"RemainderByZero", "1d6%0", 4, "a remainder by zero is possible here"},
        FaultRow{"RootOfANegative", "sqrt(1d6-4)", 1,
                 "the root of a negative number is possible here"},
        FaultRow{"LogarithmOfZero", "log(1d6-1)", 1,
                 "the logarithm of a number not above zero is possible here"},
        FaultRow{"ZeroToANegativePower", "(1d6-1)^-1", 8,
                 "a division by zero is possible here (zero to a negative power)"},
        FaultRow{"FractionalPowerOfNegative", "(1d6-3)^0.5", 8,
                 "a fractional power of a negative number is possible here"},
        FaultRow{"TotalsBeyond32Bits", "32767d100000000", 1,
                 "totals may reach beyond 32 bits (-2147483648 to 2147483647)"},
        FaultRow{"RangeBoundBeyond", "0..100000001", 4,
                 "a range's bound is 0 to 100000000, not 100000001"},
        FaultRow{"RangeWithoutUpperBound", "5..", 4,
                 "expected the upper bound of the range after '..'"},
        FaultRow{"HugeNumber", "1234567890123456789012", 1, "the number is too large"},
        FaultRow{"TooManyDecimals", "1.1234567", 9, "at most 6 digits after the decimal point"},
        FaultRow{"ControlByte", "1d6\x01", 4,
                 "expected an operator or the end of the expression, found byte 0x01"},
        FaultRow{"TooManyResults", "5000d6!", 1,
                 "a roll could hold more than 4194304 dice, counting 1000 extra dice for each "
                 "exploding die"}),
    RowName<FaultRow>());

// Tests each limit from both sides: the largest accepted input, then one that goes past it.
TEST(ExpressionLimitsTest, TermsAndNestingAreBounded)
{
    std::string terms = "1";
    // Starts at 1 because the string already holds one term, so the loop ends with exactly
    // MostTerms terms.
    for (uint32_t term = 1; term < NotationLimits::MostTerms; ++term) {
        terms += "+1";
    }
    EXPECT_TRUE(std::holds_alternative<Expression>(Expression::parse(terms)));
    const auto tooMany = Expression::parse(terms + "+1");
    ASSERT_TRUE(std::holds_alternative<ExpressionError>(tooMany));
    // The added plus sign is at column size + 1 and the term that exceeds the limit at size + 2;
    // the error names the term, not the operator.
    EXPECT_EQ(std::get<ExpressionError>(tooMany).column, terms.size() + 2);

    // Exactly MostNesting brackets around a number must still parse.
    const std::string inside = std::string(NotationLimits::MostNesting, '(') + "1" +
                               std::string(NotationLimits::MostNesting, ')');
    EXPECT_TRUE(std::holds_alternative<Expression>(Expression::parse(inside)));
    // Far deeper than any stack would bear if the parser went on.
    const std::string deep = std::string(100000, '(') + "1";
    const auto tooDeep = Expression::parse(deep);
    ASSERT_TRUE(std::holds_alternative<ExpressionError>(tooDeep));
    // The first MostNesting brackets are accepted, so the error belongs to the next one. Its
    // column also shows that parsing stopped there and did not run on to the missing closing
    // brackets.
    EXPECT_EQ(std::get<ExpressionError>(tooDeep).column, NotationLimits::MostNesting + 1);
    // A chain of unary minus signs nests without any bracket, so it needs a bound as well; only
    // the refusal is checked here, not its column.
    EXPECT_TRUE(
        std::holds_alternative<ExpressionError>(Expression::parse(std::string(100000, '-') + "1")));
}

// One dialog request with everything a DialogPress derives from it.
struct PressRow
{
    const char* name;
    RollRequest request;
    // The number of totals asked for, cut down to MostTotalsPerPress when the request exceeds it.
    uint32_t totalCount;
    // True for a range as well as for dice; false when the 16-bit count is zero or negative, or
    // when the type is not a die.
    bool rollsDice;
    // The total given when nothing is rolled, and 0 when something is. A negative count gives the
    // bonus, but a count of zero or a type that is no die gives 0 even with a bonus of 4.
    int32_t totalWithoutDice;
    // Empty when the press rolls no dice.
    const char* text;
    // Whether the text parses. It can be false with text present: 0..200000000 is written out, but
    // the notation allows range bounds only up to 100000000.
    bool readable;
};

class DialogPressTest : public testing::TestWithParam<PressRow>
{};

// The one place where the dialog's fields become an expression: the 16-bit rule and the caps.
TEST_P(DialogPressTest, ReadsTheFieldsAsThePressRollsThem)
{
    const PressRow& row = GetParam();
    const DialogPress press(row.request);
    EXPECT_EQ(press.totalCount(), row.totalCount);
    EXPECT_EQ(press.rollsDice(), row.rollsDice);
    EXPECT_EQ(press.totalWithoutDice(), row.totalWithoutDice);
    EXPECT_EQ(press.text(), row.text);
    // Fatal, because the next step dereferences the optional; a mismatch must end the test first.
    ASSERT_EQ(press.expression().has_value(), row.readable);
    if (row.readable) {
        EXPECT_EQ(press.expression()->text(), row.text);
    }
}

// Counts are read as signed 16-bit numbers: 65536+7 leaves 7, 65536 leaves 0 and 65535 becomes -1.
// The last two differ although neither rolls dice, as only the negative count passes on the bonus
// of 4. Percentile dice are written with 100 sides, not with the % sign.
INSTANTIATE_TEST_SUITE_P(
    Fields, DialogPressTest,
    testing::Values(
        PressRow{"Dice", RollRequest::dice(DieType::SixSided, 3, 2, 10), 10, true, 0, "3d6+2",
                 true},
        PressRow{"NegativeBonus", RollRequest::dice(DieType::Percentile, 4, -5, 1), 1, true, 0,
                 "4d100-5", true},
        PressRow{"CountWrapsAt16Bits", RollRequest::dice(DieType::TwentySided, 65536 + 7, 0, 1), 1,
                 true, 0, "7d20", true},
        PressRow{"CountOf65536RollsNothing", RollRequest::dice(DieType::SixSided, 65536, 4, 3), 3,
                 false, 0, "", false},
        PressRow{"NegativeCountGivesTheBonus", RollRequest::dice(DieType::SixSided, 65535, 4, 3), 3,
                 false, 4, "", false},
        PressRow{"NotADie", RollRequest::dice(DieType::Count, 3, 4, 3), 3, false, 0, "", false},
        PressRow{"TotalsCapped", RollRequest::dice(DieType::SixSided, 1, 0, MostTotalsPerPress + 1),
                 MostTotalsPerPress, true, 0, "1d6", true},
        PressRow{"Range", RollRequest::range(1, 1000, -5, 2), 2, true, 0, "1..1000-5", true},
        PressRow{"RangeBeyondTheNotation", RollRequest::range(0, 200000000, 0, 2), 2, true, 0,
                 "0..200000000", false}),
    RowName<PressRow>());

// A smaller companion to PressRow for rows where only the written notation matters.
struct FormatRow
{
    const char* name;
    RollRequest request;
    // No value means the press has no notation, which sets those rows apart from ones that expect
    // text.
    std::optional<std::string> expected;
};

class DialogPressTextTest : public testing::TestWithParam<FormatRow>
{};

TEST_P(DialogPressTextTest, WritesTheNotationThatRollsThePress)
{
    const FormatRow& row = GetParam();
    // DialogPress reports missing notation as an empty string, so an absent expectation is turned
    // into one before comparing.
    EXPECT_EQ(DialogPress(row.request).text(), row.expected.value_or(std::string()));
}

// 70000 dice wrap to 70000-65536 = 4464, while 20000 fits in a signed 16-bit number and stays as
// it is. A reversed range keeps its order in the text, and a bonus of zero is left out. The
// INT32_MIN row matters because its magnitude does not fit in an int32_t, so writing a minus sign
// and then the negated bonus would overflow.
INSTANTIATE_TEST_SUITE_P(
    Requests, DialogPressTextTest,
    testing::Values(
        FormatRow{"DiceWithBonus", RollRequest::dice(DieType::SixSided, 3, 2), "3d6+2"},
        FormatRow{"DiceWithoutBonus", RollRequest::dice(DieType::TwentySided, 1, 0), "1d20"},
        FormatRow{"NegativeBonus", RollRequest::dice(DieType::TenSided, 10, -5), "10d10-5"},
        FormatRow{"PercentileAsHundredSides", RollRequest::dice(DieType::Percentile, 4, 0),
                  "4d100"},
        FormatRow{"CountBySixteenBits", RollRequest::dice(DieType::TwoSided, 70000, 0), "4464d2"},
        FormatRow{"CountInFullBelowSixteenBits", RollRequest::dice(DieType::SixSided, 20000, 0),
                  "20000d6"},
        FormatRow{"CountOfZeroRollsNothing", RollRequest::dice(DieType::SixSided, 65536, 3),
                  std::nullopt},
        FormatRow{"NegativeCountRollsNoDice", RollRequest::dice(DieType::SixSided, 65535, 3),
                  std::nullopt},
        FormatRow{"NotADie", RollRequest::dice(DieType::Count, 3, 0), std::nullopt},
        FormatRow{"Range", RollRequest::range(1, 1000, 0), "1..1000"},
        FormatRow{"RangeWithNegativeBonus", RollRequest::range(40, 1000, -5), "40..1000-5"},
        FormatRow{"ReversedRangeKept", RollRequest::range(10, 3, 1), "10..3+1"},
        FormatRow{"LowestBonus", RollRequest::range(0, 1, INT32_MIN), "0..1-2147483648"}),
    RowName<FormatRow>());

// Every press of the dialog within its fields' limits reads as an expression: the plain sum it
// rolls.
TEST(DialogPressRoundTripTest, EveryDialogPressReadsAsItsPlainSum)
{
    std::vector<RollRequest> requests;
    // Walks the die types as integers, so it relies on the values from First to Percentile being
    // consecutive; a type placed outside that span is not covered.
    for (int type = DieType::First; type <= DieType::Percentile; ++type) {
        // These counts all fit in a signed 16-bit number, so the parsed count can be compared with
        // the requested one without allowing for wrapping.
        for (const uint32_t count : {1u, 3u, 1000u, 10000u}) {
            // One bonus for each way it is written: with a minus sign, left out, and with a plus
            // sign.
            for (const int32_t bonus : {-1000, 0, 7}) {
                requests.push_back(RollRequest::dice(type, count, bonus));
            }
        }
    }
    // The three ranges cover the widest span the notation allows, a single value, and bounds in
    // reverse order.
    requests.push_back(RollRequest::range(0, 100000000, -1000));
    requests.push_back(RollRequest::range(5, 5, 2));
    requests.push_back(RollRequest::range(100000000, 0, 0));
    for (const RollRequest& request : requests) {
        const DialogPress press(request);
        // The text is added to each failure message because the requests run in one loop and a
        // bare failure would not tell which one broke.
        ASSERT_TRUE(press.expression()) << press.text();
        const std::optional<Expression::PlainSum> sum = press.expression()->plainSum();
        ASSERT_TRUE(sum) << press.text();
        EXPECT_EQ(sum->bonus, request.bonus) << press.text();
        // A request built as a range carries DieType::None, so the type decides which fields of
        // the sum have a meaning to compare.
        if (request.dieType == DieType::None) {
            EXPECT_EQ(sum->dice.die, DieKind::Range) << press.text();
            // The bounds are compared as given, not sorted: for 100000000..0 the sum's lowest is
            // 100000000 and its highest is 0.
            EXPECT_EQ(sum->dice.lowest, request.minimum) << press.text();
            EXPECT_EQ(sum->dice.highest, request.maximum) << press.text();
        } else {
            EXPECT_EQ(sum->dice.count, request.diceCount) << press.text();
            // These dice are numbered from 1, so the highest face equals the number of sides; this
            // catches a die type written with the wrong size.
            EXPECT_EQ(uint32_t(sum->dice.highestFace()), dieSides(request.dieType)) << press.text();
            // The dialog's requests name no dice to keep or drop, so any selection in the parsed
            // sum would change the roll.
            EXPECT_FALSE(sum->dice.selection.any()) << press.text();
        }
    }
}

} // namespace
