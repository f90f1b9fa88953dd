// SPDX-License-Identifier: MIT

#include "RollOptions.h"
#include "RowName.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Feeds command lines to RollOptions::parse() inside the test process and checks which side of the
// returned variant comes back. A RollOptions holds the values read; a Stop holds a message and an
// exit code, 0 for help and version and 2 for a refusal. parse() here adds the program's name and
// claims that standard input is a terminal, so a missing expression is an error. The input tests
// call the real function themselves, because what it does without an expression depends on that
// last argument.
std::variant<RollOptions, RollOptions::Stop> parse(std::vector<const char*> arguments)
{
    // The parser expects the program's name first, as in argv. The vector is taken by value, so
    // the row it came from stays unchanged.
    arguments.insert(arguments.begin(), "torvane-roll");
    return RollOptions::parse(int(arguments.size()), arguments.data(), StandardInput::Terminal);
}

// A command line and the values it must produce, defaults included. An empty `seed` or `state`
// means that the option was not given, which differs from giving 0.
struct AcceptedRow
{
    const char* name;
    std::vector<const char*> arguments;
    std::string expression;
    uint32_t rolls;
    GeneratorKind generator;
    std::optional<uint64_t> seed;
    std::optional<uint32_t> state;
    OutputFormat format;
    bool statistics;
    bool distribution;
};

class RollOptionsAcceptedTest : public testing::TestWithParam<AcceptedRow>
{};

TEST_P(RollOptionsAcceptedTest, ReadsEveryOption)
{
    const AcceptedRow& row = GetParam();
    auto parsed = parse(row.arguments);
    // The message is read when the assertion fails and not otherwise: with options in the variant,
    // std::get for Stop would throw.
    ASSERT_TRUE(std::holds_alternative<RollOptions>(parsed))
        << std::get<RollOptions::Stop>(parsed).message;
    const auto& options = std::get<RollOptions>(parsed);
    // The expression is unset when lines are to be read from standard input, so this is checked
    // before it is dereferenced.
    ASSERT_TRUE(options.expression);
    // text() gives a normal form and not the input: d20 comes back as 1d20.
    EXPECT_EQ(options.expression->text(), row.expression);
    EXPECT_EQ(options.rolls, row.rolls);
    EXPECT_EQ(options.generator, row.generator);
    EXPECT_EQ(options.seed, row.seed);
    EXPECT_EQ(options.state, row.state);
    EXPECT_EQ(options.format, row.format);
    EXPECT_EQ(options.statistics, row.statistics);
    EXPECT_EQ(options.distribution, row.distribution);
}

constexpr auto Classic = GeneratorKind::Classic;
constexpr auto Modern = GeneratorKind::Modern;
constexpr auto Text = OutputFormat::Text;

// Without --generator the choice follows from the other options: Modern by default, Classic as
// soon as --seed or --state is given. The row Long shows that an explicit modern goes together
// with a seed. Several values sit on a limit, such as 1000000000 rolls and the largest 64-bit seed
// and 32-bit state; the table of refusals has the values one beyond. 0x00BC614E is 12345678.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RollOptionsAcceptedTest,
    testing::Values(AcceptedRow{"Defaults", {"d20"}, "1d20", 1, Modern, {}, {}, Text, false, false},
                    AcceptedRow{"Short",
                                {"-n", "12", "-s", "1766000000", "-f", "csv", "3d6+2"},
                                "3d6+2",
                                12,
                                Classic,
                                1766000000u,
                                {},
                                OutputFormat::Csv,
                                false,
                                false},
                    AcceptedRow{"Long",
                                {"--rolls=1000000000", "--seed", "18446744073709551615", "--format",
                                 "json", "--stats", "--generator", "modern", "1..1000-5"},
                                "1..1000-5",
                                1000000000,
                                GeneratorKind::Modern,
                                UINT64_MAX,
                                {},
                                OutputFormat::Json,
                                true,
                                false},
                    AcceptedRow{"StateInHex",
                                {"--state", "0x00BC614E", "4d%"},
                                "4d%",
                                1,
                                Classic,
                                {},
                                12345678u,
                                Text,
                                false,
                                false},
                    AcceptedRow{"StateInDecimal",
                                {"--state", "4294967295", "4d6dl1"},
                                "4d6dl1",
                                1,
                                Classic,
                                {},
                                UINT32_MAX,
                                Text,
                                false,
                                false},
                    AcceptedRow{"Distribution",
                                {"--distribution", "-f", "json", "2d20kh1"},
                                "2d20kh1",
                                1,
                                Modern,
                                {},
                                {},
                                OutputFormat::Json,
                                false,
                                true},
                    AcceptedRow{"AfterDoubleDash",
                                {"-n", "2", "--", "3d6"},
                                "3d6",
                                2,
                                Modern,
                                {},
                                {},
                                Text,
                                false,
                                false}),
    RowName<AcceptedRow>());

