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
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs the installed program through sh and compares its exit code, standard output and standard
// error with expected ones. shell() does the work in a temporary directory of its own, and roll()
// is the short form for a single call of the program. Expected totals come from three sources: the
// dialog's roller run in this process, dieByDie(), and figures written into the tables. The roller
// tests share the generator state behind CrtRandom, so the order of making a roller, reading the
// state and rolling matters in them.
struct Finished
{
    int exitCode;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as empty.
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
    // An array and not a pointer to a literal, because mkdtemp() writes the name it chose over the
    // X's.
    char directory[] = "/tmp/tst_RollCommand.XXXXXX";
    if (mkdtemp(directory) == nullptr) {
        return {-1, "", "no temporary directory"};
    }
    const std::string dir = directory;
    // The braces make the redirections cover the whole command, pipelines included, and the
    // semicolon before the closing one is required by sh. Changing directory first puts files that
    // a command writes by a relative name, such as `status`, where they are removed afterwards.
    const std::string line =
        "cd " + dir + " && ROLL='" TORVANE_ROLL "'; { " + command + "; } >out 2>err";
    // system() returns a wait status. The code taken from it is that of the last command in the
    // line.
    const int status = std::system(line.c_str());
    // Both files are read here, before their directory is removed.
    Finished run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(dir + "/out"),
                 contents(dir + "/err")};
    std::error_code ignored; // a directory left in /tmp fails no test
    std::filesystem::remove_all(dir, ignored);
    return run;
}

// The arguments are pasted into the shell line as they stand, so quotes, substitutions and
// redirections in them take effect: '' passes one empty argument, and >/dev/full sends the output
// there.
Finished roll(const std::string& arguments)
{
    return shell("\"$ROLL\" " + arguments);
}

// Builds what the program prints in its text format without statistics: a total and a newline,
// with no separator or heading.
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
    // The clock is read on both sides of the constructor because a second may pass within it; the
    // seed then lies between the two readings.
    const auto before = uint64_t(time(nullptr));
    CDiceRoller dialogs;
    const auto after = uint64_t(time(nullptr));
    // Read before RollTotals(), which moves the state on. The two assertions below confirm that it
    // is still the plain clock value, usable as --seed.
    const uint32_t clock = CrtRandom::state();
    ASSERT_GE(clock, before);
    ASSERT_LE(clock, after);
    // The same roll as in the command line below: 3 dice, bonus 2, 25 rolls.
    const RollRequest request = RollRequest::dice(DieType::TwentySided, 3, 2, 25);
    std::vector<int32_t> expected;
    dialogs.RollTotals(request, expected);

    const Finished run = roll("--seed " + std::to_string(clock) + " -n 25 3d20+2");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, lines(expected));
}

TEST(RollCommandTest, WithoutASeedItSeedsFromTheClockAndSaysWith)
{
    // Brackets the run as a whole, since the program may read the clock at any moment of it.
    const auto before = uint64_t(time(nullptr));
    const Finished run = roll("-f json -n 40 d%");
    const auto after = uint64_t(time(nullptr));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string marker = "\"seed\":";
    const size_t at = run.out.find(marker);
    ASSERT_NE(at, std::string::npos) << run.out;
    // stoull() stops at the first character that is not a digit, so the rest of the JSON does no
    // harm.
    const uint64_t seed = std::stoull(run.out.substr(at + marker.size()));
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, after);
    // Giving the reported seed back must reproduce the output byte for byte, the seed field
    // included.
    EXPECT_EQ(run.out, roll("-f json -n 40 --seed " + std::to_string(seed) + " d%").out);
}

