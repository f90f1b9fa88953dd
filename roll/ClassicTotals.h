#pragma once

#include "CDiceRoller.h"
#include "DiceExpression.h"
#include "TotalSource.h"

#include <cstdint>
#include <optional>
#include <vector>

// The dialog's own dice: the process generator from a given state, each total drawn as the
// dialog's press would draw it. Ranges and sums of the die types go through the engine's press
// (its fast path for long ones); other sides, and kept or dropped dice, draw each die as a range
// from 1 to the sides. The generator is set to this sequence's state for each call, so that two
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
    std::optional<RollRequest> m_request;
    uint32_t m_state;
    // The first roller of a process seeds the generator from the clock; next() sets it anyway.
    CDiceRoller m_roller;
    std::vector<uint32_t> m_dice;
};