// `message` is the complete text of the Stop. The program's name in front of it is seen by a user
// but is not part of it.
struct RefusedRow
{
    const char* name;
    std::vector<const char*> arguments;
    std::string message;
};

class RollOptionsRefusedTest : public testing::TestWithParam<RefusedRow>
{};

TEST_P(RollOptionsRefusedTest, SaysWhatIsWrong)
{
    const RefusedRow& row = GetParam();
    auto parsed = parse(row.arguments);
    // Checked with ASSERT because std::get on the next line throws if the options were accepted.
    ASSERT_TRUE(std::holds_alternative<RollOptions::Stop>(parsed));
    const auto& stop = std::get<RollOptions::Stop>(parsed);
    EXPECT_EQ(stop.exitCode, 2);
    EXPECT_EQ(stop.message, row.message);
}

// An unknown option is answered with a near one if there is one: a missing letter (--sed), two
// swapped (--distirbution) or a shortened name (--gen); --bogus resembles none and gets the
// pointer to the help. In ValueLooksLikeAnOption, --x is the value of --stats-file, so the message
// must name --bogus. 0x100000000 is 4294967296, one more than a state can hold. The last rows
// cover options that are valid alone but not together, or not with one expression per line.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RollOptionsRefusedTest,
    testing::Values(
        RefusedRow{"NoExpression",
                   {"-n", "3"},
                   "EXPRESSION is required (or - for one per line of standard input)"},
        RefusedRow{"BadExpression", {"3d6+x"}, "expression, column 5: unknown word 'x'"},
        RefusedRow{
            "NoRolls", {"-n", "0", "d6"}, "--rolls: 0 is out of range; give 1 to 1000000000"},
        RefusedRow{"TooManyRolls",
                   {"-n", "1000000001", "d6"},
                   "--rolls: 1000000001 is out of range; give 1 to 1000000000"},
        RefusedRow{"RollsNotANumber",
                   {"-n", "ten", "d6"},
                   "--rolls: \"ten\" is not a number (decimal, or hexadecimal after 0x)"},
        RefusedRow{"EmptyRolls",
                   {"-n", "", "d6"},
                   "--rolls: \"\" is not a number (decimal, or hexadecimal after 0x)"},
        RefusedRow{"SeedBeyond64Bits",
                   {"-s", "18446744073709551616", "d6"},
                   "--seed: the number is beyond 64 bits; give 0 to 18446744073709551615"},
        RefusedRow{"NegativeSeed",
                   {"--seed=-1", "d6"},
                   "--seed: \"-1\" is not a number (decimal, or hexadecimal after 0x)"},
        RefusedRow{"StateBeyond32Bits",
                   {"--state", "0x100000000", "d6"},
                   "--state: 0x100000000 is out of range; give 0 to 4294967295"},
        RefusedRow{"BareHexPrefix",
                   {"--state", "0x", "d6"},
                   "--state: \"0x\" is not a number (decimal, or hexadecimal after 0x)"},
        RefusedRow{"StateOfTheModernGenerator",
                   {"--generator", "modern", "--state", "1", "d6"},
                   "--state applies to the classic generator only; seed the modern one with "
                   "--seed"},
        RefusedRow{
            "SeedAndState", {"--seed", "1", "--state", "1", "d6"}, "--seed excludes --state"},
        RefusedRow{"UnknownFormat",
                   {"-f", "xml", "d6"},
                   "--format: \"xml\" is not one of text, csv, json, jsonl"},
        RefusedRow{"UnknownGenerator",
                   {"--generator", "mersenne", "d6"},
                   "--generator: \"mersenne\" is not one of modern, classic"},
        RefusedRow{"UnknownOption",
                   {"--bogus", "d6"},
                   "unknown option --bogus; torvane-roll --help lists them"},
        RefusedRow{
            "OneLetterOff", {"--sed", "1", "d6"}, "unknown option --sed; did you mean --seed?"},
        RefusedRow{"LettersSwapped",
                   {"--distirbution", "d6"},
                   "unknown option --distirbution; did you mean --distribution?"},
        RefusedRow{"Abbreviated",
                   {"--gen", "modern", "d6"},
                   "unknown option --gen; did you mean --generator?"},
        RefusedRow{
            "UnknownWithValue", {"--stat=1", "d6"}, "unknown option --stat; did you mean --stats?"},
        RefusedRow{
            "UnknownShort", {"-x", "d6"}, "unknown option -x; torvane-roll --help lists them"},
        RefusedRow{"ValueLooksLikeAnOption",
                   {"--stats-file", "--x", "--bogus", "d6"},
                   "unknown option --bogus; torvane-roll --help lists them"},
        RefusedRow{"OddsWithoutDistribution",
                   {"--odds", "at-least", "3d6"},
                   "--odds needs --distribution"},
        RefusedRow{"TargetWithoutOdds",
                   {"--distribution", "--target", "15", "3d6"},
                   "--target needs --odds"},
        RefusedRow{"UnknownOdds",
                   {"--distribution", "--odds", "most", "3d6"},
                   "--odds: \"most\" is not one of at-least, at-most, exactly"},
        RefusedRow{"TargetOfThreeDecimals",
                   {"--distribution", "--odds", "exactly", "--target", "7.125", "3d6"},
                   "--target: \"7.125\" is not a total such as 15, -2 or 7.5 (at most two "
                   "decimals)"},
        RefusedRow{"TargetWithoutDigitsAfterThePoint",
                   {"--distribution", "--odds", "exactly", "--target", "7.", "3d6"},
                   "--target: \"7.\" is not a total such as 15, -2 or 7.5 (at most two "
                   "decimals)"},
        RefusedRow{"TargetOfManyDigits",
                   {"--distribution", "--odds", "exactly", "--target", "1234567890123456", "3d6"},
                   "--target: \"1234567890123456\" is not a total such as 15, -2 or 7.5 (at most "
                   "two decimals)"},
        RefusedRow{"LinesOfDistributionsAsText",
                   {"--distribution", "--odds", "at-least", "-"},
                   "--distribution with one expression per line needs -f jsonl"},
        RefusedRow{"LinesAsCsv",
                   {"-f", "csv", "-"},
                   "one expression per line answers in text, json or jsonl, not csv"},
        RefusedRow{"LinesWithTextFigures",
                   {"--stats", "-"},
                   "--stats with one expression per line needs -f jsonl"},
        RefusedRow{"LinesWithAStatisticsFile",
                   {"--stats-file", "figures", "-f", "jsonl", "-"},
                   "--stats-file needs one EXPRESSION; one per line answers each on its line"},
        RefusedRow{"TwoExpressions", {"d6", "d8"}, "The following argument was not expected: d8"},
        RefusedRow{"DistributionOfRolls",
                   {"--distribution", "-n", "5", "d6"},
                   "--rolls excludes --distribution"}),
    RowName<RefusedRow>());

