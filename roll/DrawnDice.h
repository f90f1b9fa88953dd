// SPDX-License-Identifier: MIT

#pragma once

#include "DiceExpression.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <vector>

// One total of an expression's dice drawn one at a time, in order, with drawDie() giving a die of
// 1 to sides; only the kept dice count. `dice` is scratch space, kept between totals.
template <typename DrawDie>
int32_t drawnDiceTotal(const DiceExpression& expression, DrawDie&& drawDie,
                       std::vector<uint32_t>& dice)
{
    const uint32_t count = expression.diceCount();
    const uint32_t kept = expression.keptDice();
    int64_t sum = 0;
    if (kept == count) {
        for (uint32_t die = 0; die < count; ++die) {
            sum += drawDie();
        }
        return int32_t(sum + expression.bonus());
    }
    dice.resize(count);
    for (uint32_t& die : dice) {
        die = drawDie();
    }
    const auto keptEnd = dice.begin() + kept;
    if (expression.keepsHighest()) {
        std::nth_element(dice.begin(), keptEnd, dice.end(), std::greater<>());
    } else {
        std::nth_element(dice.begin(), keptEnd, dice.end());
    }
    sum = std::accumulate(dice.begin(), keptEnd, int64_t(0));
    return int32_t(sum + expression.bonus());
}
