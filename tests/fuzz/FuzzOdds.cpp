// SPDX-License-Identifier: MIT

// Fuzzes the exact odds of whatever the notation's parser accepts: either a reason why they are
// not computed, or totals within the expression's bounds, in ascending order, each listed
// probability a probability above the listing floor, all of them and the unlisted rest adding up
// to 1.
#include "ExactDistribution.h"
#include "Expression.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

void expect(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Wider expressions are fine, only slow to fuzz.
constexpr double MostFuzzedTotals = 200000.0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = Expression::parse(text);
    const auto* expression = std::get_if<Expression>(&parsed);
    if (expression == nullptr ||
        double(expression->highestTotal()) - double(expression->lowestTotal()) > MostFuzzedTotals) {
        return 0;
    }
    const auto exact = ExactDistribution::of(*expression);
    if (const auto* refused = std::get_if<OddsError>(&exact)) {
        expect(!refused->reason.empty());
        return 0;
    }
    const ExactDistribution& odds = std::get<ExactDistribution>(exact);
    long double total = odds.unlisted();
    const Value* previous = nullptr;
    for (const ExactDistribution::Outcome& outcome : odds.outcomes()) {
        expect(outcome.probability >= ExactDistribution::ListedFloor && outcome.probability <= 1.0);
        expect(previous == nullptr || *previous < outcome.total);
        const double value = outcome.total.toDouble();
        expect(value >= double(expression->lowestTotal()) - 0.01 &&
               value <= double(expression->highestTotal()) + 0.01);
        total += outcome.probability;
        previous = &outcome.total;
    }
    expect(std::fabs(double(total) - 1.0) < 1e-9);
    expect(odds.atLimit() >= 0.0 && odds.atLimit() <= 1.0);
    expect(odds.standardDeviation() >= 0.0);
    if (!odds.outcomes().empty()) {
        expect(odds.mean() >= odds.outcomes().front().total.toDouble() - 1e-6 &&
               odds.mean() <= odds.outcomes().back().total.toDouble() + 1e-6);
    }
    return 0;
}
