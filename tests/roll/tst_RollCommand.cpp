// SPDX-License-Identifier: MIT

// The installed program as a user's script meets it: a shell runs it, and its output, messages
// and exit code are read back.
#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DialogPress.h"
#include "DieByDie.h"
#include "DieType.h"
#include "RowName.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What one shell command left behind. Both output texts are copied into memory before the
// directory that held them is removed, so a test may look at them at any time.
struct Finished
{
    // 0 to 255 as the shell reported it, or -1 when there was no temporary directory or the shell
    // did not exit normally. A real exit code is never negative, so -1 fails each comparison with
    // an expected code.
    int exitCode;
    std::string out;
    std::string err;
};

// Reads the file in one go through its stream buffer. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string contents(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// `shell` is a sh command line in which $ROLL names the program.
Finished shell(const std::string& command)
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char directory[] = "/tmp/tst_RollCommand.XXXXXX";
    if (mkdtemp(directory) == nullptr) {
        return {-1, "", "no temporary directory"};
    }
    const std::string dir = directory;
    // The braces make the two redirections cover the whole command, be it a list or a pipeline;
    // without them they would apply to its last part only. The names out and err are relative to
    // the new directory, as are the files a command creates itself. ROLL is exported so that
    // shells started by the command see it too.
    const std::string line =
        "cd " + dir + " && ROLL='" TORVANE_ROLL "'; export ROLL; { " + command + "; } >out 2>err";
    // system returns a wait status, not an exit code: on Linux an exit with 2 comes back as 512,
    // which WEXITSTATUS turns into 2 again.
    const int status = std::system(line.c_str());
    Finished run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(dir + "/out"),
                 contents(dir + "/err")};
    std::error_code ignored; // a directory left in /tmp fails no test
    std::filesystem::remove_all(dir, ignored);
    return run;
}

// The arguments are pasted into the sh line as they are, so callers quote for the shell: '' is one
// empty argument, parentheses and < need quotes, and a redirection may be added at the end.
Finished roll(const std::string& arguments)
{
    return shell("\"$ROLL\" " + arguments);
}

// Empty lines inside the text are kept and a final newline adds none: "a\n\nb\n" gives "a", "" and
// "b". Empty text gives no lines at all, and a carriage return stays part of its line.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The text output expected for these totals, one a line with a newline after the last as well, so
// comparing whole strings also notices a missing or extra line end.
std::string lines(const std::vector<int32_t>& totals)
{
    std::string text;
    for (const int32_t total : totals) {
        text += std::to_string(total) + '\n';
    }
    return text;
}

// First in this program, so that its roller is the first of the process, as the dialog's is.
TEST(RollCommandTest, SeedGivesTheTotalsOfTheDialogsFirstPressAtThatSecond)
{
    // The two clock readings bracket the making of the roller. The assertions below hold only if
    // that left the generator's state at the current second, which makes the state usable as the
    // value for --seed.
    const auto before = uint64_t(time(nullptr));
    CDiceRoller dialogs;
    const auto after = uint64_t(time(nullptr));
    // Has to be read before RollTotals, since rolling moves the state on and it would no longer be
    // the seed.
    const uint32_t clock = CrtRandom::state();
    ASSERT_GE(clock, before);
    ASSERT_LE(clock, after);
    const RollRequest request = RollRequest::dice(DieType::TwentySided, 3, 2, 25);
    std::vector<int32_t> expected;
    dialogs.RollTotals(request, expected);

    // The same press written as an expression: three 20-sided dice, bonus 2, 25 totals. The
    // generator is not named, because --seed without --generator selects the classic one, which
    // the dialog uses.
    const Finished run = roll("--seed " + std::to_string(clock) + " -n 25 3d20+2");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, lines(expected));
}

