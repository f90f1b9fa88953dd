// SPDX-License-Identifier: MIT

#include "ClassicTotals.h"

#include "CrtRandom.h"
#include "DrawnDice.h"

namespace {

// A range becomes one die from its lower to its upper bound, and three six-sided dice plus 2
// become {1, 6, 3, 2, 0}. The last field, the number of totals, stays 0 until next() sets it. With
// dice dropped there is no press, which sends next() down its die-by-die path.
std::optional<CycleRoller::Press> pressOf(const DiceExpression& expression)
{
    if (expression.isRange()) {
        return CycleRoller::Press{expression.lowerBound(), expression.upperBound(), 1,
                                  expression.bonus(), 0};
    }
    if (expression.keptDice() == expression.diceCount()) {
        return CycleRoller::Press{1, expression.sides(), expression.diceCount(), expression.bonus(),
                                  0};
    }
    return std::nullopt;
}

} // namespace

ClassicTotals::ClassicTotals(const DiceExpression& expression, uint32_t state)
    : m_expression(expression)
    , m_press(pressOf(expression))
    , m_state(state)
{}

void ClassicTotals::next(uint32_t count, std::vector<int32_t>& totals)
{
    totals.clear();
    if (m_press) {
        m_press->totalCount = count;
        // The state returned is where the next call goes on.
        m_state = CycleRoller::appendTotals(m_state, *m_press, totals);
        return;
    }
    CrtRandom::setState(m_state);
    totals.reserve(count);
    const uint32_t sides = m_expression.sides();
    auto drawDie = [&] { return m_roller.RandomRange(1, sides); };
    for (uint32_t total = 0; total < count; ++total) {
        totals.push_back(drawnDiceTotal(m_expression, drawDie, m_dice));
    }
    // Saved before anything else can draw from the process generator, or the sequence would lose
    // its place.
    m_state = CrtRandom::state();
}
