// SPDX-License-Identifier: MIT

// Time to build the exact distribution of a press or an expression, and to test a press's totals
// against it.
#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "ExactDistribution.h"
#include "Expression.h"
#include "GoodnessOfFit.h"
#include "RollRequest.h"
#include "TotalDistribution.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace {

// Times three pieces of work: building the exact distribution of a press, building that of an
// expression, and testing rolled totals against the first kind. Parsing and rolling are done ahead
// of the timed loops, so they do not count. Inside the loops a piece of each result goes to
// DoNotOptimize, without which the compiler could drop the work. The registrations at the end pair
// a function with a case name and its argument.
void distribution(benchmark::State& state, RollRequest request)
{
    for ([[maybe_unused]] auto _ : state) {
        const TotalDistribution exact = TotalDistribution::ofPress(request);
        benchmark::DoNotOptimize(exact.probabilities().data());
    }
}

void expression(benchmark::State& state, const std::string& text)
{
    // std::get throws if the text did not parse, so a mistyped expression cannot pass as a very
    // fast one.
    const Expression parsed = std::get<Expression>(Expression::parse(text));
    for ([[maybe_unused]] auto _ : state) {
        const auto exact = ExactDistribution::of(parsed);
        if (!std::holds_alternative<ExactDistribution>(exact)) {
            // SkipWithError only marks the run as failed; the break is needed to leave the loop
            // before std::get asks for a distribution that is not there.
            state.SkipWithError(std::get<OddsError>(exact).reason.c_str());
            break;
        }
        benchmark::DoNotOptimize(std::get<ExactDistribution>(exact).outcomes().data());
    }
}

// The chi-square test of a whole press: as many totals as the press rolls.
void fit(benchmark::State& state, RollRequest request)
{
    CDiceRoller roller;
    // The fixed seed gives the test the same totals each time, which keeps timings comparable
    // between runs.
    CrtRandom::srand(1);
    std::vector<int32_t> totals;
    roller.RollTotals(request, totals);
    // No return is needed: a run marked as failed before its loop starts makes no iterations.
    if (totals.size() != request.rollCount) {
        state.SkipWithError("the press rolled fewer totals than it names");
    }
    // Built once outside the loop, so that only the chi-square test is timed.
    const TotalDistribution exact = TotalDistribution::ofPress(request);
    for ([[maybe_unused]] auto _ : state) {
        const FitVerdict verdict = chiSquareFit(totals, exact);
        benchmark::DoNotOptimize(verdict.pValue);
    }
}

} // namespace

// The macro turns the case name into text, so it may begin with a digit: this one is reported as
// "distribution/10000_percentile".
BENCHMARK_CAPTURE(distribution, 10000_percentile, RollRequest::dice(DieType::Percentile, 10000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(distribution, 32767_six_sided, RollRequest::dice(DieType::SixSided, 32767))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(distribution, 32767_percentile, RollRequest::dice(DieType::Percentile, 32767))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(distribution, 10000_two_sided, RollRequest::dice(DieType::TwoSided, 10000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(distribution, 1000_twenty_sided, RollRequest::dice(DieType::TwentySided, 1000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(distribution, 20_percentile, RollRequest::dice(DieType::Percentile, 20))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(distribution, 3_six_sided, RollRequest::dice(DieType::SixSided, 3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(expression, 4d6dl1, std::string("4d6dl1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(expression, 10d10_successes, std::string("10d10>=7"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(expression, best_of_two_4d6kh3, std::string("{4d6kh3,4d6kh3}kh1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(expression, 1000d6_exploding, std::string("1000d6!"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(expression, 32767d6, std::string("32767d6"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, 10000x10000_percentile,
                  RollRequest::dice(DieType::Percentile, 10000, 0, 10000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, 10000x3_six_sided, RollRequest::dice(DieType::SixSided, 3, 0, 10000))
    ->Unit(benchmark::kMillisecond);