// The statistics window offers "torvane-roll --state 0x%08X -n <rolls> <expression>" to repeat
// a press: the state before it, as the generator stood after the presses before.
TEST(RollCommandTest, TheStatisticsWindowsCommandRepeatsAPress)
{
    const RollRequest earlier = RollRequest::dice(DieType::SixSided, 3, 0, 7);
    const RollRequest request = RollRequest::dice(DieType::Percentile, 40, -3, 2000);
    CDiceRoller roller;
    // Set after the roller is made, so that whatever its constructor does to the shared state is
    // overwritten.
    CrtRandom::srand(1766000123);
    std::vector<int32_t> ignored;
    // These totals are not compared; the roll moves the generator on, so that the state taken next
    // is one from the middle of a sequence and not a seed.
    roller.RollTotals(earlier, ignored);
    // Must stand between the two rolls: earlier it would repeat the first press, later the one
    // after the second.
    const uint32_t state = CrtRandom::state();
    std::vector<int32_t> expected;
    roller.RollTotals(request, expected);

    // The finished line, --state with eight hex digits, -n 2000 and 40d%-3, takes well under half
    // of the buffer. A longer request would be cut off by snprintf() without an error.
    char command[80];
    std::snprintf(command, sizeof command, "--state 0x%08X -n %u %s", state, request.rollCount,
                  DialogPress(request).text().c_str());
    const Finished run = roll(command);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, lines(expected));
}

// `arguments` and `request` describe the same roll twice, once for the program and once for
// dieByDie(); a change to one needs the same change to the other.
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
    // No --generator is given in the rows: a seed alone must select the classic generator, whose
    // totals are expected here.
    const Finished run = roll("--seed " + std::to_string(row.seed) + " " + row.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, lines(dieByDie(row.seed, row.request)));
    EXPECT_EQ(run.err, "");
}

// The rows go to the ends of what is accepted. MostDice reaches 32767 * 4 + 1000000000 =
// 1000131068, still within 32 bits. SparseRange has two possible totals, both far from zero.
// ReversedRange gives its bounds high to low, in the command line and in the request alike.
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

// `message` leaves out the program's name and the final newline, which the test adds.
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
    // 2 stands for a command line that was refused; a failure while writing the output gives 1, as
    // the tests of the closed pipe and the full disk show.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("torvane-roll: ") + row.message + "\n");
}

// Columns count from 1 and point at the offending part: in d6-1000000001 the number starts at
// column 4, and in 3d the missing sides would stand at column 3, just past the end. 30000 dice of
// 100000 sides reach 3000000000, above the 2147483647 of a signed 32-bit total. The rows with
// printf let the shell make a raw byte; the message names it in hex, so that a newline in the
// input cannot split the line.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RollCommandBadInputTest,
    testing::Values(
        BadRow{"Nothing", "", "EXPRESSION is required"},
        BadRow{"Empty", "''", "expression, column 1: the expression is empty"},
        BadRow{"NoSides", "3d", "expression, column 3: expected the number of sides or '%'"},
        BadRow{"OneSide", "3d1",
               "expression, column 3: 1 is out of range; a die has 2 to 100000000 sides"},
        BadRow{"TooManySides", "d100000001",
               "expression, column 2: 100000001 is out of range; a die has 2 to 100000000 sides"},
        BadRow{"NoDice", "0d6", "expression, column 1: 0 is out of range; roll 1 to 32767 dice"},
        BadRow{"BeyondSixteenBits", "32768d2",
               "expression, column 1: 32768 is out of range; roll 1 to 32767 dice"},
        BadRow{"Beyond64Bits", "18446744073709551616d6",
               "expression, column 1: the number is beyond 64 bits; roll 1 to 32767 dice"},
        BadRow{"BonusTooLarge", "d6-1000000001",
               "expression, column 4: 1000000001 is out of range; a bonus lies within "
               "-1000000000 to 1000000000"},
        BadRow{"TotalBeyond32Bits", "30000d100000",
               "expression, column 1: totals reach 3000000000, beyond 32 bits"},
        BadRow{"RangeTooHigh", "0..100000001",
               "expression, column 4: 100000001 is out of range; a range lies within 0..100000000"},
        BadRow{"HalfARange", "1.5",
               "expression, column 3: expected '..' between the bounds of a range"},
        BadRow{"KeepTooMany", "4d6kh5",
               "expression, column 6: 5 is out of range; keep 1 to 4 of the dice"},
        BadRow{"DropEveryDie", "4d6dl4",
               "expression, column 6: 4 is out of range; drop 0 to 3 of the dice"},
        BadRow{"KeepWithoutEnd", "4d6k3", "expression, column 5: expected 'h' or 'l' after 'k'"},
        BadRow{"Trailing", "3d6+1+1", "expression, column 6: unexpected '+'"},
        BadRow{"ControlCharacter", "\"$(printf '3d6\\001')\"",
               "expression, column 4: unexpected byte 0x01"},
        BadRow{"NewlineStaysOnOneLine", "\"$(printf '3d6\\nx')\"",
               "expression, column 4: unexpected byte 0x0A"},
        BadRow{"NoRolls", "-n 0 d6", "--rolls: 0 is out of range; give 1 to 1000000000"},
        BadRow{"TooManyRolls", "-n 1000000001 d6",
               "--rolls: 1000000001 is out of range; give 1 to 1000000000"},
        BadRow{"StateNotHex", "--state 0x1G d6",
               "--state: \"0x1G\" is not a number (decimal, or hexadecimal after 0x)"},
        BadRow{"ModernState", "--generator modern --state 1 d6",
               "--state applies to the classic generator only; seed the modern one with --seed"},
        BadRow{"UnknownFormat", "-f xml d6", "--format: \"xml\" is not one of text, csv, json"},
        BadRow{"UnknownOption", "--bogus d6", "The following argument was not expected: --bogus"},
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
    // The number of ways to throw 3, 4 and so on up to 18 with three dice; they add up to 6 * 6 *
    // 6 = 216.
    const int ways[] = {1, 3, 6, 10, 15, 21, 25, 27, 27, 25, 21, 15, 10, 6, 3, 1};
    std::istringstream text(run.out);
    for (int total = 3; total <= 18; ++total) {
        int printed = 0;
        double probability = 0.0;
        // Stops at the first line that is missing or unreadable, as the later ones would then be
        // compared with the wrong totals.
        ASSERT_TRUE(text >> printed >> probability) << run.out;
        EXPECT_EQ(printed, total);
        // Multiplying by 216 turns a probability back into its number of ways: 27 for a total of
        // 10, within rounding.
        EXPECT_NEAR(probability * 216.0, ways[total - 3], 1e-12) << "total " << total;
    }
    std::string rest;
    // Nothing may follow the line for 18, so one more extraction has to fail.
    EXPECT_FALSE(text >> rest) << rest;
}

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

