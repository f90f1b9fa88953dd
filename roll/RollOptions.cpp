// SPDX-License-Identifier: MIT

#include "RollOptions.h"

#include "HelpText.h"
#include "NotationLimits.h"
#include "OptionSuggestion.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace {

// Turns the command line into either filled RollOptions or a Stop that carries a message and an
// exit code: 0 for help and version, 2 for a refusal. Tables drive the work: Option numbers index
// the entries, the storage CLI11 fills and the record of what was given. parse() first settles
// syntax, help, version and exclusions, then reads the expression, then converts the option texts
// with helpers that throw BadValue, and last checks the rules between options. Each step relies on
// the ones before it, and the first refusal ends the run. refusal() is separate because
// expressions read from standard input arrive only later.
const std::array<std::pair<const char*, GeneratorKind>, 2> Generators = {{
    {"modern", GeneratorKind::Modern},
    {"classic", GeneratorKind::Classic},
}};

// The words are matched exactly, and a refusal lists them in this order.
const std::array<std::pair<const char*, OutputFormat>, 4> Formats = {{
    {"text", OutputFormat::Text},
    {"csv", OutputFormat::Csv},
    {"json", OutputFormat::Json},
    {"jsonl", OutputFormat::JsonLines},
}};

// Every option, in the order --help lists them.
enum Option : std::size_t
{
    Rolls,
    Distribution,
    OddsOption,
    Target,
    Format,
    Dice,
    Statistics,
    StatisticsFile,
    Verbose,
    Generator,
    Seed,
    State,
    Help,
    Version,
    // Must stay last: its value, 14, is the size of Entries and of the arrays in parse().
    OptionCount
};

// Row by row in the order of Option, since parse() and longName() look entries up by that number.
// A null second field makes the option a flag; any other makes it take a value. The same rows give
// the help text.
const std::array<HelpText::Entry, OptionCount> Entries = {{
    {"-n,--rolls", "R", HelpText::Group::Rolling, "how many totals (1 to 1000000000, default 1)"},
    {"--distribution", nullptr, HelpText::Group::Rolling,
     "print the exact probability of every total instead of rolling"},
    {"--odds", "O", HelpText::Group::Rolling,
     "with --distribution: the chance of at-least, at-most or exactly each total"},
    {"--target", "T", HelpText::Group::Rolling,
     "with --odds: the chance for the total T alone, such as 15 or 7.5"},
    {"-f,--format", "F", HelpText::Group::Output,
     "text (the default), csv, json, or jsonl (one JSON object per line)"},
    {"--dice", nullptr, HelpText::Group::Output,
     "show every roll's dice with their marks: 4d6dl1: [6, 3, 5, 1d] = 14"},
    {"--stats", nullptr, HelpText::Group::Output,
     "after the totals: count, sum, mean, median, standard deviation, lowest, highest; with -f "
     "csv on standard error, to keep standard output one table"},
    {"--stats-file", "FILE", HelpText::Group::Output,
     "write those figures to FILE instead, in the output's format (implies --stats)"},
    {"-v,--verbose", nullptr, HelpText::Group::Output,
     "say on standard error which command repeats the roll"},
    {"--generator", "G", HelpText::Group::Generator,
     "modern (PCG, the default) or classic (Torvane's window, the default with --seed or "
     "--state)"},
    {"-s,--seed", "N", HelpText::Group::Generator,
     "seed the generator with N, as the window seeds it from its clock; without --seed or "
     "--state the modern generator gets a fresh seed from the system"},
    {"--state", "X", HelpText::Group::Generator,
     "start the classic generator from state X (decimal or 0x hex), as the statistics window "
     "shows it"},
    {"-h,--help", nullptr, HelpText::Group::Information, "print this help and exit"},
    {"-V,--version", nullptr, HelpText::Group::Information, "print the version and exit"},
}};

// The words come from Odds::name(), which also names the odds in the output, so what is accepted
// and what is printed stay the same.
const std::array<std::pair<const char*, OddsKind>, 3> OddsKinds = {{
    {Odds::name(OddsKind::AtLeast), OddsKind::AtLeast},
    {Odds::name(OddsKind::AtMost), OddsKind::AtMost},
    {Odds::name(OddsKind::Exactly), OddsKind::Exactly},
}};

// The most decimals a target has: totals are shown with two.
constexpr int MostTargetDecimals = 2;
// Digits in all, so that the target stays far within 64 bits.
constexpr std::size_t MostTargetDigits = 15;

