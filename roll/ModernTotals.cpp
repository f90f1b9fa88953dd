// SPDX-License-Identifier: MIT

#include "ModernTotals.h"

#include "DrawnDice.h"

ModernTotals::ModernTotals(const DiceExpression& expression, uint64_t seed)
    : m_expression(expression)
    , m_random(seed)
{}

void ModernTotals::next(uint32_t count, std::vector<int32_t>& totals)
{
    // The caller's old totals are dropped, while m_random carries on from the last call.
    totals.clear();
    totals.reserve(count);
    if (m_expression.isRange()) {
        const uint32_t lo = m_expression.lowerBound();
        const uint32_t hi = m_expression.upperBound();
        for (uint32_t total = 0; total < count; ++total) {
            // With bounds 5 and 5 and a bonus of 3 the total is 3, not 8, and no number is drawn.
            const uint32_t value = hi > lo ? m_random.between(lo, hi) : 0;
            // Added in signed 64 bits, so that a draw beyond int32_t can come back into range with
            // a negative bonus.
            totals.push_back(int32_t(int64_t(value) + m_expression.bonus()));
        }
        return;
    }
    const uint32_t sides = m_expression.sides();
    auto drawDie = [&] { return m_random.between(1, sides); };
    for (uint32_t total = 0; total < count; ++total) {
        totals.push_back(drawnDiceTotal(m_expression, drawDie, m_dice));
    }
}
