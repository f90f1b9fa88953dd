#pragma once

#include "RollRequest.h"

#include <optional>
#include <string>

// The dice notation shared by the statistics window and the command-line roller: "3d6+2" for
// dice, "1..1000-5" for a free range. Percentile dice are written as d100, which rolls them.
namespace DiceExpression {

// The expression that rolls one total of the request; none when the request rolls no dice
// (a count that counts as zero or negative) or names no die type.
std::optional<std::string> format(const RollRequest& request);

} // namespace DiceExpression