// Two players asking a bot in the same second get their own dice, and each roll can be
// repeated from what it reported.
TEST(RollCommandTest, EveryCallWithoutASeedRollsFreshDiceItCanRepeat)
{
    std::vector<std::string> runs;
    for (int run = 0; run < 10; ++run) {
        const Finished json = roll("-f json d1000000");
        ASSERT_EQ(json.exitCode, 0) << json.err;
        runs.push_back(json.out);
    }
    std::set<int64_t> totals;
    for (const std::string& out : runs) {
        const std::string seedMarker = "\"seed\":";
        const std::string totalsMarker = "\"totals\":[";
        const size_t seedAt = out.find(seedMarker);
        const size_t totalAt = out.find(totalsMarker);
        ASSERT_NE(seedAt, std::string::npos) << out;
        ASSERT_NE(totalAt, std::string::npos) << out;
        EXPECT_NE(out.find("\"generator\":\"modern\""), std::string::npos) << out;
        // stoull stops at the first character that is not a digit, so the rest of the JSON may
        // follow the number. Converting back to text leaves just the digits for the command line.
        const std::string seed =
            std::to_string(std::stoull(out.substr(seedAt + seedMarker.size())));
        totals.insert(std::stoll(out.substr(totalAt + totalsMarker.size())));
        // The modern generator must be named here, because a seed alone would select the classic
        // one. The whole output is compared, so the reported seed and generator have to repeat as
        // well as the total.
        EXPECT_EQ(roll("-f json --generator modern --seed " + seed + " d1000000").out, out);
    }
    // Ten separate draws from a million values share a value in about 45 of a million runs, so one
    // coincidence is allowed. Seeds taken from the clock's second would give far fewer different
    // totals.
    EXPECT_GE(totals.size(), 9u);
}

TEST(RollCommandTest, VerboseNamesTheCommandThatRepeatsTheRoll)
{
    const Finished run = roll("-v -n 5 -f csv --stats 4d6dl1");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string prefix = "torvane-roll: repeat with: torvane-roll ";
    ASSERT_EQ(run.err.compare(0, prefix.size(), prefix), 0) << run.err;
    // The command runs from the end of the prefix to the first line end. The prefix already holds
    // the program's name, so what is left is just the arguments that roll() expects.
    const std::string command = run.err.substr(prefix.size(), run.err.find('\n') - prefix.size());
    const Finished again = roll(command);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, run.out);
    // The figures of CSV go to standard error, after the line that says how to repeat.
    EXPECT_EQ(again.err, run.err.substr(run.err.find('\n') + 1));
}

// The statistics window offers "torvane-roll --state 0x%08X -n <rolls> <expression>" to repeat
// a press: the state before it, as the generator stood after the presses before.
TEST(RollCommandTest, TheStatisticsWindowsCommandRepeatsAPress)
{
    const RollRequest earlier = RollRequest::dice(DieType::SixSided, 3, 0, 7);
    const RollRequest request = RollRequest::dice(DieType::Percentile, 40, -3, 2000);
    CDiceRoller roller;
    // Seeded after the roller is made, because making the first roller of a process sets the state
    // from the clock and would overwrite this value.
    CrtRandom::srand(1766000123);
    std::vector<int32_t> ignored;
    roller.RollTotals(earlier, ignored);
    // Taken between the two presses: after the first has moved the generator on and before the
    // second draws from it. Read any later, it would name the state for the press after this one.
    const uint32_t state = CrtRandom::state();
    std::vector<int32_t> expected;
    roller.RollTotals(request, expected);

    char command[80];
    std::snprintf(command, sizeof command, "--state 0x%08X -n %u %s", state, request.rollCount,
                  DialogPress(request).text().c_str());
    const Finished run = roll(command);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, lines(expected));
}

// One roll described twice, as a command line and as the dialog's request. The two must agree in
// dice, bonus and number of rolls; the seed is kept apart because both sides need it.
struct SequenceRow
{
    const char* name;
    const char* arguments;
    uint32_t seed;
    RollRequest request;
};

class RollCommandSequenceTest : public testing::TestWithParam<SequenceRow>
{};

