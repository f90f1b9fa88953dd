// SPDX-License-Identifier: MIT

#include "RollOptions.h"

#include <CLI/CLI.hpp>
#include <array>
#include <limits>
#include <utility>

namespace {

const std::array<std::pair<const char*, GeneratorKind>, 2> Generators = {{
    {"classic", GeneratorKind::Classic},
    {"modern", GeneratorKind::Modern},
}};

const std::array<std::pair<const char*, OutputFormat>, 3> Formats = {{
    {"text", OutputFormat::Text},
    {"csv", OutputFormat::Csv},
    {"json", OutputFormat::Json},
}};

struct BadValue
{
    std::string message;
};

// Decimal, or hexadecimal after 0x; from 0 to `highest`.
uint64_t numberOption(const char* option, const std::string& text, uint64_t lowest,
                      uint64_t highest)
{
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const int base = hex ? 16 : 10;
    uint64_t value = 0;
    bool beyond = false;
    bool digits = !text.empty() && (!hex || text.size() > 2);
    for (std::size_t at = hex ? 2 : 0; at < text.size() && digits; ++at) {
        const char c = text[at];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            digits = false;
        } else if (value > (std::numeric_limits<uint64_t>::max() - uint64_t(digit)) / base) {
            beyond = true;
        } else {
            value = value * base + uint64_t(digit);
        }
    }
    const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
    if (!digits) {
        throw BadValue{std::string(option) + ": \"" + text +
                       "\" is not a number (decimal, or hexadecimal after 0x)"};
    }
    if (beyond) {
        throw BadValue{std::string(option) + ": the number is beyond 64 bits; give " + range};
    }
    if (value < lowest || value > highest) {
        throw BadValue{std::string(option) + ": " + text + " is out of range; give " + range};
    }
    return value;
}

template <typename Value, std::size_t Size>
Value choice(const char* option, const std::string& text,
             const std::array<std::pair<const char*, Value>, Size>& choices)
{
    std::string names;
    for (const auto& [name, value] : choices) {
        if (text == name) {
            return value;
        }
        names += names.empty() ? name : std::string(", ") + name;
    }
    throw BadValue{std::string(option) + ": \"" + text + "\" is not one of " + names};
}

std::string footer()
{
    using Limits = DiceExpression;
    const std::string dice = std::to_string(Limits::MostDice);
    const std::string sides =
        std::to_string(Limits::FewestSides) + " to " + std::to_string(Limits::MostSides);
    const std::string bonus =
        "-" + std::to_string(Limits::MostBonus) + " to " + std::to_string(Limits::MostBonus);
    const std::string bound = std::to_string(Limits::MostRangeBound);
    return "EXPRESSION:\n"
           "  NdS[+B|-B]       N dice (1 to " +
           dice + ", default 1) of S sides (" + sides +
           ", % for 100),\n"
           "                   plus a bonus B (" +
           bonus +
           "): 3d6+2, d20, 10d100-5, 4d%\n"
           "  NdSkhK, NdSklK   keep the K highest or lowest dice: 4d6kh3, 2d20kl1\n"
           "  NdSdhK, NdSdlK   drop the K highest or lowest dice: 4d6dl1\n"
           "  LO..HI[+B|-B]    a number from LO to HI (0 to " +
           bound +
           ") plus B; the bonus\n"
           "                   alone when HI is not above LO: 1..1000-5\n"
           "Totals stay within 32 bits.\n\n"
           "The classic generator gives exactly the dice of Torvane's window: --seed N gives the\n"
           "totals of its first press when its clock reads N seconds, and --state continues from\n"
           "the generator state its statistics window shows.";
}

} // namespace

const char* generatorName(GeneratorKind generator)
{
    for (const auto& [name, value] : Generators) {
        if (value == generator) {
            return name;
        }
    }
    return "";
}

std::variant<RollOptions, RollOptions::Stop> RollOptions::parse(int argc, const char* const* argv)
{
    CLI::App app("Rolls dice exactly as Torvane does, for scripts, bots and proof.",
                 "torvane-roll");
    app.footer(footer());
    app.set_version_flag("--version", "torvane-roll " TORVANE_VERSION);
    app.get_formatter()->column_width(22);

    std::string expression;
    std::string rolls;
    std::string seed;
    std::string state;
    std::string format = "text";
    std::string generator = "classic";
    bool statistics = false;
    bool distribution = false;
    app.add_option("EXPRESSION", expression, "the dice to roll; see below")
        ->required()
        ->type_name("");
    CLI::Option* rollsOption =
        app.add_option("-n,--rolls", rolls, "how many totals (default 1)")->type_name("R");
    CLI::Option* seedOption =
        app.add_option("-s,--seed", seed,
                       "seed the generator with N, as the window seeds it from its clock")
            ->type_name("N");
    CLI::Option* stateOption =
        app.add_option("--state", state,
                       "start the classic generator from state X (decimal or 0x hex), as the "
                       "statistics window shows it")
            ->type_name("X")
            ->excludes(seedOption);
    app.add_option("-f,--format", format, "text (the default), csv or json")->type_name("F");
    CLI::Option* generatorOption =
        app.add_option(
               "--generator", generator,
               "classic (the default: Torvane's dice) or modern (PCG, without the classic cycle)")
            ->type_name("G");
    CLI::Option* statisticsFlag = app.add_flag(
        "--stats", statistics,
        "after the totals: count, sum, mean, median, standard deviation, lowest, highest");
    app.add_flag("--distribution", distribution,
                 "print the exact probability of every total instead of rolling")
        ->excludes(rollsOption)
        ->excludes(seedOption)
        ->excludes(stateOption)
        ->excludes(statisticsFlag)
        ->excludes(generatorOption);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Stop{0, app.help()};
    } catch (const CLI::CallForVersion& version) {
        return Stop{0, std::string(version.what()) + '\n'};
    } catch (const CLI::ParseError& error) {
        return Stop{2, error.what()};
    }

    auto parsed = DiceExpression::parse(expression);
    if (const auto* error = std::get_if<DiceExpression::Error>(&parsed)) {
        return Stop{2, "expression, column " + std::to_string(error->column) + ": " + error->what};
    }
    RollOptions options(std::get<DiceExpression>(parsed));
    try {
        if (rollsOption->count() != 0) {
            options.rolls = uint32_t(numberOption("--rolls", rolls, 1, MostRolls));
        }
        if (seedOption->count() != 0) {
            options.seed = numberOption("--seed", seed, 0, std::numeric_limits<uint64_t>::max());
        }
        if (stateOption->count() != 0) {
            options.state =
                uint32_t(numberOption("--state", state, 0, std::numeric_limits<uint32_t>::max()));
        }
        options.format = choice("--format", format, Formats);
        options.generator = choice("--generator", generator, Generators);
    } catch (const BadValue& bad) {
        return Stop{2, bad.message};
    }
    if (options.state && options.generator != GeneratorKind::Classic) {
        return Stop{2, "--state applies to the classic generator only; seed the modern one with "
                       "--seed"};
    }
    options.statistics = statistics;
    options.distribution = distribution;
    return options;
}
