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
    return "";
}

std::vector<Chance> Odds::table(OddsKind kind, const std::vector<Chance>& distribution)
{
    std::vector<Chance> odds = distribution;
    double sum = 0.0;
    switch (kind) {
    case OddsKind::Exactly:
        break;
    case OddsKind::AtLeast:
        for (auto chance = odds.rbegin(); chance != odds.rend(); ++chance) {
            sum += chance->probability;
            chance->probability = std::min(sum, 1.0);
        }
        break;
    case OddsKind::AtMost:
        for (Chance& chance : odds) {
            sum += chance.probability;
            chance.probability = std::min(sum, 1.0);
        }
        break;
    }
    return odds;
}

double Odds::at(OddsKind kind, const std::vector<Chance>& distribution, const Value& target)
{
    double sum = 0.0;
    switch (kind) {
    case OddsKind::Exactly:
        for (const Chance& chance : distribution) {
            if (chance.total == target) {
                return chance.probability;
            }
        }
        break;
    case OddsKind::AtLeast:
        for (auto chance = distribution.rbegin();
             chance != distribution.rend() && chance->total >= target; ++chance) {
            sum += chance->probability;
        }
        break;
    case OddsKind::AtMost:
        for (auto chance = distribution.begin();
             chance != distribution.end() && chance->total <= target; ++chance) {
            sum += chance->probability;
        }
        break;
    }
    // Rounding in the sum must not make a chance of more than certainty.
    return std::min(sum, 1.0);
}
