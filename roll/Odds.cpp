// SPDX-License-Identifier: MIT

#include "Odds.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

const std::array<std::pair<OddsKind, const char*>, 3> Names = {{
    {OddsKind::AtLeast, "at-least"},
    {OddsKind::AtMost, "at-most"},
    {OddsKind::Exactly, "exactly"},
}};

} // namespace

const char* Odds::name(OddsKind kind)
{
    for (const auto& [each, name] : Names) {
        if (each == kind) {
            return name;
        }
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

std::vector<ExactDistribution::Outcome> Odds::table(OddsKind kind,
                                                    const ExactDistribution& distribution)
{
    // The table's own list: the tails below overwrite each probability in place, and the totals
    // stay as they are.
    std::vector<ExactDistribution::Outcome> odds = distribution.outcomes();
    // Summed in long double, as the distribution sums a tail itself.
    long double sum = 0.0L;
    switch (kind) {
    case OddsKind::Exactly:
        break;
    case OddsKind::AtLeast:
        // From the last outcome to the first: if two six-sided dice are listed upwards, 12 keeps
        // 1/36 and 11 gets 1/36 + 2/36 = 3/36.
        for (auto chance = odds.rbegin(); chance != odds.rend(); ++chance) {
            sum += chance->probability;
            // Rounding can carry the sum a little past 1, so the stored chance is capped; the
            // running sum is not.
            chance->probability = double(std::min(sum, 1.0L));
        }
        break;
    case OddsKind::AtMost:
        for (auto& chance : odds) {
            sum += chance.probability;
            chance.probability = double(std::min(sum, 1.0L));
        }
        break;
    }
    return odds;
}

// The distribution answers for the target directly, so no table is built or searched.
double Odds::at(OddsKind kind, const ExactDistribution& distribution, const Value& target)
{
    switch (kind) {
    case OddsKind::AtLeast:
        return distribution.atLeast(target);
    case OddsKind::AtMost:
        return distribution.atMost(target);
    case OddsKind::Exactly:
        return distribution.exactly(target);
    }
    return 0.0;
}