// Two dice of two sides have four equally likely throws. Three of them contain a 2, so keeping the
// highest gives 2 + 5 = 7 with 0.75; three contain a 1, so keeping the lowest gives 1 - 5 = -4
// with 0.75. A range with equal bounds adds nothing itself: 5..5+2 yields 2 and not 7.
INSTANTIATE_TEST_SUITE_P(
    Expressions, RollCommandDistributionTest,
    testing::Values(DistributionRow{"SumWithBonus", "2d2+5", "7 0.25\n8 0.5\n9 0.25\n"},
                    DistributionRow{"KeepHighest", "2d2kh1+5", "6 0.25\n7 0.75\n"},
                    DistributionRow{"KeepLowest", "2d2kl1-5", "-4 0.75\n-3 0.25\n"},
                    DistributionRow{"EqualBoundsGiveTheBonus", "5..5+2", "2 1\n"},
                    DistributionRow{"RangeAsCsv", "-f csv 1..2",
                                    "total,probability\n1,0.5\n2,0.5\n"}),
    RowName<DistributionRow>());

TEST(RollCommandTest, JsonReadsBackAsTheSameTotalsAndFigures)
{
    // Shared by both runs, so that the text and the JSON describe the same rolls.
    const std::string arguments = "--seed 3 -n 1000 --stats --generator ";
    for (const char* generator : {"classic", "modern"}) {
        const Finished text = roll(arguments + generator + " 4d6dl1");
        // The Python script rebuilds the text output from the JSON. Its print() adds a newline
        // after the last total, which makes the blank line that separates totals from figures, and
        // repr() writes a float so that it reads back as the same value. The exit code is
        // Python's, so a failed assert in the script arrives as a nonzero one.
        const Finished json =
            shell("\"$ROLL\" -f json " + arguments + generator +
                  " 4d6dl1 | python3 -c 'import json, sys\n"
                  "d = json.load(sys.stdin)\n"
                  "assert d[\"expression\"] == \"4d6dl1\" and d[\"seed\"] == 3\n"
                  "print(d[\"generator\"])\n"
                  "print(\"\".join(\"%d\\n\" % t for t in d[\"totals\"]))\n"
                  "for k in (\"count\", \"sum\", \"mean\", \"median\", \"standard_deviation\", "
                  "\"lowest\", \"highest\"): print(k, repr(d[\"statistics\"][k]))'");
        ASSERT_EQ(json.exitCode, 0) << json.err;
        // The text output does not name the generator, so the name is put in front. The inner
        // parentheses make a std::string first; without them two character pointers would be
        // added, which does not compile.
        EXPECT_EQ(json.out, generator + ("\n" + text.out)) << generator;
    }
}

