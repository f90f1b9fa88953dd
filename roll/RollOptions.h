// SPDX-License-Identifier: MIT

#pragma once

#include "Expression.h"
#include "Odds.h"
#include "TotalWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

enum class GeneratorKind
{
    Classic,
    Modern
};

// Where expressions come from when none is named: a terminal needs one on the command line, a
// pipe or a file gives one per line.
enum class StandardInput
{
    Terminal,
    Other
};

// The command line of torvane-roll, checked: every value within its limits, or one message
// saying which is wrong and why.
struct RollOptions
{
    static constexpr uint64_t MostRolls = 1000000000;
    // The expression that asks for one expression per line from standard input.
    static constexpr const char* LinesFromInput = "-";

    // What to do instead of rolling: print help or the version (exit code 0, on standard
    // output), or report bad input (exit code 2, on standard error).
    struct Stop
    {
        int exitCode;
        std::string message;
    };

    static std::variant<RollOptions, Stop> parse(int argc, const char* const* argv,
                                                 StandardInput input);
    // Why these options cannot roll this expression, if they cannot.
    static std::optional<Stop> refusal(const RollOptions& options, const Expression& expression);

    // None: one expression per line of standard input.
    std::optional<Expression> expression;
    uint32_t rolls = 1;
    // Modern, from fresh entropy, unless a seed or a state asks for the window's dice.
    GeneratorKind generator = GeneratorKind::Modern;
    // Neither: seed from the operating system's entropy.
    std::optional<uint64_t> seed;
    std::optional<uint32_t> state;
    OutputFormat format = OutputFormat::Text;
    bool statistics = false;
    // Empty: the figures follow the totals (CSV's go to standard error, to keep one table).
    std::string statisticsFile;
    bool distribution = false;
    // With the distribution: the chances of at least, at most or exactly each total, or of
    // the target alone.
    std::optional<OddsKind> odds;
    std::optional<Value> target;
    // Every roll's dice, not its total alone.
    bool dice = false;
    // A line on standard error with the command that repeats the roll.
    bool verbose = false;
};

const char* generatorName(GeneratorKind generator);
