// SPDX-License-Identifier: MIT

// torvane-roll's output alone: a million totals of 3d6 written in each format to /dev/null, as
// `torvane-roll -n 10000000 3d6 >/dev/null` writes them, without the rolling.
#include "OutputStream.h"
#include "TotalWriter.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr uint32_t Totals = 1000000;

void writeTotals(benchmark::State& state, OutputFormat format)
{
    // Totals of 3d6 in an order no branch predictor learns: a generator's, fixed.
    std::vector<int32_t> totals(Totals);
    uint32_t bits = 1;
    for (int32_t& total : totals) {
        total = 3;
        for (int die = 0; die < 3; ++die) {
            bits = bits * 1664525u + 1013904223u;
            total += int32_t((uint64_t(bits) * 6) >> 32);
        }
    }
    std::FILE* sink = std::fopen("/dev/null", "w");
    for ([[maybe_unused]] auto _ : state) {
        OutputStream out(sink);
        TotalWriter writer(out, format);
        writer.beginTotals({"3d6", "modern", "seed", 1});
        writer.totals(totals);
        writer.endTotals();
        writer.finish();
        benchmark::DoNotOptimize(out.flush());
    }
    std::fclose(sink);
    state.counters["totals/s"] = benchmark::Counter(double(Totals) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(writeTotals, text, OutputFormat::Text)
    ->Name("write/text/1000000x3d6")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeTotals, csv, OutputFormat::Csv)
    ->Name("write/csv/1000000x3d6")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writeTotals, json, OutputFormat::Json)
    ->Name("write/json/1000000x3d6")
    ->Unit(benchmark::kMillisecond);
