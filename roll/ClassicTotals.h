// SPDX-License-Identifier: MIT

#pragma once

#include "CDiceRoller.h"
#include "CycleRoller.h"
#include "DiceExpression.h"
#include "TotalSource.h"

#include <cstdint>
#include <optional>
#include <vector>

// The dialog's own dice: the process generator from a given state, each die drawn as RollDice
// draws it (a range from 1 to the sides) and each range as RandomRange draws it. Plain sums and
// ranges take the engine's cycle walk, which gives those draws exactly for presses of any size
// (the dialog's press caps its counts, which these totals must not); kept or dropped dice are
// drawn one by one. The generator is set to this sequence's state for each call, so that two
// sequences may take turns.
class ClassicTotals : public TotalSource
{
public:
    ClassicTotals(const DiceExpression& expression, uint32_t state);

    void next(uint32_t count, std::vector<int32_t>& totals) override;

    // The generator state the next total starts from.
    uint32_t state() const { return m_state; }

private:
    DiceExpression m_expression;
    std::optional<CycleRoller::Press> m_press;
    uint32_t m_state;
    // The first roller of a process seeds the generator from the clock; next() sets it anyway.
    CDiceRoller m_roller;
    std::vector<uint32_t> m_dice;
};
