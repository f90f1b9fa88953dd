// SPDX-License-Identifier: MIT

#include "DialogPress.h"

#include "DieType.h"

#include <variant>

// Turns a roll request into the notation of one total, then hands that text to Expression. A
// request that rolls nothing returns early with m_text empty, and m_expression stays unset when
// the parser refuses the text.
DialogPress::DialogPress(const RollRequest& request)
    : m_totalCount(totalsInPress(request.rollCount))
{
    std::string dice;
    if (request.dieType == DieType::None) {
        dice = std::to_string(request.minimum) + ".." + std::to_string(request.maximum);
    } else {
        const int count = dicePerTotal(request.diceCount);
        // A negative count leaves the bonus as the total, while a count of zero leaves 0.
        if (count < 0) {
            m_totalWithoutDice = request.bonus;
        }
        if (count <= 0 || !isDieType(request.dieType)) {
            return;
        }
        dice = std::to_string(count) + 'd' + std::to_string(dieSides(request.dieType));
    }
    m_rollsDice = true;
    m_text = dice;
    // A negative bonus brings its own minus sign from to_string.
    if (request.bonus > 0) {
        m_text += '+';
    }
    if (request.bonus != 0) {
        m_text += std::to_string(request.bonus);
    }
    auto parsed = Expression::parse(m_text);
    if (auto* expression = std::get_if<Expression>(&parsed)) {
        m_expression = std::move(*expression);
    }
}
