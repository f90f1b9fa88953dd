// SPDX-License-Identifier: MIT

#pragma once

#include "DiceExpression.h"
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

// The command line of torvane-roll, checked: every value within its limits, or one message
// saying which is wrong and why.
struct RollOptions
{
    static constexpr uint64_t MostRolls = 1000000000;

    // What to do instead of rolling: print help or the version (exit code 0, on standard
    // output), or report bad input (exit code 2, on standard error).
    struct Stop
    {
        int exitCode;
        std::string message;
    };

    static std::variant<RollOptions, Stop> parse(int argc, const char* const* argv);

    explicit RollOptions(const DiceExpression& expression)
        : expression(expression)
    {}

    DiceExpression expression;
    uint32_t rolls = 1;
    GeneratorKind generator = GeneratorKind::Classic;
    // Neither: seed from the clock.
    std::optional<uint64_t> seed;
    std::optional<uint32_t> state;
    OutputFormat format = OutputFormat::Text;
    bool statistics = false;
    bool distribution = false;
};

const char* generatorName(GeneratorKind generator);
