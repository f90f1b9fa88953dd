// SPDX-License-Identifier: MIT

// Rolling expressions with either generator: plain sums against the cycle walk they take,
// keep/drop against numpy's vectorised equivalent (bench/roll-peers.sh), and the dice per second
// of explosions, rerolls and success counting. Dice counted are the ones the expression names;
// extra dice from explosions come on top.
#include "CycleRoller.h"
#include "Expression.h"
#include "ExpressionRoller.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Measures how many dice per second an expression rolls at. rollTotals parses its text once, then
// in each timed iteration builds a fresh roller on the classic or modern generator and drains it
// in steps into one reused vector. plainSumByTheWalk skips the expression and asks CycleRoller
// directly for a million totals, as the yardstick for the 3d6 runs. The registrations pass the
// dice count separately from the text, so the two must agree or the reported rate is wrong.
Expression expressionOf(const std::string& text)
{
    // std::get throws when the parse returned its other alternative, so a mistyped expression
    // stops the run instead of being timed.
    return std::get<Expression>(Expression::parse(text));
}

// Rolls `rolls` totals in the steps torvane-roll takes.
void rollTotals(benchmark::State& state, bool classic, const char* text, uint32_t rolls,
                uint32_t dicePerRoll)
{
    const Expression expression = expressionOf(text);
    // A step is 1048576 rolls, so a run of 1000000 takes a single next() call; larger counts are
    // split, the last step taking the remainder.
    constexpr uint32_t Step = uint32_t(1) << 20;
    std::vector<int32_t> totals;
    uint32_t seed = 1;
    for ([[maybe_unused]] auto _ : state) {
        // Built inside the loop, so setting up the generator is part of the time.
        ExpressionRoller roller = classic ? ExpressionRoller::classic(expression, seed)
                                          : ExpressionRoller::modern(expression, seed);
        for (uint32_t rolled = 0; rolled < rolls; rolled += Step) {
            roller.next(std::min(Step, rolls - rolled), totals);
            benchmark::DoNotOptimize(totals.data());
        }
        // The next iteration rolls from another seed.
        ++seed;
    }
    // The double comes first to keep the product out of 32-bit arithmetic; 100000 rolls of 1000
    // dice are 1e8 dice per iteration.
    state.counters["dice/s"] = benchmark::Counter(double(rolls) * dicePerRoll * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}

void plainSumByTheWalk(benchmark::State& state)
{
    std::vector<int32_t> totals;
    for ([[maybe_unused]] auto _ : state) {
        // Clearing keeps the capacity, so later iterations need no new memory.
        totals.clear();
        benchmark::DoNotOptimize(
            CycleRoller::appendTotals(1, CycleRoller::Press{1, 6, 3, 0, 1000000}, totals));
    }
}

} // namespace

BENCHMARK(plainSumByTheWalk)->Name("roll/walk/1000000x3d6")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rollTotals, classic_sum, true, "3d6", 1000000, 3)
    ->Name("roll/classic/1000000x3d6")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rollTotals, modern_sum, false, "3d6", 1000000, 3)
    ->Name("roll/modern/1000000x3d6")
    ->Unit(benchmark::kMillisecond);
// Four dice a roll: 1 + 1 + 2, the constant 3 not being a die.
BENCHMARK_CAPTURE(rollTotals, modern_terms, false, "1d20-1d4+2d6+3", 1000000, 4)
    ->Name("roll/modern/1000000x1d20-1d4+2d6+3")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rollTotals, classic_terms, true, "1d20-1d4+2d6+3", 1000000, 4)
    ->Name("roll/classic/1000000x1d20-1d4+2d6+3")
    ->Unit(benchmark::kMillisecond);
// The dropped die is rolled too, so all 1000 count.
BENCHMARK_CAPTURE(rollTotals, classic_1000d6dl1, true, "1000d6dl1", 100000, 1000)
    ->Name("roll/classic/100000x1000d6dl1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rollTotals, modern_1000d6dl1, false, "1000d6dl1", 100000, 1000)
    ->Name("roll/modern/100000x1000d6dl1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rollTotals, classic_4d6dl1, true, "4d6dl1", 1000000, 4)
    ->Name("roll/classic/1000000x4d6dl1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rollTotals, modern_4d6dl1, false, "4d6dl1", 1000000, 4)
    ->Name("roll/modern/1000000x4d6dl1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rollTotals, classic_explode, true, "1000d6!", 10000, 1000)
    ->Name("roll/classic/10000x1000d6!")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rollTotals, classic_reroll, true, "1000d6r<2", 10000, 1000)
    ->Name("roll/classic/10000x1000d6r<2")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rollTotals, classic_success, true, "1000d10>=7f<=1", 10000, 1000)
    ->Name("roll/classic/10000x1000d10>=7f<=1")
    ->Unit(benchmark::kMillisecond);
