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
    std::vector<int32_t> totals;
    roller.RollTotals(request, totals);
    press.setTotals(std::move(totals));
    press.stateAfter = CrtRandom::state();
    return press;
}
