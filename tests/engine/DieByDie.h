// SPDX-License-Identifier: MIT

#pragma once

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "RollRequest.h"

#include <cstdint>
#include <vector>

// RollDice and RandomRange as they are defined, without the caps the dialog's press puts on its
// counts: from the generator state `state`, each total is its dice drawn one at a time as ranges
// from 1 to the sides (or the request's range drawn once), plus the bonus.
inline std::vector<int32_t> dieByDie(uint32_t state, const RollRequest& request)
{
    CDiceRoller roller;
    CrtRandom::setState(state);
    std::vector<int32_t> totals;
    for (uint32_t total = 0; total < request.rollCount; ++total) {
        int64_t sum = 0;
        if (request.dieType == DieType::None) {
            sum = roller.RandomRange(request.minimum, request.maximum);
        } else {
            for (uint32_t die = 0; die < request.diceCount; ++die) {
                sum += roller.RandomRange(1, dieSides(request.dieType));
            }
        }
        totals.push_back(int32_t(sum + request.bonus));
    }
    return totals;
}