TEST_P(RollCommandSequenceTest, PrintsTheDialogsTotals)
{
    const SequenceRow& row = GetParam();
    const Finished run = roll("--seed " + std::to_string(row.seed) + " " + row.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The expected totals are worked out in this process from the seed and the request, so even
    // the row with 1500000 totals needs no stored output.
    EXPECT_EQ(run.out, lines(dieByDie(row.seed, row.request)));
    EXPECT_EQ(run.err, "");
}

// The rows stretch one quantity each. LongPressOfThousands throws 3000 times 1000, or three
// million, dice. MostDice can reach 4 * 32767 + 1000000000 = 1000131068, still within 32 bits.
// ManySmallTotals gives totals from 0 to 22. ReversedRange names its higher bound first and has a
// negative bonus after it.
INSTANTIATE_TEST_SUITE_P(
    Presses, RollCommandSequenceTest,
    testing::Values(SequenceRow{"LongPressOfThousands", "-n 3000 1000d6", 1766000000,
                                RollRequest::dice(DieType::SixSided, 1000, 0, 3000)},
                    SequenceRow{"MostDice", "-n 3 32767d4+1000000000", 77,
                                RollRequest::dice(DieType::FourSided, 32767, 1000000000, 3)},
                    SequenceRow{"ManySmallTotals", "-n 1500000 2d12-2", 5,
                                RollRequest::dice(DieType::TwelveSided, 2, -2, 1500000)},
                    SequenceRow{"SparseRange", "-n 500 67108864..67108865", 9,
                                RollRequest::range(67108864, 67108865, 0, 500)},
                    SequenceRow{"ReversedRange", "-n 4 9..2-1000000000", 9,
                                RollRequest::range(9, 2, -1000000000, 4)}),
    RowName<SequenceRow>());

// The message is kept without the program's name in front and the line end behind; the test adds
// both.
struct BadRow
{
    const char* name;
    const char* arguments;
    const char* message;
};

class RollCommandBadInputTest : public testing::TestWithParam<BadRow>
{};

TEST_P(RollCommandBadInputTest, OneLineOnStandardErrorNothingOnStandardOutput)
{
    const BadRow& row = GetParam();
    const Finished run = roll(row.arguments);
    // 2 stands for input the program refuses, while a failed write gives 1 in the tests further
    // down. Scripts can tell the two apart by it.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("torvane-roll: ") + row.message + "\n");
}

// Columns count from 1 and may point just past the end: "3d" is two characters long and the
// missing number is reported at column 3. 30000d100000 could total 3000000000, more than
// 2147483647. In the printf rows the double quotes keep the odd byte inside one argument, and the
// x after the newline is needed because $(...) strips newlines at the end.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RollCommandBadInputTest,
    testing::Values(
        BadRow{"Empty", "''", "expression, column 1: the expression is empty"},
        BadRow{"NoSides", "3d", "expression, column 3: expected the number of sides after 'd'"},
        BadRow{"TooManySides", "d100000001",
               "expression, column 2: the number of sides is 1 to 100000000, not 100000001"},
        BadRow{"NoDice", "0d6", "expression, column 1: the number of dice is 1 to 32767, not 0"},
        BadRow{"Beyond64Bits", "18446744073709551616d6",
               "expression, column 1: the number is too large"},
        BadRow{"TotalBeyond32Bits", "30000d100000",
               "expression, column 1: totals may reach beyond 32 bits (-2147483648 to "
               "2147483647)"},
        BadRow{"KeepTooMany", "4d6kh5", "expression, column 1: keep 1 to 4 of the dice, not 5"},
        BadRow{"DivisionByZero", "1d6/0",
               "expression, column 4: a division by zero is possible here"},
        BadRow{"ControlCharacter", "\"$(printf '3d6\\001')\"",
               "expression, column 4: expected an operator or the end of the expression, found "
               "byte 0x01"},
        BadRow{"NewlineStaysOnOneLine", "\"$(printf '3d6\\nx')\"",
               "expression, column 4: expected an operator or the end of the expression, found "
               "byte 0x0A"},
        BadRow{"StatisticsOfFractions", "--stats '(2d6+3)/2'",
               "--stats needs whole totals; (2d6+3)/2 can roll fractions"},
        BadRow{"NoRolls", "-n 0 d6", "--rolls: 0 is out of range; give 1 to 1000000000"},
        BadRow{"TooManyRolls", "-n 1000000001 d6",
               "--rolls: 1000000001 is out of range; give 1 to 1000000000"},
        BadRow{"StateNotHex", "--state 0x1G d6",
               "--state: \"0x1G\" is not a number (decimal, or hexadecimal after 0x)"},
        BadRow{"ModernState", "--generator modern --state 1 d6",
               "--state applies to the classic generator only; seed the modern one with --seed"},
        BadRow{"UnknownFormat", "-f xml d6",
               "--format: \"xml\" is not one of text, csv, json, jsonl"},
        BadRow{"UnknownOption", "--sed 3 d6", "unknown option --sed; did you mean --seed?"},
        BadRow{"DistributionTooLong", "--distribution 1..100000000",
               "--distribution: the exact odds of 1..100000000 are not computed: it has more "
               "than 4194304 possible totals"},
        BadRow{"DistributionOfManyKeptDice", "--distribution 1000d1000kh999",
               "--distribution: the exact odds of 1000d1000kh999 are not computed: it would "
               "take more than 400000000 steps to compute"}),
    RowName<BadRow>());

