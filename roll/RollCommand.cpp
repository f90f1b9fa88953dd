// SPDX-License-Identifier: MIT

#include "RollCommand.h"

#include "ExactDistribution.h"
#include "Expression.h"
#include "ExpressionRoller.h"
#include "OutputStream.h"
#include "RollOptions.h"
#include "RunningStatistics.h"
#include "TotalSource.h"
#include "TotalWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WriteFailed = 1;
constexpr int BadInput = 2;

// Totals rolled and written per step: 4 MiB of them, whatever the number of rolls.
constexpr uint32_t TotalsPerStep = uint32_t(1) << 20;

void report(std::FILE* err, const std::string& message)
{
    // One line, whatever bytes the input that caused it held.
    std::string line = message;
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c >= 0 && c < 0x20; }, ' ');
    std::fprintf(err, "torvane-roll: %s\n", line.c_str());
}

int finish(OutputStream& out, std::FILE* err)
{
    if (out.flush()) {
        return 0;
    }
    if (out.error() != EPIPE) {
        report(err, std::string("cannot write the output: ") + std::strerror(out.error()));
    }
    return WriteFailed;
}

std::unique_ptr<TotalSource> totalsFrom(const RollOptions& options, uint64_t seed)
{
    // The options' expression is of the older notation, which the dice model reads too.
    const Expression expression =
        std::get<Expression>(Expression::parse(options.expression.text()));
    if (options.generator == GeneratorKind::Modern) {
        return std::make_unique<ExpressionRoller>(ExpressionRoller::modern(expression, seed));
    }
    // As the window seeds from its clock: the seconds cut to 32 bits.
    const uint32_t state = options.state ? *options.state : uint32_t(seed);
    return std::make_unique<ExpressionRoller>(ExpressionRoller::classic(expression, state));
}

// Hands the totals to `use` a step at a time while keepGoing() holds.
template <typename Use, typename KeepGoing>
void rollAll(TotalSource& source, uint32_t rolls, Use&& use, KeepGoing&& keepGoing)
{
    std::vector<int32_t> totals;
    for (uint32_t rolled = 0; rolled < rolls && keepGoing();) {
        const uint32_t step = std::min(TotalsPerStep, rolls - rolled);
        source.next(step, totals);
        use(totals);
        rolled += step;
    }
}

int writeDistribution(const RollOptions& options, std::FILE* out, std::FILE* err)
{
    auto exact = ExactDistribution::of(options.expression);
    if (const auto* why = std::get_if<std::string>(&exact)) {
        report(err, "--distribution: " + *why);
        return BadInput;
    }
    const auto& distribution = std::get<ExactDistribution>(exact);
    OutputStream stream(out);
    TotalWriter writer(stream, options.format);
    writer.distribution(options.expression.text(), distribution.lowest(),
                        distribution.probabilities());
    writer.finish();
    return finish(stream, err);
}

int writeTotals(const RollOptions& options, std::FILE* out, std::FILE* err)
{
    const uint64_t seed = options.seed ? *options.seed : uint64_t(time(nullptr));
    OutputStream stream(out);
    TotalWriter writer(stream, options.format);
    const bool fromState = options.state.has_value();
    writer.beginTotals({options.expression.text(), generatorName(options.generator),
                        fromState ? "state" : "seed", fromState ? *options.state : seed});

    std::unique_ptr<RunningStatistics> statistics;
    if (options.statistics) {
        statistics = std::make_unique<RunningStatistics>(options.expression.lowestTotal(),
                                                         options.expression.highestTotal());
    }
    const auto writing = [&] { return !stream.failed(); };
    rollAll(
        *totalsFrom(options, seed), options.rolls,
        [&](const std::vector<int32_t>& totals) {
            writer.totals(totals);
            if (statistics) {
                statistics->add(totals);
            }
        },
        writing);
    writer.endTotals();

    if (statistics && writing()) {
        if (statistics->needsSecondPass()) {
            rollAll(
                *totalsFrom(options, seed), options.rolls,
                [&](const std::vector<int32_t>& totals) { statistics->addAgain(totals); },
                [] { return true; });
        }
        writer.statistics(statistics->figures());
    }
    writer.finish();
    return finish(stream, err);
}

} // namespace

int RollCommand::run(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    auto parsed = RollOptions::parse(argc, argv);
    if (const auto* stop = std::get_if<RollOptions::Stop>(&parsed)) {
        if (stop->exitCode == 0) {
            std::fputs(stop->message.c_str(), out);
            return std::fflush(out) == 0 ? 0 : WriteFailed;
        }
        report(err, stop->message);
        return stop->exitCode;
    }
    const auto& options = std::get<RollOptions>(parsed);
    return options.distribution ? writeDistribution(options, out, err)
                                : writeTotals(options, out, err);
}
