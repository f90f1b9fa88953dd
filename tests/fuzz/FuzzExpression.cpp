// SPDX-License-Identifier: MIT

// Fuzzes the dice notation: any text either reads as an expression whose written form reads back
// as itself and whose totals stay within the bounds it reports, or is refused with a column inside
// the text. The dice model reads what it reads and rolls it.
#include "DiceExpression.h"
#include "Expression.h"
#include "ExpressionRoller.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

void expect(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Dice drawn per input, so that rolling stays quick.
constexpr uint64_t MostDiceRolled = 256;

void checkText(std::string_view text)
{
    const auto parsed = DiceExpression::parse(text);
    if (const auto* error = std::get_if<DiceExpression::Error>(&parsed)) {
        expect(error->column >= 1 && error->column <= text.size() + 1 && !error->what.empty());
        return;
    }
    const auto& expression = std::get<DiceExpression>(parsed);
    const std::string written = expression.text();
    const auto again = DiceExpression::parse(written);
    expect(std::holds_alternative<DiceExpression>(again) &&
           std::get<DiceExpression>(again).text() == written);
    expect(expression.lowestTotal() <= expression.highestTotal());
    expect(expression.highestTotal() <= std::numeric_limits<int32_t>::max());
    if (!expression.isRange()) {
        expect(expression.keptDice() >= 1 && expression.keptDice() <= expression.diceCount());
    }
    const uint64_t dice = expression.isRange() ? 1 : expression.diceCount();
    if (dice * 2 > MostDiceRolled) {
        return;
    }
    // The dice model reads the older notation too, and rolls it.
    const Expression model = std::get<Expression>(Expression::parse(written));
    std::vector<int32_t> totals;
    ExpressionRoller classic = ExpressionRoller::classic(model, uint32_t(text.size()));
    classic.next(2, totals);
    ExpressionRoller modern = ExpressionRoller::modern(model, text.size());
    std::vector<int32_t> more;
    modern.next(2, more);
    totals.insert(totals.end(), more.begin(), more.end());
    for (const int32_t total : totals) {
        expect(total >= expression.lowestTotal() && total <= expression.highestTotal());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