// Thrown by the helpers below and caught in parse() alone, so they must be called inside its try
// block. It does not derive from std::exception.
struct BadValue
{
    std::string message;
};

// Decimal, or hexadecimal after 0x; from 0 to `highest`.
uint64_t numberOption(const char* option, const std::string& text, uint64_t lowest,
                      uint64_t highest)
{
    // A bare "0x" is too short to count as hexadecimal; it is read as decimal and refused at the
    // x. A leading zero alone does not change the base: "010" is ten.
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
            // Tests before multiplying, as the product could wrap around. With 1844674407370955161
            // read so far, a further 5 gives exactly the largest 64-bit value and passes; a 6 does
            // not.
            digits = false;
        } else if (value > (std::numeric_limits<uint64_t>::max() - uint64_t(digit)) / base) {
            // The loop goes on, so that a bad character further along is still reported as not a
            // number. What `value` holds no longer matters.
            beyond = true;
        } else {
            value = value * base + uint64_t(digit);
        }
    }
    const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
    // The order counts: `value` means something only when the text was all digits and fitted. A
    // sign is no digit, so "-1" is refused here.
    if (!digits) {
        throw BadValue{std::string(option) + ": \"" + text +
                       "\" is not a number (decimal, or hexadecimal after 0x)"};
    }
    if (beyond) {
        throw BadValue{std::string(option) + ": the number is beyond 64 bits; give " + range};
    }
    // This check also makes the callers' cuts to 32 bits lossless, as the highest state allowed is
    // the highest uint32_t.
    if (value < lowest || value > highest) {
        throw BadValue{std::string(option) + ": " + text + " is out of range; give " + range};
    }
    return value;
}

// Gathers the names while it searches, so the list is complete just when nothing matched: "xml"
// for --format is answered with "text, csv, json, jsonl".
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

// A total such as 15, -2 or 7.5, exactly.
Value targetOption(const std::string& text)
{
    // For "-7.5" the sign takes 1 character, the point is at 2, so there is 2 - 1 = 1 whole digit
    // and 4 - 2 - 1 = 1 decimal.
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t point = text.find('.');
    const std::size_t whole = (point == std::string::npos ? text.size() : point) - sign;
    const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    const bool digitsOnly = std::all_of(text.begin() + long(sign), text.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    const bool onePoint = std::count(text.begin(), text.end(), '.') <= 1;
    // Refuses "", "-", ".5", "7." and "1.2.3". What passes has 1 to 15 digits, so std::stoll below
    // can neither throw nor overflow.
    if (!digitsOnly || !onePoint || whole == 0 || (point != std::string::npos && decimals == 0) ||
        decimals > std::size_t(MostTargetDecimals) || whole + decimals > MostTargetDigits) {
        throw BadValue{"--target: \"" + text +
                       "\" is not a total such as 15, -2 or 7.5 (at most two decimals)"};
    }
    // Joins the digits without the point and counts the decimals in the denominator, so no
    // floating point is involved: "-7.5" becomes "75" over 10.
    std::string digits = text.substr(sign, whole);
    int64_t denominator = 1;
    if (decimals != 0) {
        digits += text.substr(point + 1);
        for (std::size_t decimal = 0; decimal < decimals; ++decimal) {
            denominator *= 10;
        }
    }
    // The sign is put on last, as a whole part of 0 could not carry it: "-0.5" gives 5, then -5
    // over 10.
    const int64_t numerator = std::stoll(digits);
    return Value::fraction(sign != 0 ? -numerator : numerator, denominator);
}

// The limits are taken from NotationLimits, so a change there reaches the help by itself.
std::string expressionSummary()
{
    const std::string dice = std::to_string(NotationLimits::MostDice);
    const std::string sides = std::to_string(NotationLimits::MostSides);
    const std::string bound = std::to_string(NotationLimits::MostRangeBound);
    return "  NdS             N dice (1 to " + dice + ", default 1) of S sides (1 to " + sides +
           ");\n"
           "                  d% for 100 sides, dF for fudge dice: 3d6, d20, 4dF\n"
           "  LO..HI          a number from LO to HI (0 to " +
           bound +
           "): 1..1000\n"
           "  kh kl dh dl     keep or drop the highest or lowest dice: 4d6kh3, 4d6dl1\n"
           "  ! !! !p r ro u  explode, compound, penetrate, re-roll, unique: 3d6!, 2d6r<3\n"
           "  >=7 f<=1        count successes and failures: 10d10>=7f<=1\n"
           "  + - * / % ^     arithmetic, with ( ) and functions: (2d6+3)/2, max(2d6, 7)\n"
           "  {a, b}kh1       a group of expressions: {4d6kh3, 4d6kh3}kh1\n"
           "Totals stay within 32 bits; torvane-roll(6) tells the whole notation.\n";
}

std::string help()
{
    return "Usage: torvane-roll [OPTIONS] EXPRESSION\n"
           "       torvane-roll [OPTIONS] [-]     one expression per line of standard input\n"
           "Rolls dice exactly as Torvane does, for scripts, bots and proof.\n\n" +
           HelpText::options(Entries) + "\nEXPRESSION:\n" + expressionSummary() +
           "\nThe classic generator gives exactly the dice of Torvane's window: --seed N gives\n"
           "the totals of its first press when its clock reads N seconds, and --state\n"
           "continues from the generator state its statistics window shows.\n\n"
           "Examples:\n"
           "  torvane-roll -n 6 4d6dl1              six ability scores\n"
           "  printf '3d6\\nd20+5\\n' | torvane-roll  answer each line, as a bot would ask\n";
}

// Names both in the order they were given, as the message says it.
struct Exclusion
{
    Option first;
    Option second;
};

// Each pair holds both ways and is listed once. The first pair that applies is the one reported:
// --seed, --state and --distribution together give "--seed excludes --state".
constexpr std::array<Exclusion, 8> Exclusions = {{
    {Dice, Distribution},
    {Seed, State},
    {Rolls, Distribution},
    {Seed, Distribution},
    {State, Distribution},
    {Generator, Distribution},
    {Statistics, Distribution},
    {StatisticsFile, Distribution},
}};

// Relies on the long name being there and coming last: in "-n,--rolls" the first "--" is at 3,
// which leaves "--rolls".
std::string longName(Option option)
{
    const std::string names = Entries[option].names;
    return names.substr(names.find("--"));
}

} // namespace