TEST(RollCommandTest, DistributionOfThreeSixSidedDiceIsExact)
{
    const Finished run = roll("--distribution 3d6");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The number of ways to throw each total from 3 to 18, with total 3 at index 0. They add up to
    // 216, which is 6 * 6 * 6.
    const int ways[] = {1, 3, 6, 10, 15, 21, 25, 27, 27, 25, 21, 15, 10, 6, 3, 1};
    std::istringstream text(run.out);
    for (int total = 3; total <= 18; ++total) {
        int printed = 0;
        double probability = 0.0;
        ASSERT_TRUE(text >> printed >> probability) << run.out;
        EXPECT_EQ(printed, total);
        // Scaled to counts, the limit demands nearly all digits of a double. The chance of 3
        // printed with six digits, 0.00462963, would give 1.00000008 instead of 1 and fail.
        EXPECT_NEAR(probability * 216.0, ways[total - 3], 1e-12) << "total " << total;
    }
    // Reading one more word must fail, which shows that nothing is listed after total 18.
    std::string rest;
    EXPECT_FALSE(text >> rest) << rest;
}

// The expected text is the whole standard output, character for character. The chances are 0, 1 or
// multiples of a quarter, which doubles hold exactly, so their printed form is short.
struct DistributionRow
{
    const char* name;
    const char* arguments;
    const char* expected;
};

class RollCommandDistributionTest : public testing::TestWithParam<DistributionRow>
{};

TEST_P(RollCommandDistributionTest, ListsEveryTotalWithTheBonusAdded)
{
    const DistributionRow& row = GetParam();
    const Finished run = roll(std::string("--distribution ") + row.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, row.expected);
}

// Worked from the four equally likely throws of 2d2. Three of them contain a 2, so kh1+5 gives 7
// with 0.75; three contain a 1, so kl1-5 gives -4 with 0.75. A target of 2.5 is met by totals 3
// and 4, 0.5 + 0.25. Equal bounds yield the bonus alone: 5..5+2 is 2, not 7.
INSTANTIATE_TEST_SUITE_P(
    Expressions, RollCommandDistributionTest,
    testing::Values(
        DistributionRow{"SumWithBonus", "2d2+5", "7 0.25\n8 0.5\n9 0.25\n"},
        DistributionRow{"KeepHighest", "2d2kh1+5", "6 0.25\n7 0.75\n"},
        DistributionRow{"KeepLowest", "2d2kl1-5", "-4 0.75\n-3 0.25\n"},
        DistributionRow{"EqualBoundsGiveTheBonus", "5..5+2", "2 1\n"},
        DistributionRow{"RangeAsCsv", "-f csv 1..2", "total,probability\n1,0.5\n2,0.5\n"},
        DistributionRow{"AtLeastEachTotal", "--odds at-least 2d2", "2 1\n3 0.75\n4 0.25\n"},
        DistributionRow{"AtMostEachTotal", "--odds at-most 2d2", "2 0.25\n3 0.75\n4 1\n"},
        DistributionRow{"ExactlyATarget", "--odds exactly --target 3 2d2", "0.5\n"},
        DistributionRow{"AtLeastATargetBetweenTotals", "--odds at-least --target 2.5 2d2",
                        "0.75\n"},
        DistributionRow{"TargetAsJson", "-f json --odds at-most --target -1 2d2",
                        "{\"expression\":\"2d2\",\"odds\":\"at-most\",\"target\":-1,"
                        "\"probability\":0}\n"}),
    RowName<DistributionRow>());

// "What are my chances to hit 15 with 3d6+2?": 13 or more on 3d6, 56 of 216.
TEST(RollCommandTest, TheChanceToHitATargetIsOneNumber)
{
    const Finished run = roll("--distribution --odds at-least --target 15 3d6+2");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NEAR(std::stod(run.out), 56.0 / 216.0, 1e-15) << run.out;
    // With no expression among the arguments, the program takes one from each line of standard
    // input and applies the same options to each. A d20 reaches 15 with six of its faces, 15 to
    // 20.
    const Finished lines =
        shell("printf '3d6+2\\nd20\\n' | \"$ROLL\" --distribution --odds at-least --target 15");
    ASSERT_EQ(lines.exitCode, 0) << lines.err;
    const std::vector<std::string> answers = splitLines(lines.out);
    ASSERT_EQ(answers.size(), 2u) << lines.out;
    // The digits must match as text. The last character of the single answer is its line end,
    // which splitLines has already taken off the other one.
    EXPECT_EQ(answers[0], run.out.substr(0, run.out.size() - 1));
    EXPECT_NEAR(std::stod(answers[1]), 6.0 / 20.0, 1e-15);
}