// `text` is what the user types after --target; `target` is the exact value it must become.
struct TargetRow
{
    const char* name;
    const char* text;
    Value target;
};

class RollOptionsTargetTest : public testing::TestWithParam<TargetRow>
{};

TEST_P(RollOptionsTargetTest, ReadsTheTargetExactly)
{
    const TargetRow& row = GetParam();
    // --target is refused without --odds, and --odds without --distribution, so both come along
    // although the target alone is under test.
    auto parsed = parse({"--distribution", "--odds", "at-least", "--target", row.text, "3d6"});
    ASSERT_TRUE(std::holds_alternative<RollOptions>(parsed))
        << std::get<RollOptions::Stop>(parsed).message;
    const auto& options = std::get<RollOptions>(parsed);
    EXPECT_EQ(options.odds, OddsKind::AtLeast);
    // Guards the dereference below, which would be undefined for an unset target.
    ASSERT_TRUE(options.target);
    // Compared for equality and not for nearness: a target has to meet the exact totals of a
    // distribution.
    EXPECT_EQ(*options.target, row.target);
}

// 7.5 must become 15/2 and -0.25 become -1/4, where the sign counts although the whole part is 0.
// The row Negative also shows that -2 after --target is taken as its value and not as an option.
// 007 is read as decimal.
INSTANTIATE_TEST_SUITE_P(Targets, RollOptionsTargetTest,
                         testing::Values(TargetRow{"Whole", "15", Value::integer(15)},
                                         TargetRow{"Negative", "-2", Value::integer(-2)},
                                         TargetRow{"Half", "7.5", Value::fraction(15, 2)},
                                         TargetRow{"Hundredths", "-0.25", Value::fraction(-1, 4)},
                                         TargetRow{"LeadingZeros", "007", Value::integer(7)}),
                         RowName<TargetRow>());