// A range of a hundred million totals has its median counted on a second roll of the same
// totals, which must be the ones printed.
TEST(RollCommandTest, StatisticsOfAWideRangeDescribeThePrintedTotals)
{
    for (const char* generator : {"classic", "modern"}) {
        // The bonus shifts the range to -50000000..50000000, so that negative totals take part in
        // the median and the sum.
        const Finished run = roll(std::string("--seed 12 -n 1000 --stats --generator ") +
                                  generator + " 0..100000000-50000000");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::istringstream text(run.out);
        std::vector<int64_t> totals;
        std::string line;
        // The totals end at a blank line; what is left in the stream are pairs of a name and a
        // value.
        while (std::getline(text, line) && !line.empty()) {
            totals.push_back(std::stoll(line));
        }
        ASSERT_EQ(totals.size(), 1000u) << generator;
        // Sorting gives the median from the middle and the lowest and highest from the ends.
        std::sort(totals.begin(), totals.end());
        std::map<std::string, std::string> figures;
        std::string name;
        std::string value;
        while (text >> name >> value) {
            figures[name] = value;
        }
        EXPECT_EQ(figures["count"], "1000") << generator;
        // With 1000 totals the median is the mean of the 500th and the 501st, at the indices 499
        // and 500.
        EXPECT_EQ(std::stod(figures["median"]), double(totals[499] + totals[500]) / 2.0)
            << generator;
        EXPECT_EQ(std::stoll(figures["lowest"]), totals.front()) << generator;
        EXPECT_EQ(std::stoll(figures["highest"]), totals.back()) << generator;
        // The start value sets the type of the sum. A thousand totals of up to 50000000 can reach
        // 50000000000, too much for an int.
        EXPECT_EQ(std::stoll(figures["sum"]),
                  std::accumulate(totals.begin(), totals.end(), int64_t(0)))
            << generator;
    }
}

TEST(RollCommandTest, AClosedPipeEndsTheRollQuietly)
{
    // head closes the pipe after one line, long before a hundred million totals are written. A
    // pipeline reports the code of its last command, here head's, so the program's own is saved in
    // a file and printed after the first total.
    const Finished run =
        shell("{ \"$ROLL\" -n 100000000 d6; echo $? >status; } | head -1; cat status");
    EXPECT_EQ(run.err, "");
    std::istringstream out(run.out);
    int total = 0;
    int status = 0;
    ASSERT_TRUE(out >> total >> status) << run.out;
    EXPECT_GE(total, 1);
    EXPECT_LE(total, 6);
    // Though nothing is said on standard error, the exit code still tells a script that the output
    // is incomplete.
    EXPECT_EQ(status, 1);
}

TEST(RollCommandTest, AFullDiskIsAnError)
{
    // The redirection inside the command wins over the one shell() puts around it. Writes to
    // /dev/full fail for want of space. Ten totals make twenty bytes, so a program that buffers
    // its output meets the failure at its last flush.
    const Finished run = roll("-n 10 d6 >/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "torvane-roll: cannot write the output: No space left on device\n");
}

TEST(RollCommandTest, HelpGoesToStandardOutput)
{
    // Help that was asked for is a success: it leaves standard error empty, unlike the messages
    // for bad input.
    const Finished run = roll("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Usage: torvane-roll"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

} // namespace