TEST(RollCommandTest, JsonReadsBackAsTheSameTotalsAndFigures)
{
    const std::string arguments = "--seed 3 -n 1000 --stats --generator ";
    for (const char* generator : {"classic", "modern"}) {
        const Finished text = roll(arguments + generator + " 4d6dl1");
        // Python rebuilds the text format from the parsed JSON, so one string comparison covers
        // all values. The joined totals end in a line end and print adds another, which gives the
        // empty line between totals and figures. The generator's name comes first and is put
        // before the expected text below.
        const Finished json =
            shell("\"$ROLL\" -f json " + arguments + generator +
                  " 4d6dl1 | python3 -c 'import json, sys\n"
                  "d = json.load(sys.stdin)\n"
                  "assert d[\"expression\"] == \"4d6dl1\" and d[\"seed\"] == 3\n"
                  "print(d[\"generator\"])\n"
                  "print(\"\".join(\"%d\\n\" % t for t in d[\"totals\"]))\n"
                  "for k in (\"count\", \"sum\", \"mean\", \"median\", \"standard_deviation\", "
                  "\"lowest\", \"highest\"): print(k, repr(d[\"statistics\"][k]))'");
        // The exit code is that of python3, the last command of the pipeline, so unreadable JSON
        // or a failed assert in the script shows up here.
        ASSERT_EQ(json.exitCode, 0) << json.err;
        EXPECT_EQ(json.out, generator + ("\n" + text.out)) << generator;
    }
}

// A range of a hundred million totals has its median counted on a second roll of the same
// totals, which must be the ones printed.
TEST(RollCommandTest, StatisticsOfAWideRangeDescribeThePrintedTotals)
{
    for (const char* generator : {"classic", "modern"}) {
        const Finished run = roll(std::string("--seed 12 -n 1000 --stats --generator ") +
                                  generator + " 0..100000000-50000000");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::istringstream text(run.out);
        std::vector<int64_t> totals;
        std::string line;
        // An empty line separates the totals from the figures. The loop consumes it, so the reads
        // below start at the first name.
        while (std::getline(text, line) && !line.empty()) {
            totals.push_back(std::stoll(line));
        }
        ASSERT_EQ(totals.size(), 1000u) << generator;
        std::sort(totals.begin(), totals.end());
        std::map<std::string, std::string> figures;
        std::string name;
        std::string value;
        while (text >> name >> value) {
            figures[name] = value;
        }
        EXPECT_EQ(figures["count"], "1000") << generator;
        // An even count has two middle totals, the 500th and 501st, at indexes 499 and 500. Their
        // mean is a whole number or a half, so comparing doubles for equality is exact.
        EXPECT_EQ(std::stod(figures["median"]), double(totals[499] + totals[500]) / 2.0)
            << generator;
        EXPECT_EQ(std::stoll(figures["lowest"]), totals.front()) << generator;
        EXPECT_EQ(std::stoll(figures["highest"]), totals.back()) << generator;
        // The 64-bit start value makes accumulate add in 64 bits; a thousand totals of up to
        // 50000000 each can reach 50000000000.
        EXPECT_EQ(std::stoll(figures["sum"]),
                  std::accumulate(totals.begin(), totals.end(), int64_t(0)))
            << generator;
    }
}

TEST(RollCommandTest, AClosedPipeEndsTheRollQuietly)
{
    // head leaves after one line while the program still has about 200 MB to write, so a later
    // write is bound to meet the closed pipe. A pipeline reports only its last command's exit
    // code, so the program's own is saved in a file and printed afterwards.
    const Finished run =
        shell("{ \"$ROLL\" -n 100000000 d6; echo $? >status; } | head -1; cat status");
    EXPECT_EQ(run.err, "");
    std::istringstream out(run.out);
    int total = 0;
    int status = 0;
    ASSERT_TRUE(out >> total >> status) << run.out;
    EXPECT_GE(total, 1);
    EXPECT_LE(total, 6);
    // The program has to notice the failed write and exit by itself; death by SIGPIPE would be
    // recorded by the shell as 128 + 13 = 141.
    EXPECT_EQ(status, 1);
}