// Searches the table --generator is read with, so a name put into the command that repeats a roll
// is accepted again.
const char* generatorName(GeneratorKind generator)
{
    for (const auto& [name, value] : Generators) {
        if (value == generator) {
            return name;
        }
    }
    return "";
}

// Called from parse() for an expression on the command line and again for each one read from
// standard input. Without --dice, a roll with fractions fills values and no whole totals, so the
// figures would have nothing to count.
std::optional<RollOptions::Stop> RollOptions::refusal(const RollOptions& options,
                                                      const Expression& expression)
{
    if (options.statistics && !expression.isInteger()) {
        return Stop{2, "--stats needs whole totals; " + expression.text() + " can roll fractions"};
    }
    return std::nullopt;
}

std::variant<RollOptions, RollOptions::Stop> RollOptions::parse(int argc, const char* const* argv,
                                                                StandardInput input)
{
    // Goes ahead of CLI11, so that an unknown option gets this message and not the library's.
    if (auto unknown = OptionSuggestion::unknownOption(argc, argv, Entries)) {
        return Stop{2, *unknown};
    }

    CLI::App app("", "torvane-roll");
    // Removes the help flag CLI11 adds by itself; the one from Entries would otherwise clash with
    // it.
    app.set_help_flag();
    std::string expression;
    CLI::Option* expressionGiven = app.add_option("EXPRESSION", expression);
    // CLI11 keeps references to these elements and writes to them during app.parse(), so they must
    // stay in place until then. Values remain text here, to be converted later with messages of
    // our own.
    std::array<std::string, OptionCount> values;
    std::array<bool, OptionCount> flags{};
    std::array<CLI::Option*, OptionCount> given{};
    for (std::size_t option = 0; option < OptionCount; ++option) {
        const HelpText::Entry& entry = Entries[option];
        given[option] = entry.value != nullptr ? app.add_option(entry.names, values[option])
                                               : app.add_flag(entry.names, flags[option]);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return Stop{2, error.what()};
    }
    // Comes before the exclusions, the expression and the conversions, so "--rolls abc --help"
    // still prints the help.
    if (flags[Help]) {
        return Stop{0, help()};
    }
    if (flags[Version]) {
        return Stop{0, "torvane-roll " TORVANE_VERSION "\n"};
    }
    // Asks whether the option was written, not what it holds: "-n 1 --distribution" is refused
    // although 1 is the default.
    const auto isGiven = [&](Option option) { return given[option]->count() != 0; };
    for (const Exclusion& exclusion : Exclusions) {
        if (isGiven(exclusion.first) && isGiven(exclusion.second)) {
            return Stop{2, longName(exclusion.first) + " excludes " + longName(exclusion.second)};
        }
    }

    RollOptions options;
    // An empty EXPRESSION that was given has a count of 1, so it goes to the parser and does not
    // switch to standard input.
    const bool linesFromInput = expression == LinesFromInput || expressionGiven->count() == 0;
    // Leaving the expression out at a terminal would just wait for typing; asking for lines
    // explicitly is allowed there too.
    if (linesFromInput && expression != LinesFromInput && input == StandardInput::Terminal) {
        return Stop{2, "EXPRESSION is required (or - for one per line of standard input)"};
    }
    if (!linesFromInput) {
        auto parsed = Expression::parse(expression);
        if (const auto* error = std::get_if<ExpressionError>(&parsed)) {
            return Stop{2, "expression, " + error->text()};
        }
        // Left unset for lines from input, which is how RollCommand::run() tells the two ways of
        // working apart.
        options.expression = std::get<Expression>(parsed);
    }
    // With several bad values the first in this order is reported, wherever it stood on the
    // command line.
    try {
        if (isGiven(Rolls)) {
            options.rolls = uint32_t(numberOption("--rolls", values[Rolls], 1, MostRolls));
        }
        if (isGiven(Seed)) {
            options.seed =
                numberOption("--seed", values[Seed], 0, std::numeric_limits<uint64_t>::max());
        }
        if (isGiven(State)) {
            options.state = uint32_t(
                numberOption("--state", values[State], 0, std::numeric_limits<uint32_t>::max()));
        }
        if (isGiven(OddsOption)) {
            options.odds = choice("--odds", values[OddsOption], OddsKinds);
        }
        if (isGiven(Target)) {
            options.target = targetOption(values[Target]);
        }
        if (isGiven(Format)) {
            options.format = choice("--format", values[Format], Formats);
        }
        // Must follow the seed and the state, which choose the classic generator when none is
        // named. "--seed 5" is classic; "--generator modern --seed 5" stays modern.
        if (isGiven(Generator)) {
            options.generator = choice("--generator", values[Generator], Generators);
        } else if (options.seed || options.state) {
            options.generator = GeneratorKind::Classic;
        }
    } catch (const BadValue& bad) {
        return Stop{2, bad.message};
    }
    // Reached only when modern was named outright, since a state alone has chosen classic above.
    if (options.state && options.generator != GeneratorKind::Classic) {
        return Stop{2, "--state applies to the classic generator only; seed the modern one with "
                       "--seed"};
    }
    options.statisticsFile = values[StatisticsFile];
    // A file name alone turns the figures on, because the file is only opened and filled when this
    // is set.
    options.statistics = flags[Statistics] || isGiven(StatisticsFile);
    options.distribution = flags[Distribution];
    if (options.odds && !options.distribution) {
        return Stop{2, "--odds needs --distribution"};
    }
    // With the check before it, a target implies odds and odds imply a distribution.
    // answerDistribution() reads the odds without a test whenever there is a target.
    if (options.target && !options.odds) {
        return Stop{2, "--target needs --odds"};
    }
    options.verbose = flags[Verbose];
    options.dice = flags[Dice];
    // Needs options.statistics, so it stays below the line that sets it.
    if (options.expression) {
        if (auto refused = refusal(options, *options.expression)) {
            return *refused;
        }
    }
    if (linesFromInput) {
        if (options.format == OutputFormat::Csv) {
            return Stop{2, "one expression per line answers in text, json or jsonl, not csv"};
        }
        // Each line's answer would open the file anew for writing and wipe the figures of the line
        // before.
        if (isGiven(StatisticsFile)) {
            return Stop{2, "--stats-file needs one EXPRESSION; one per line answers each on its "
                           "line"};
        }
        // Figures and whole distributions take several lines as text, while a single chance takes
        // one: --distribution passes in text with --odds and --target, but not without a target.
        // Only text is held to this.
        const bool manyLines = options.statistics || (options.distribution && !options.target);
        if (options.format == OutputFormat::Text && manyLines) {
            return Stop{2, std::string(options.statistics ? "--stats" : "--distribution") +
                               " with one expression per line needs -f jsonl"};
        }
    }
    return options;
}