TEST(RollOptionsTest, HelpAndVersionStopWithoutFault)
{
    // The long and the short spelling of both options; they need no expression beside them.
    for (const char* option : {"--help", "-h", "--version", "-V"}) {
        auto parsed = parse({option});
        ASSERT_TRUE(std::holds_alternative<RollOptions::Stop>(parsed)) << option;
        const auto& stop = std::get<RollOptions::Stop>(parsed);
        // 0 sets these apart from the refusals, which come back through the same Stop type with 2.
        EXPECT_EQ(stop.exitCode, 0) << option;
        // The one piece of text looked for in the help and the version alike.
        EXPECT_NE(stop.message.find("torvane-roll"), std::string::npos) << option;
    }
    const auto help = parse({"--help"});
    // The help has to show an expression that drops a die, not just the plain form.
    EXPECT_NE(std::get<RollOptions::Stop>(help).message.find("4d6dl1"), std::string::npos);
}

TEST(RollOptionsTest, HelpFitsEightyColumnsInGroupsWithExamples)
{
    // Copied into a string of its own, as the variant that parse() returns is gone at the end of
    // the statement.
    const std::string help = std::get<RollOptions::Stop>(parse({"--help"})).message;
    std::istringstream text(help);
    std::string line;
    std::vector<std::string> headings;
    while (std::getline(text, line)) {
        EXPECT_LE(line.size(), 80u) << line;
        // A heading starts in the first column and ends with a colon. That leaves out indented
        // lines, and a line such as "Usage: torvane-roll", whose colon is not at its end.
        if (!line.empty() && line.back() == ':' && line[0] != ' ') {
            headings.push_back(line);
        }
    }
    // Compared as a list, so a group that is added, renamed or moved makes the test fail too.
    const std::vector<std::string> expected = {
        "Rolling:", "Output:", "Generator:", "Information:", "EXPRESSION:", "Examples:"};
    EXPECT_EQ(headings, expected);
    // Runs from the heading to the end of the help, so the examples must stay the last group. If
    // the heading were missing, find() would give npos and substr() would throw.
    const std::string examples = help.substr(help.find("Examples:"));
    // The line end of the heading itself is one of the three.
    EXPECT_EQ(std::count(examples.begin(), examples.end(), '\n'), 3) << examples;
}

// `input` says what standard input is taken to be; `linesFromInput` whether expressions are then
// to be read from it, one per line.
struct InputRow
{
    const char* name;
    std::vector<const char*> arguments;
    StandardInput input;
    bool linesFromInput;
};

class RollOptionsInputTest : public testing::TestWithParam<InputRow>
{};

TEST_P(RollOptionsInputTest, ReadsLinesOnlyWhenAskedOrPiped)
{
    const InputRow& row = GetParam();
    // A copy, because GetParam() gives a const row and the name has to be put in front. The helper
    // parse() cannot serve here, since it fixes the input to a terminal.
    std::vector<const char*> arguments = row.arguments;
    arguments.insert(arguments.begin(), "torvane-roll");
    auto parsed = RollOptions::parse(int(arguments.size()), arguments.data(), row.input);
    ASSERT_TRUE(std::holds_alternative<RollOptions>(parsed))
        << std::get<RollOptions::Stop>(parsed).message;
    // Reading from standard input is shown by the expression being unset; no separate flag is
    // looked at.
    EXPECT_EQ(!std::get<RollOptions>(parsed).expression, row.linesFromInput);
}

// A dash asks for lines even at a terminal, and also after --, where it is still no file or
// option. With no expression at all a pipe is read, while the same "-n" without an expression is
// refused at a terminal, as NoExpression shows above. An expression on the command line wins over
// a pipe.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RollOptionsInputTest,
    testing::Values(InputRow{"DashFromATerminal", {"-"}, StandardInput::Terminal, true},
                    InputRow{"NothingFromAPipe", {"-n", "2"}, StandardInput::Other, true},
                    InputRow{"ExpressionFromAPipe", {"d6"}, StandardInput::Other, false},
                    InputRow{"DashAfterDoubleDash", {"--", "-"}, StandardInput::Other, true}),
    RowName<InputRow>());

} // namespace
