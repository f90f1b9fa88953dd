// SPDX-License-Identifier: MIT

// Time to build the exact distribution of a press and to test a press's totals against it.
#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "GoodnessOfFit.h"
#include "RollRequest.h"
#include "TotalDistribution.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

void distribution(benchmark::State& state, RollRequest request)
{
    for ([[maybe_unused]] auto _ : state) {
        const TotalDistribution exact = TotalDistribution::ofPress(request);
        benchmark::DoNotOptimize(exact.probabilities().data());
    }
}

void fit(benchmark::State& state, RollRequest request)
{
    CDiceRoller roller;
    CrtRandom::srand(1);
    std::vector<int32_t> totals;
    roller.RollTotals(request, totals);
    const TotalDistribution exact = TotalDistribution::ofPress(request);
    for ([[maybe_unused]] auto _ : state) {
        const FitVerdict verdict = chiSquareFit(totals, exact);
        benchmark::DoNotOptimize(verdict.pValue);
    }
}

} // namespace

BENCHMARK_CAPTURE(distribution, 10000_percentile, RollRequest::dice(DieType::Percentile, 10000))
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
BENCHMARK_CAPTURE(fit, 10000x10000_percentile, RollRequest::dice(DieType::Percentile, 10000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, 10000x3_six_sided, RollRequest::dice(DieType::SixSided, 3))
    ->Unit(benchmark::kMillisecond);
