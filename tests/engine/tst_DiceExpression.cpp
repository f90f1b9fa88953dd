// SPDX-License-Identifier: MIT

#include "DiceExpression.h"
#include "RowName.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// Checks the dice notation parser from both sides: texts it must accept and texts it must refuse.
// An accepted row is parsed, written back and asked for its lowest and highest totals. A refused
// row must give the error's column and its full wording. Both tests are driven by tables of rows,
// so a new case needs a new row and no new code.
struct ParseRow
{
    const char* name;
    const char* text;
    const char* written;
    int64_t lowest;
    int64_t highest;
};

class DiceExpressionParseTest : public testing::TestWithParam<ParseRow>
{};

TEST_P(DiceExpressionParseTest, ReadsTheNotationAndWritesItBack)
{
    const ParseRow& row = GetParam();
    const auto parsed = DiceExpression::parse(row.text);
    // The message reads the error alternative, which is there just when this check fails, because
    // the streamed part is evaluated on failure. Stopping here also protects the std::get below.
    ASSERT_TRUE(std::holds_alternative<DiceExpression>(parsed))
        << std::get<DiceExpression::Error>(parsed).what;
    const auto& expression = std::get<DiceExpression>(parsed);
    // The written form is normalized, not an echo: "d20" comes back as "1d20", "4d%" as "4d100"
    // and "007d006+000" as "7d6".
    EXPECT_EQ(expression.text(), row.written);
    EXPECT_EQ(expression.lowestTotal(), row.lowest);
    EXPECT_EQ(expression.highestTotal(), row.highest);
}

// The limits count the kept dice alone: 5d10dh2+1 keeps three, giving 3 + 1 = 4 to 30 + 1 = 31. A
// reversed range adds 0, so 10..3+1 is 1 at both ends. HighestTotal lands on 2147483647, the
// largest signed 32-bit number.
INSTANTIATE_TEST_SUITE_P(
    Expressions, DiceExpressionParseTest,
    testing::Values(ParseRow{"DiceWithBonus", "3d6+2", "3d6+2", 5, 20},
                    ParseRow{"OneDieUnnamed", "d20", "1d20", 1, 20},
                    ParseRow{"CapitalD", "2D8", "2d8", 2, 16},
                    ParseRow{"PercentSign", "4d%", "4d100", 4, 400},
                    ParseRow{"OtherSides", "3d7-1", "3d7-1", 2, 20},
                    ParseRow{"LeadingZeros", "007d006+000", "7d6", 7, 42},
                    ParseRow{"KeepHighest", "4d6kh3", "4d6kh3", 3, 18},
                    ParseRow{"KeepLowest", "2d20kl1", "2d20kl1", 1, 20},
                    ParseRow{"DropHighest", "5d10dh2+1", "5d10dh2+1", 4, 31},
                    ParseRow{"DropNone", "4d6dl0", "4d6dl0", 4, 24},
                    ParseRow{"Range", "1..1000-5", "1..1000-5", -4, 995},
                    ParseRow{"ReversedRangeRollsTheBonus", "10..3+1", "10..3+1", 1, 1},
                    ParseRow{"MostDice", "32767d65536", "32767d65536", 32767, 2147418112},
                    ParseRow{"HighestTotal", "21d100000000+47483647", "21d100000000+47483647",
                             47483668, 2147483647},
                    ParseRow{"LowestBonus", "0..100000000-1000000000", "0..100000000-1000000000",
                             -1000000000, -900000000}),
    RowName<ParseRow>());

struct ErrorRow
{
    const char* name;
    const char* text;
    // Counted from 1. Text that ends too early is reported one past its last character, so "12"
    // gives column 3.
    size_t column;
    const char* what;
};

class DiceExpressionErrorTest : public testing::TestWithParam<ErrorRow>
{};

TEST_P(DiceExpressionErrorTest, SaysWhereAndWhat)
{
    const ErrorRow& row = GetParam();
    const auto parsed = DiceExpression::parse(row.text);
    ASSERT_TRUE(std::holds_alternative<DiceExpression::Error>(parsed));
    const auto& error = std::get<DiceExpression::Error>(parsed);
    EXPECT_EQ(error.column, row.column);
    EXPECT_EQ(error.what, row.what);
}

// Errors about the size of the total point at column 1. The check follows the dice kept, not the
// dice rolled: 25000 kept dice of 100000 sides reach 2500000000. TotalBeyond32Bits is one more
// than the highest total accepted in the table above.
INSTANTIATE_TEST_SUITE_P(
    Faults, DiceExpressionErrorTest,
    testing::Values(
        ErrorRow{"Empty", "", 1, "the expression is empty"},
        ErrorRow{"Word", "dice", 2, "expected the number of sides or '%'"},
        ErrorRow{"NumberAlone", "12", 3, "expected 'd' or '..' after the number"},
        ErrorRow{"Sign", "-3d6", 1, "expected a number of dice, 'd' or the start of a range"},
        ErrorRow{"Space", "3d6 +2", 4, "unexpected ' '"},
        ErrorRow{"Byte", "3d6\x7f", 4, "unexpected byte 0x7F"},
        ErrorRow{"SecondBonus", "3d6+1-1", 6, "unexpected '-'"},
        ErrorRow{"BonusWithoutNumber", "3d6-", 5, "expected a number after the sign"},
        ErrorRow{"SelectionWithoutCount", "4d6kh", 6, "expected how many dice to keep or drop"},
        ErrorRow{"DropWithoutEnd", "4d6d", 5, "expected 'h' or 'l' after 'd'"},
        ErrorRow{"OneDot", "1.6", 3, "expected '..' between the bounds of a range"},
        ErrorRow{"RangeWithoutTop", "1..", 4, "expected the upper bound of the range"},
        ErrorRow{"Beyond64Bits", "1d99999999999999999999", 3,
                 "the number is beyond 64 bits; a die has 2 to 100000000 sides"},
        ErrorRow{"Exactly64Bits", "18446744073709551615d6", 1,
                 "18446744073709551615 is out of range; roll 1 to 32767 dice"},
        ErrorRow{"RangeBound", "100000001..1", 1,
                 "100000001 is out of range; a range lies within 0..100000000"},
        ErrorRow{"KeepNone", "4d6kl0", 6, "0 is out of range; keep 1 to 4 of the dice"},
        ErrorRow{"TotalBeyond32Bits", "21d100000000+47483648", 1,
                 "totals reach 2147483648, beyond 32 bits"},
        ErrorRow{"KeptTotalBeyond32Bits", "30000d100000kh25000", 1,
                 "totals reach 2500000000, beyond 32 bits"}),
    RowName<ErrorRow>());

} // namespace
