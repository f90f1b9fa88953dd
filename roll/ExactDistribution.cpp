// SPDX-License-Identifier: MIT

#include "ExactDistribution.h"

#include "KeepDistribution.h"
#include "TotalDistribution.h"

std::variant<ExactDistribution, std::string> ExactDistribution::of(const DiceExpression& expression)
{
    // Both ends count, hence the + 1: two six-sided dice run from 2 to 12, which is 11 totals.
    // Checked first, before a vector of that length is built.
    const auto totals = uint64_t(expression.highestTotal() - expression.lowestTotal()) + 1;
    if (totals > MostTotals) {
        return expression.text() + " has " + std::to_string(totals) + " possible totals; at most " +
               std::to_string(MostTotals) + " are listed";
    }
    ExactDistribution exact;
    const uint32_t kept = expression.keptDice();
    if (!expression.isRange() && kept != expression.diceCount()) {
        // KeepDistribution::of() states these limits as preconditions and does not check them
        // itself, so they must be tested before the call.
        if (expression.diceCount() > KeepDistribution::MostDice ||
            expression.sides() > KeepDistribution::MostSides) {
            return "keeping or dropping dice is computed for at most " +
                   std::to_string(KeepDistribution::MostDice) + " dice of at most " +
                   std::to_string(KeepDistribution::MostSides) + " sides";
        }
        const KeepDistribution keep = KeepDistribution::of(
            expression.sides(), expression.diceCount(), kept, expression.keepsHighest());
        // KeepDistribution knows nothing of the bonus, which moves the lowest total and leaves the
        // probabilities as they are. TotalDistribution, below, is handed the bonus, so it must not
        // be added there again.
        exact.m_lowest = keep.lowest() + expression.bonus();
        exact.m_probabilities = keep.probabilities();
        return exact;
    }
    const TotalDistribution sum =
        expression.isRange()
            ? TotalDistribution::ofRange(expression.lowerBound(), expression.upperBound(),
                                         expression.bonus())
            : TotalDistribution::ofDice(expression.sides(), int(kept), expression.bonus());
    exact.m_lowest = sum.lowest();
    exact.m_probabilities = sum.probabilities();
    return exact;
}
