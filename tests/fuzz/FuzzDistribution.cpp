// SPDX-License-Identifier: MIT

// Fuzzes the exact distribution of a press, whose request may come from a hand-edited settings
// file, and the chi-square test of totals against it: probabilities stay probabilities, adding up
// to 1, and the verdict agrees with its p-value.
#include "GoodnessOfFit.h"
#include "RollRequest.h"
#include "TotalDistribution.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <vector>

namespace {

// The input's bytes become a press and a list of totals; the distribution built from the press
// then feeds both the fit test and the direct checks of its figures. A broken condition aborts the
// process, which the fuzzer records as a crash.
void expect(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    RollRequest request;
    request.dieType = input.ConsumeIntegral<int8_t>();
    request.diceCount = input.ConsumeIntegral<uint32_t>();
    request.bonus = input.ConsumeIntegral<int32_t>();
    request.minimum = input.ConsumeIntegral<uint32_t>();
    request.maximum = input.ConsumeIntegral<uint32_t>();
    const TotalDistribution distribution = TotalDistribution::ofPress(request);

    std::vector<int32_t> totals;
    // Requiring four whole bytes keeps exhausted input from adding made-up totals; one to three
    // leftover bytes go unused. The cap bounds the work per input.
    while (input.remaining_bytes() >= sizeof(int32_t) && totals.size() < 20000) {
        totals.push_back(input.ConsumeIntegral<int32_t>());
    }
    // This runs before the emptiness check, so the fit must also give a consistent verdict for an
    // empty distribution.
    const FitVerdict verdict = chiSquareFit(totals, distribution);
    expect(verdict.pValue >= 0.0 && verdict.pValue <= 1.0);
    expect((verdict.kind == FitVerdict::Kind::Unusual) == (verdict.pValue < UnusualBelow));

    if (distribution.isEmpty()) {
        expect(distribution.probabilityBetween(INT64_MIN, INT64_MAX) == 0.0);
        return 0;
    }
    // The tolerance allows for rounding when many probabilities are added.
    expect(
        std::fabs(distribution.probabilityBetween(distribution.lowest(), distribution.highest()) -
                  1.0) < 1e-9);
    expect(distribution.mean() >= double(distribution.lowest()) &&
           distribution.mean() <= double(distribution.highest()));
    expect(distribution.standardDeviation() >= 0.0);
    for (const int32_t total : totals) {
        const int64_t full = distribution.fullTotal(total);
        // A 32-bit total must map into the 2^32 values starting at the lowest: with a lowest of 5,
        // that is 5 to 4294967300. The result may lie above the highest.
        expect(full >= distribution.lowest() && full - distribution.lowest() < (int64_t(1) << 32));
        const double probability = distribution.probability(full);
        expect(probability >= 0.0 && probability <= 1.0);
    }
    return 0;
}