TEST(RollCommandTest, AFullDiskIsAnError)
{
    // Writes to /dev/full fail with "no space left". This redirection is applied after the one
    // around the whole command and so replaces it for standard output, while the message still
    // reaches err. Ten totals are only 20 bytes, so with buffered output the failure may first
    // appear at the final flush.
    const Finished run = roll("-n 10 d6 >/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "torvane-roll: cannot write the output: No space left on device\n");
}

TEST(RollCommandTest, HelpGoesToStandardOutput)
{
    const Finished run = roll("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Usage: torvane-roll"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

} // namespace

namespace {

// A bad line in the middle is answered on its own line, and the lines after it are answered too.
TEST(RollCommandLinesTest, ABadLineIsAnsweredWithItsErrorAndTheRunGoesOn)
{
    // Four input lines: a good one, one with an unknown word, one holding just a carriage return,
    // and one ending in a carriage return. The return counts as part of the line end, so the third
    // is empty and the fourth reads 2d4+1.
    const Finished run =
        shell("printf '3d6\\n3d6+x\\n\\r\\n2d4+1\\r\\n' | \"$ROLL\" --seed 7 -n 2");
    // One bad line is enough for exit code 2, even though the other lines were rolled.
    EXPECT_EQ(run.exitCode, 2);
    const std::vector<std::string> out = splitLines(run.out);
    ASSERT_EQ(out.size(), 4u) << run.out;
    // Each line rolls as that expression on the command line would, with the same options.
    const std::vector<std::string> first = splitLines(roll("--seed 7 -n 2 3d6").out);
    ASSERT_EQ(first.size(), 2u);
    // In line mode the rolls of one expression share a line, separated by a space, so that answer
    // N always belongs to input line N.
    EXPECT_EQ(out[0], first[0] + " " + first[1]);
    EXPECT_EQ(out[1], "error: expression, column 5: unknown word 'x'");
    EXPECT_EQ(out[2], "error: expression, column 1: the expression is empty");
    const std::vector<std::string> last = splitLines(roll("--seed 7 -n 2 2d4+1").out);
    EXPECT_EQ(out[3], last[0] + " " + last[1]);
    EXPECT_EQ(run.err, "torvane-roll: line 2: expression, column 5: unknown word 'x'\n"
                       "torvane-roll: line 3: expression, column 1: the expression is empty\n");
}

TEST(RollCommandLinesTest, JsonLinesReadBackOneObjectPerLine)
{
    const Finished run = shell(
        "printf '4d6dl1\\n1d6/0\\n{2d6, 1d20}kh1\\n' | \"$ROLL\" - -f jsonl --dice -n 3 | "
        "python3 -c 'import json, sys\n"
        "for line in sys.stdin:\n"
        "    d = json.loads(line)\n"
        "    if \"error\" in d:\n"
        "        print(d[\"line\"], d[\"input\"], d[\"error\"])\n"
        "        continue\n"
        "    assert d[\"generator\"] == \"modern\" and isinstance(d[\"seed\"], int)\n"
        "    for r in d[\"rolls\"]:\n"
        "        kept = sum(x[\"value\"] for x in r[\"dice\"] if x[\"kept\"])\n"
        "        dropped = [x[\"marks\"] for x in r[\"dice\"] if not x[\"kept\"]]\n"
        "        assert all(\"d\" in m for m in dropped), dropped\n"
        "        print(d[\"expression\"], len(r[\"dice\"]), len(dropped), kept == r[\"total\"])\n"
        "'");
    // The redirection covers the whole pipeline, so a Python traceback would land here too. This
    // comparison therefore also confirms that the asserts in the script held.
    EXPECT_EQ(run.err, "torvane-roll: line 2: expression, column 4: a division by zero is possible "
                       "here\n");
    const std::vector<std::string> out = splitLines(run.out);
    // Three rolls for the first expression, one line for the error and three rolls for the group.
    ASSERT_EQ(out.size(), 7u) << run.out;
    for (int roll = 0; roll < 3; ++roll) {
        // Four dice, one of them dropped, and the kept ones add up to the total.
        EXPECT_EQ(out[roll], "4d6dl1 4 1 True");
    }
    EXPECT_EQ(out[3], "2 1d6/0 expression, column 4: a division by zero is possible here");
    // A group's dice are those of its members; the total is the kept member's.
    for (int roll = 4; roll < 7; ++roll) {
        // rfind from position 0 can match only at the start, so this asks whether the line begins
        // with the text. The last field is left out: all three dice count as kept, so their sum
        // covers both members, while the total is one member's.
        EXPECT_EQ(out[roll].rfind("{2d6, 1d20}kh1 3 0 ", 0), 0u) << out[roll];
    }
}

// A bot writes a line and waits for its answer before it writes the next: every answer must
// reach it without the program waiting for more input or for its end.
TEST(RollCommandLinesTest, EachAnswerIsWrittenBeforeTheNextLineIsRead)
{
    // Python flushes after each line and then blocks in readline, so the exchange moves on only if
    // the program flushes its answer before reading again. An answer held back would leave both
    // sides waiting and the test would not finish. The program's messages go to /dev/null; its
    // exit code is the last line printed.
    const Finished run =
        shell("python3 -c 'import subprocess, sys\n"
              "p = subprocess.Popen([sys.argv[1], \"--seed\", \"3\"], stdin=subprocess.PIPE,\n"
              "                     stdout=subprocess.PIPE, text=True)\n"
              "for line in (\"d20\", \"bad\", \"2d6\"):\n"
              "    p.stdin.write(line + \"\\n\")\n"
              "    p.stdin.flush()\n"
              "    print(p.stdout.readline().strip())\n"
              "p.stdin.close()\n"
              "print(p.wait())\n"
              "' \"$ROLL\" 2>/dev/null");
    const std::vector<std::string> out = splitLines(run.out);
    ASSERT_EQ(out.size(), 4u) << run.out << run.err;
    EXPECT_EQ(out[0], splitLines(roll("--seed 3 d20").out)[0]);
    EXPECT_EQ(out[1].rfind("error: expression, column 1:", 0), 0u) << out[1];
    EXPECT_EQ(out[2], splitLines(roll("--seed 3 2d6").out)[0]);
    EXPECT_EQ(out[3], "2");
}

TEST(RollCommandLinesTest, ALineBeyondTheLimitIsAnErrorNotAnAllocation)
{
    // The first line is 100000 bytes long, beyond the limit of 65536. The d1 after it shows that
    // the rest of the long line is skipped and reading resumes at the next one.
    const Finished run = shell("{ head -c 100000 /dev/zero | tr '\\\\0' 1; printf '\\nd1\\n'; } | "
                               "\"$ROLL\" -f jsonl");
    EXPECT_EQ(run.exitCode, 2);
    const std::vector<std::string> out = splitLines(run.out);
    ASSERT_EQ(out.size(), 2u) << run.out.substr(0, 200);
    EXPECT_NE(out[0].find("\"error\":\"the line is longer than 65536 bytes\""), std::string::npos)
        << out[0].substr(0, 100);
    EXPECT_EQ(out[1].rfind("{\"expression\":\"1d1\"", 0), 0u) << out[1];
    // A die with one side can only give 1, so the total is known without a seed.
    EXPECT_NE(out[1].find("\"totals\":[1]}"), std::string::npos) << out[1];
}

// Where a terminal is standard input, nothing is read from it without being asked for.
TEST(RollCommandTerminalTest, WithoutAnExpressionATerminalIsNotRead)
{
    // script runs the command on a pseudo-terminal, which makes standard input a terminal and puts
    // messages and output together in run.out. The single quotes leave $ROLL to the inner shell,
    // which finds it in the environment.
    const Finished run = shell("script -qec '\"$ROLL\"; echo \"exit $?\"' /dev/null");
    EXPECT_NE(run.out.find("torvane-roll: EXPRESSION is required (or - for one per line of "
                           "standard input)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("exit 2"), std::string::npos) << run.out;
}

// A run held back by a reader that takes 64 KiB every 50 ms: 4 MB of totals last about three
// seconds however fast the machine rolls them, long enough for a progress line.
constexpr const char* SlowReader = "SLOW_READER='import sys, time\n"
                                   "while sys.stdin.buffer.read(65536):\n"
                                   "    time.sleep(0.05)'; export SLOW_READER; ";
// The Python text travels in an environment variable because this line is also placed inside
// single quotes for script, where the quotes of the Python text could not stand.
constexpr const char* LongRun = "\"$ROLL\" -n 2000000 --seed 1 d6 | python3 -c \"$SLOW_READER\"";

TEST(RollCommandTerminalTest, ALongRunShowsItsProgressOnATerminalAndClearsIt)
{
    // Only standard output goes into the pipe; standard error stays on the pseudo-terminal, and
    // that is where the progress appears.
    const Finished run = shell(std::string(SlowReader) + "script -qfec '" + LongRun +
                               "; echo \"exit $?\"' /dev/null");
    // The terminal sequence that erases from the cursor to the end of the line. Written after a
    // shorter progress text, it removes what is left of a longer one.
    const std::string clear = "\033[K";
    const std::size_t first = run.out.find("\rrolled ");
    ASSERT_NE(first, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" of 2000000 (", first), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" left" + clear, first), std::string::npos) << run.out;
    // Cleared before the program ends: the shell's next line starts on an empty line.
    const std::size_t cleared = run.out.rfind("\r" + clear);
    ASSERT_NE(cleared, std::string::npos) << run.out;
    // Nothing may come between the last clearing and the shell's own line. The terminal turns the
    // line end into "\r\n".
    EXPECT_EQ(run.out.substr(cleared), "\r" + clear + "exit 0\r\n");
}

TEST(RollCommandTerminalTest, NoProgressWhereStandardErrorIsNoTerminal)
{
    // The same run without script: standard error is now the file err, so no progress may be
    // written to it.
    const Finished run = shell(std::string(SlowReader) + LongRun);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

} // namespace

namespace {

TEST(RollCommandFiguresTest, AStatisticsFileTakesTheFiguresInTheOutputsFormat)
{
    // cat runs only if the roll succeeded, and the figures' file lies in the temporary directory,
    // so it goes away with it. The output then has the rolls as its first line and the figures as
    // its second.
    const Finished run = shell("\"$ROLL\" --seed 4 -n 100 -f json --stats-file figures.json d6 "
                               "&& cat figures.json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> out = splitLines(run.out);
    ASSERT_EQ(out.size(), 2u) << run.out;
    EXPECT_EQ(out[0].find("statistics"), std::string::npos) << out[0];
    EXPECT_EQ(out[1].rfind("{\"statistics\":{\"count\":100,", 0), 0u) << out[1];
    EXPECT_EQ(run.err, "");
}

TEST(RollCommandFiguresTest, AStatisticsFileThatCannotBeWrittenStopsBeforeRolling)
{
    const Finished run = roll("--stats-file /nonexistent/figures -n 5 d6");
    EXPECT_EQ(run.exitCode, 1);
    // No totals at all: the file has to be opened before the first roll is written, so that a long
    // run does not end without its figures.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "torvane-roll: cannot write /nonexistent/figures: No such file or directory\n");
}

TEST(RollCommandTest, AFailedWriteOfTheHelpIsOneLineAndExitCodeOne)
{
    for (const char* option : {"--help", "-V"}) {
        const Finished run = roll(std::string(option) + " >/dev/full");
        EXPECT_EQ(run.exitCode, 1) << option;
        EXPECT_EQ(run.err, "torvane-roll: cannot write the text: No space left on device\n")
            << option;
    }
}

} // namespace

namespace {

// 1d20r<20 re-rolls at most 1000 times: the chance that the cap is reached is told, not hidden.
TEST(RollCommandTest, TheChanceOutsideTheListedTotalsIsStated)
{
    // The first throw and all 1000 re-rolls must miss the 20, which has the chance 0.95 to the
    // power 1001, about 5.027e-23.
    const Finished text = roll("--distribution '1d20r<20'");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.err, "torvane-roll: 1d20r<20: with chance 5.02723e-23 a die reaches its limit "
                        "of extra dice or re-rolls, and its last result stands\n");
    const Finished json = roll("--distribution -f json '1d20r<20'");
    EXPECT_EQ(json.err, "");
    // In JSON the chance is a field after the list of totals, and standard error stays empty. Only
    // the leading digits are compared, as more may follow.
    EXPECT_NE(json.out.find("],\"at_limit\":5.02723"), std::string::npos) << json.out;
    EXPECT_EQ(roll("--distribution 3d6").err, "");
}

} // namespace

namespace {

// Each line gets its own fresh seed, and --verbose names the command that repeats that line.
TEST(RollCommandLinesTest, VerboseRepeatsEachLineOnItsOwn)
{
    // Both lines hold the same expression on purpose: with a shared seed their answers would be
    // equal. With --dice the answers differ unless all twelve dice agree, a chance of one in 6^12,
    // or about two billion.
    const Finished run = shell("printf '3d6\\n3d6\\n' | \"$ROLL\" -v -n 4 --dice");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> answers = splitLines(run.out);
    const std::vector<std::string> said = splitLines(run.err);
    ASSERT_EQ(answers.size(), 2u) << run.out;
    ASSERT_EQ(said.size(), 2u) << run.err;
    EXPECT_NE(answers[0], answers[1]);
    for (std::size_t line = 0; line < 2; ++line) {
        const std::string prefix =
            "torvane-roll: line " + std::to_string(line + 1) + ": repeat with: torvane-roll ";
        ASSERT_EQ(said[line].rfind(prefix, 0), 0u) << said[line];
        const Finished again = roll(said[line].substr(prefix.size()));
        ASSERT_EQ(again.exitCode, 0) << again.err;
        // The command writes the rolls one a line; the line mode writes them on one.
        std::string joined;
        // With --dice the rolls on one line are separated by "; ", where plain totals have a
        // space.
        for (const std::string& rolled : splitLines(again.out)) {
            joined += (joined.empty() ? "" : "; ") + rolled;
        }
        EXPECT_EQ(joined, answers[line]);
    }
}

} // namespace
