// SPDX-License-Identifier: MIT

#include "RolledPress.h"

#include "CDiceRoller.h"

PressRecord rolledPress(const RollRequest& request, uint32_t stateBefore)
{
    CDiceRoller roller; // seeds on the first press of the process; the state is set after it
    PressRecord press;
    press.request = request;
    CrtRandom::setState(stateBefore);
    press.stateBefore = stateBefore;
    roller.RollTotals(request, press.totals);
    press.stateAfter = CrtRandom::state();
    return press;
}

RollRequest diceRequest(uint32_t rollCount, uint32_t count, int dieType, int32_t bonus)
{
    RollRequest request;
    request.rollCount = rollCount;
    request.diceCount = count;
    request.dieType = dieType;
    request.bonus = bonus;
    return request;
}

RollRequest rangeRequest(uint32_t rollCount, uint32_t minimum, uint32_t maximum, int32_t bonus)
{
    RollRequest request;
    request.rollCount = rollCount;
    request.dieType = DieType::None;
    request.minimum = minimum;
    request.maximum = maximum;
    request.bonus = bonus;
    return request;
}
