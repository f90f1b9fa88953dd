#include "ClassicTotals.h"

#include "CrtRandom.h"
#include "DrawnDice.h"

ClassicTotals::ClassicTotals(const DiceExpression& expression, uint32_t state)
    : m_expression(expression)
    , m_request(expression.request(0))
    , m_state(state)
{}

void ClassicTotals::next(uint32_t count, std::vector<int32_t>& totals)
{
    totals.clear();
    CrtRandom::setState(m_state);
    if (m_request) {
        m_request->rollCount = count;
        m_roller.RollTotals(*m_request, totals);
    } else {
        const uint32_t sides = m_expression.sides();
        totals.reserve(count);
        auto drawDie = [&] { return m_roller.RandomRange(1, sides); };
        for (uint32_t total = 0; total < count; ++total) {
            totals.push_back(drawnDiceTotal(m_expression, drawDie, m_dice));
        }
    }
    m_state = CrtRandom::state();
}
