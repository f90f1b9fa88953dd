#include "DiceExpression.h"
#include "RowName.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct FormatRow
{
    const char* name;
    RollRequest request;
    std::optional<std::string> expected;
};

RollRequest dice(int type, uint32_t count, int32_t bonus)
{
    RollRequest request;
    request.dieType = type;
    request.diceCount = count;
    request.bonus = bonus;
    return request;
}

RollRequest range(uint32_t minimum, uint32_t maximum, int32_t bonus)
{
    RollRequest request;
    request.dieType = DieType::None;
    request.minimum = minimum;
    request.maximum = maximum;
    request.bonus = bonus;
    return request;
}

class DiceExpressionFormatTest : public testing::TestWithParam<FormatRow>
{};

TEST_P(DiceExpressionFormatTest, WritesTheNotationThatRollsThePress)
{
    const FormatRow& row = GetParam();
    EXPECT_EQ(DiceExpression::format(row.request), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, DiceExpressionFormatTest,
    testing::Values(
        FormatRow{"DiceWithBonus", dice(DieType::SixSided, 3, 2), "3d6+2"},
        FormatRow{"DiceWithoutBonus", dice(DieType::TwentySided, 1, 0), "1d20"},
        FormatRow{"NegativeBonus", dice(DieType::TenSided, 10, -5), "10d10-5"},
        FormatRow{"PercentileAsHundredSides", dice(DieType::Percentile, 4, 0), "4d100"},
        FormatRow{"CountBySixteenBits", dice(DieType::TwoSided, 70000, 0), "4464d2"},
        FormatRow{"CountOfZeroRollsNothing", dice(DieType::SixSided, 65536, 3), std::nullopt},
        FormatRow{"NegativeCountRollsNoDice", dice(DieType::SixSided, 65535, 3), std::nullopt},
        FormatRow{"NotADie", dice(DieType::Count, 3, 0), std::nullopt},
        FormatRow{"Range", range(1, 1000, 0), "1..1000"},
        FormatRow{"RangeWithNegativeBonus", range(40, 1000, -5), "40..1000-5"},
        FormatRow{"ReversedRangeKept", range(10, 3, 1), "10..3+1"},
        FormatRow{"LowestBonus", range(0, 1, INT32_MIN), "0..1-2147483648"}),
    RowName<FormatRow>());

} // namespace
