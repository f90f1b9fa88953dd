// SPDX-License-Identifier: MIT

// How fair the classic generator's presses are: for each press of 10000 totals, rolled one die
// at a time from a fixed seed, the spread against fair dice, the number of different totals, the
// chi-square verdict against the exact distribution, and how many times the press went round the
// period of the only bit that reaches a die. Usage: torvane_generator_quality [seed]
#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "GoodnessOfFit.h"
#include "RollRequest.h"
#include "TotalDistribution.h"
#include "TotalStatistics.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

struct Press
{
    int dieType;
    uint32_t dice;
};

const char* verdictName(FitVerdict::Kind kind)
{
    switch (kind) {
    case FitVerdict::Kind::Consistent:
        return "consistent";
    case FitVerdict::Kind::Unusual:
        return "unusual";
    case FitVerdict::Kind::TooFewTotals:
        break;
    }
    return "too few totals";
}

} // namespace

int main(int argc, char** argv)
{
    const uint32_t seed = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 0)) : 1;
    const uint32_t rolls = 10000;
    const Press presses[] = {{5, 3},     {9, 1},    {5, 10},     {9, 2},    {5, 1000},
                             {11, 1000}, {9, 3000}, {11, 10000}, {1, 10000}};

    std::printf("Seed %u, %u totals per press, rolled one die at a time.\n\n", seed, rolls);
    std::printf("| Press | Standard deviation / fair | Distinct totals | Chi-square p | Verdict | "
                "Generator calls / %llu |\n",
                static_cast<unsigned long long>(CrtRandom::LowBitPeriod));
    std::printf("|---|---|---|---|---|---|\n");
    CDiceRoller roller;
    for (const Press& press : presses) {
        RollRequest request;
        request.dieType = press.dieType;
        request.diceCount = press.dice;
        request.rollCount = rolls;
        CrtRandom::srand(seed);
        std::vector<int32_t> totals;
        roller.RollTotalsReference(request, totals);
        const uint64_t calls = CrtRandom::callsBetween(seed, CrtRandom::state());

        const TotalDistribution exact = TotalDistribution::ofPress(request);
        const TotalStatistics figures = TotalStatistics::of(totals);
        const FitVerdict verdict = chiSquareFit(totals, exact);
        const std::set<int32_t> distinct(totals.begin(), totals.end());
        char pValue[32];
        // Far beyond any doubt the upper tail is smaller than a double holds.
        std::snprintf(pValue, sizeof pValue, verdict.pValue > 0.0 ? "%.3g" : "< 1e-300",
                      verdict.pValue);
        std::printf("| %u × %ud%u | %.2f | %zu | %s | %s | %.1f |\n", rolls, press.dice,
                    dieSides(press.dieType), figures.standardDeviation / exact.standardDeviation(),
                    distinct.size(), pValue, verdictName(verdict.kind),
                    double(calls) / double(CrtRandom::LowBitPeriod));
    }
    return 0;
}
