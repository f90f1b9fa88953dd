// SPDX-License-Identifier: MIT

#include "PressBench.h"

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <utility>
#include <vector>

namespace {

// Allocations made while a press is rolled, counted by this program's operator new.
bool countingAllocations = false;
int64_t allocationCount = 0;

void* allocate(std::size_t size)
{
    if (countingAllocations) {
        ++allocationCount;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

struct Press
{
    const char* name;
    RollRequest request;
    // Short presses are timed several times and the fastest run kept: a few nanoseconds of
    // noise would otherwise decide their ratio.
    int repetitions;
};

RollRequest dice(int type, uint32_t count, uint32_t rolls)
{
    RollRequest request;
    request.dieType = type;
    request.diceCount = count;
    request.rollCount = rolls;
    return request;
}

RollRequest range(uint32_t minimum, uint32_t maximum, uint32_t rolls)
{
    RollRequest request;
    request.dieType = DieType::None;
    request.minimum = minimum;
    request.maximum = maximum;
    request.rollCount = rolls;
    return request;
}

const std::vector<Press>& presses()
{
    static const std::vector<Press> all = {
        {"10000x10000_percentile", dice(DieType::Percentile, 10000, 10000), 1},
        {"10000x10000_two_sided", dice(DieType::TwoSided, 10000, 10000), 1},
        {"100x1000_twenty_sided", dice(DieType::TwentySided, 1000, 100), 5},
        {"10x3_six_sided", dice(DieType::SixSided, 3, 10), 5},
        {"1x1_twenty_sided", dice(DieType::TwentySided, 1, 1), 5},
        {"10000_range_1_to_100000000", range(1, 100000000, 10000), 5},
    };
    return all;
}

struct Outcome
{
    std::vector<int32_t> totals;
    uint32_t state = 0;

    bool operator==(const Outcome& other) const
    {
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
    allocationCount = 0;
    for ([[maybe_unused]] auto _ : state) {
        CrtRandom::srand(Seed);
        totals.clear();
        countingAllocations = true;
        if (way == Way::Fast) {
            roller.RollTotals(press.request, totals);
        } else {
            roller.RollTotalsReference(press.request, totals);
        }
        countingAllocations = false;
        benchmark::DoNotOptimize(totals.data());
    }
    // The first press of a run also grows the list and, for a walk, its storage.
    state.counters["allocations"] = benchmark::Counter(double(allocationCount));
    outcome.state = CrtRandom::state();
    outcomes()[press.name][way] = std::move(outcome);
}

const bool registered = [] {
    for (const Press& press : presses()) {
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
    if (found == outcomes().end() || found->second.size() != 2) {
        return false;
    }
    return found->second.at(Way::Reference) == found->second.at(Way::Fast);
}
