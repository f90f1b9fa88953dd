// SPDX-License-Identifier: MIT

#pragma once

#include "DiceExpression.h"
#include "ModernRandom.h"
#include "TotalSource.h"

#include <cstdint>
#include <vector>

// Totals of an expression from ModernRandom: each die, or the range, drawn without bias. The
// expression means what it means for the classic dice, so a range whose upper bound is not
// above its lower one rolls the bonus alone.
class ModernTotals : public TotalSource
{
public:
    ModernTotals(const DiceExpression& expression, uint64_t seed);

    void next(uint32_t count, std::vector<int32_t>& totals) override;

private:
    DiceExpression m_expression;
    ModernRandom m_random;
    std::vector<uint32_t> m_dice;
};
