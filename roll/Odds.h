// SPDX-License-Identifier: MIT

#pragma once

#include "Value.h"

#include <vector>

enum class OddsKind
{
    AtLeast,
    AtMost,
    Exactly
};

// A total with a probability: of rolling it, or at least or at most it.
struct Chance
{
    Value total;
    double probability;
};

// The odds a player asks for, from the exact distribution of the totals (ascending).
namespace Odds {

// "at-least", "at-most", "exactly": as --odds takes them.
const char* name(OddsKind kind);

// For each total, the chance of rolling at least it, at most it, or it: each tail summed from
// its far end, where the smallest chances are, so that they are not lost beside the large.
std::vector<Chance> table(OddsKind kind, const std::vector<Chance>& distribution);
// The same for one total, which need not be one the dice can roll.
double at(OddsKind kind, const std::vector<Chance>& distribution, const Value& target);

} // namespace Odds
