// SPDX-License-Identifier: MIT

#pragma once

#include "Expression.h"
#include "RollRequest.h"

#include <cstdint>
#include <optional>
#include <string>

// One press of the dialog's Roll as the dice model sees it: the dialog's fields read through the
// 16-bit rule and the caps (dicePerTotal, totalsInPress), here and nowhere else.
class DialogPress
{
public:
    explicit DialogPress(const RollRequest& request);

    uint32_t totalCount() const { return m_totalCount; }
    // Whether a total rolls anything: not for no dice, a negative count (as 16 bits) or a type
    // that is not a die. Every total is then totalWithoutDice().
    bool rollsDice() const { return m_rollsDice; }
    int32_t totalWithoutDice() const { return m_totalWithoutDice; }

    // The notation of one total, also where the fields lie beyond what the notation reads (a
    // range bound above 10^8, totals beyond 32 bits); empty when no dice are rolled.
    const std::string& text() const { return m_text; }
    // The expression of one total, when the notation reads it: what torvane-roll would take.
    const std::optional<Expression>& expression() const { return m_expression; }

private:
    uint32_t m_totalCount = 0;
    bool m_rollsDice = false;
    int32_t m_totalWithoutDice = 0;
    std::string m_text;
    std::optional<Expression> m_expression;
};
