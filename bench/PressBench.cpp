// SPDX-License-Identifier: MIT

#include "PressBench.h"

#include "AllocationCounter.h"
#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "RollRequest.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace {

// Registers two benchmarks for each press of a fixed table, one rolling by the reference way and
// one by the fast way, and keeps what they leave behind. Registration happens while statics are
// initialised, before main() runs the benchmarks. rollPress() then stores the totals and the
// generator state in outcomes() under the press's name and way, and sameOutcome() compares the two
// entries, so it has an answer only after both have run.
struct Press
{
    const char* name;
    RollRequest request;
    // Short presses are timed several times and the fastest run kept: a few nanoseconds of
    // noise would otherwise decide their ratio.
    int repetitions;
};

const std::vector<Press>& presses()
{
    // Built on first use, so the table is ready when the static initialiser below asks for it.
    static const std::vector<Press> all = {
        {"10000x10000_percentile", RollRequest::dice(DieType::Percentile, 10000, 0, 10000), 1},
        {"10000x10000_two_sided", RollRequest::dice(DieType::TwoSided, 10000, 0, 10000), 1},
        {"100x1000_twenty_sided", RollRequest::dice(DieType::TwentySided, 1000, 0, 100), 5},
        {"10x3_six_sided", RollRequest::dice(DieType::SixSided, 3, 0, 10), 5},
        {"1x1_twenty_sided", RollRequest::dice(DieType::TwentySided, 1, 0, 1), 5},
        {"10000_range_1_to_100000000", RollRequest::range(1, 100000000, 0, 10000), 5},
        {"10000_range_67108864_to_67108865", RollRequest::range(67108864, 67108865, 0, 10000), 5},
        {"10000x32767_percentile", RollRequest::dice(DieType::Percentile, 32767, 0, 10000), 1},
        {"1000000x3_six_sided", RollRequest::dice(DieType::SixSided, 3, 0, MostTotalsPerPress), 1},
    };
    return all;
}

struct Outcome
{
    std::vector<int32_t> totals;
    uint32_t state = 0;

    bool operator==(const Outcome& other) const
    {
        // Equal totals are not enough: a way that left the generator in another state would change
        // the press after it.
        return totals == other.totals && state == other.state;
    }
};

enum class Way
{
    Reference,
    Fast
};

std::map<std::string, std::map<Way, Outcome>>& outcomes()
{
    static std::map<std::string, std::map<Way, Outcome>> all;
    return all;
}

constexpr uint32_t Seed = 20240611;

void rollPress(benchmark::State& state, const Press& press, Way way)
{
    CDiceRoller roller;
    Outcome outcome;
    // One list for every iteration, as the results view keeps one: the timing is the rolling,
    // not the allocator.
    std::vector<int32_t>& totals = outcome.totals;
    AllocationCounter::reset();
    for ([[maybe_unused]] auto _ : state) {
        // Seeding anew in every iteration makes each one roll the same press. The final state then
        // does not depend on the number of iterations, which the library chooses separately for
        // each way.
        CrtRandom::srand(Seed);
        totals.clear();
        AllocationCounter::resume();
        if (way == Way::Fast) {
            roller.RollTotals(press.request, totals);
        } else {
            roller.RollTotalsReference(press.request, totals);
        }
        // Seeding and clearing stay outside the allocation count, though not outside the time.
        AllocationCounter::pause();
        benchmark::DoNotOptimize(totals.data());
    }
    // The first press of a run also grows the list and, for a walk, its storage.
    state.counters["allocations"] = benchmark::Counter(double(AllocationCounter::count()));
    outcome.state = CrtRandom::state();
    // A later run of the same press and way replaces the earlier outcome, so repetitions leave one
    // entry.
    outcomes()[press.name][way] = std::move(outcome);
}

const bool registered = [] {
    for (const Press& press : presses()) {
        // PressSummary takes these names apart at the slashes, as in "press/10x3_six_sided/fast";
        // a change of form has to be made there too.
        const std::string name = std::string("press/") + press.name;
        benchmark::RegisterBenchmark((name + "/reference").c_str(), rollPress, press,
                                     Way::Reference)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(press.repetitions);
        benchmark::RegisterBenchmark((name + "/fast").c_str(), rollPress, press, Way::Fast)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(press.repetitions);
    }
    return true;
}();

} // namespace

bool PressBench::sameOutcome(const std::string& press)
{
    const auto found = outcomes().find(press);
    // With only one way run, for instance under a filter, there is nothing to compare and the
    // answer is false.
    if (found == outcomes().end() || found->second.size() != 2) {
        return false;
    }
    return found->second.at(Way::Reference) == found->second.at(Way::Fast);
}
