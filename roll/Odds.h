// SPDX-License-Identifier: MIT

#pragma once

#include "ExactDistribution.h"

#include <vector>

enum class OddsKind
{
    AtLeast,
    AtMost,
    Exactly
};

// The odds a player asks for, from the exact distribution of the totals.
namespace Odds {

// "at-least", "at-most", "exactly": as --odds takes them.
const char* name(OddsKind kind);

// For each total, the chance of rolling at least it, at most it, or it: each tail summed from
// its far end, where the smallest chances are, so that they are not lost beside the large.
std::vector<ExactDistribution::Outcome> table(OddsKind kind, const ExactDistribution& distribution);
// The same for one total, which need not be one the dice can roll.
double at(OddsKind kind, const ExactDistribution& distribution, const Value& target);

} // namespace Odds
