// SPDX-License-Identifier: MIT

// Rolls whatever valid expression the input reads as, with both generators, with records and
// without: the same seed gives the same totals either way, every total lies within the bounds the
// expression states, and every record writes itself out. The sanitizers watch every modifier's
// path; the notation's limits keep each roll bounded.
#include "Expression.h"
#include "ExpressionRoller.h"
#include "RollRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

// Dice named per input, so that each input rolls quickly.
constexpr uint64_t MostDiceNamed = 256;

uint64_t diceNamed(const Node& node)
{
    uint64_t dice = node.kind == NodeKind::Dice ? node.dice.count : 0;
    for (const NodePointer& child : node.children) {
        dice += diceNamed(*child);
    }
    return dice;
}

void roll(ExpressionRoller plain, ExpressionRoller recorded, const Expression& expression)
{
    constexpr uint32_t Rolls = 3;
    std::vector<int32_t> totals;
    plain.next(Rolls, totals);
    std::vector<int32_t> recordedTotals;
    std::vector<RollRecord> records;
    recorded.next(Rolls, recordedTotals, records);
    expect(totals == recordedTotals && records.size() == Rolls);
    for (uint32_t index = 0; index < Rolls; ++index) {
        expect(totals[index] >= expression.lowestTotal() &&
               totals[index] <= expression.highestTotal());
        expect(!records[index].text(expression).empty());
    }
    expect(plain.classicState() == recorded.classicState());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parsed =
        Expression::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto* expression = std::get_if<Expression>(&parsed);
    if (!expression || diceNamed(expression->root()) > MostDiceNamed) {
        return 0;
    }
    roll(ExpressionRoller::classic(*expression, uint32_t(size)),
         ExpressionRoller::classic(*expression, uint32_t(size)), *expression);
    roll(ExpressionRoller::modern(*expression, size), ExpressionRoller::modern(*expression, size),
         *expression);
    return 0;
}
