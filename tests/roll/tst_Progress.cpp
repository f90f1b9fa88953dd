// SPDX-License-Identifier: MIT

#include "Progress.h"
#include "RowName.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the progress wrote, read back from a file in place of the terminal.
std::string written(std::FILE* file)
{
    // A stream open for both writing and reading needs a flush or a repositioning between the two.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    // An int, so that EOF stays distinct from a byte of value 255.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += char(c);
    }
    return text;
}

// Lines shown: each begins with a carriage return and ends by clearing the rest of the line.
std::vector<std::string> shownLines(const std::string& text)
{
    std::vector<std::string> lines;
    const std::string clear = "\033[K";
    std::size_t at = 0;
    // Takes the text between a carriage return and the next clearing sequence: "\rabc\033[K" gives
    // "abc", and "\r\033[K" gives an empty line.
    while ((at = text.find('\r', at)) != std::string::npos) {
        const std::size_t end = text.find(clear, at);
        if (end == std::string::npos) {
            // The mark makes a line without its clearing sequence differ from whatever a test
            // expects. Nothing after it can be split, so the search ends.
            lines.push_back(text.substr(at + 1) + " (not cleared)");
            break;
        }
        lines.push_back(text.substr(at + 1, end - at - 1));
        at = end;
    }
    return lines;
}

// One simulated run; its length in seconds is total times secondsPerUnit.
struct RunRow
{
    const char* name;
    uint64_t total;
    // Seconds per unit of work; the run is updated after every unit of this many.
    double secondsPerUnit;
    uint64_t unitsPerUpdate;
    bool shown;
};

class ProgressRunTest : public testing::TestWithParam<RunRow>
{};

TEST_P(ProgressRunTest, ShowsOnlyLongRunsAtMostTenTimesASecondAndClearsThem)
{
    const RunRow& row = GetParam();
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    // A clock moved by hand and captured by reference, so that runs of several seconds take no
    // real time and give the same lines on each machine.
    double now = 1000.0;
    {
        // The inner block ends the object's life before the file is read: its destructor writes
        // the closing line that the checks below expect last.
        Progress progress(terminal, "rolled", row.total, [&now] { return now; });
        // The totals in the table are multiples of unitsPerUpdate, so the last update reports the
        // whole run as done.
        for (uint64_t done = row.unitsPerUpdate; done <= row.total; done += row.unitsPerUpdate) {
            now += row.secondsPerUnit * double(row.unitsPerUpdate);
            progress.update(done);
        }
    }
    const std::string text = written(terminal);
    std::fclose(terminal);
    const std::vector<std::string> lines = shownLines(text);
    const double seconds = row.secondsPerUnit * double(row.total);
    if (!row.shown) {
        // A short run leaves no trace at all, not even a clearing sequence.
        EXPECT_EQ(text, "");
        return;
    }
    ASSERT_GE(lines.size(), 2u) << text;
    // The closing line is left out of the count, and one line is allowed beyond the number of
    // whole intervals in the run.
    EXPECT_LE(double(lines.size() - 1), seconds / Progress::Interval + 1.0) << text;
    // The last one only clears the line, so that what comes next starts on a clean line.
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lines[0].rfind("rolled ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" of " + std::to_string(row.total) + " ("), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(" left"), std::string::npos) << lines[0];
}

// The lengths are 1 s and 1.9 s for the hidden runs, 5 s and 7 s for the shown ones. The last has
// steps of 0.7 s, the one before it steps of a millisecond that must be thinned out.
INSTANTIATE_TEST_SUITE_P(Runs, ProgressRunTest,
                         testing::Values(RunRow{"QuickRun", 1000000, 1e-6, 1000, false},
                                         RunRow{"JustUnderTwoSeconds", 1900, 1e-3, 10, false},
                                         RunRow{"LongRunOfManySmallSteps", 5000000, 1e-6, 1000,
                                                true},
                                         RunRow{"LongRunOfFewLongSteps", 10, 0.7, 1, true}),
                         RowName<RunRow>());

TEST(ProgressTest, TellsTheRateAndTheTimeLeft)
{
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    double now = 0.0;
    Progress progress(terminal, "rolled", 10000000, [&now] { return now; });
    now = 1.0;
    progress.update(2000000); // 2 M/s: 4 s to go
    // Read before clear(), which would add a second line. 2000000 of 10000000 is the 20 % expected
    // below.
    const std::vector<std::string> lines = shownLines(written(terminal));
    progress.clear(); // before the file goes, so that the destructor has nothing to clear
    std::fclose(terminal);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "rolled 2000000 of 10000000 (20 %), 2.0 M/s, 0:00:04 left");
}

TEST(ProgressTest, WithoutATerminalItNeverAsksTheClock)
{
    // A null terminal turns the display off; this clock fails the test if the constructor,
    // update() or the destructor reads it.
    Progress progress(nullptr, "rolled", 10, [] {
        ADD_FAILURE() << "the clock was read";
        return 0.0;
    });
    progress.update(5);
}

struct DurationRow
{
    const char* name;
    double seconds;
    const char* text;
};

class ProgressDurationTest : public testing::TestWithParam<DurationRow>
{};

TEST_P(ProgressDurationTest, ReadsAsHoursMinutesSeconds)
{
    EXPECT_EQ(Progress::duration(GetParam().seconds), GetParam().text);
}

// 59.6 s rounds to 60 and must carry into the minutes, not read 0:00:60. Hours go on past 24
// without turning into days.
INSTANTIATE_TEST_SUITE_P(Durations, ProgressDurationTest,
                         testing::Values(DurationRow{"Nothing", 0.0, "0:00:00"},
                                         DurationRow{"RoundedToTheSecond", 59.6, "0:01:00"},
                                         DurationRow{"Hours", 3 * 3600 + 7 * 60 + 5, "3:07:05"},
                                         DurationRow{"ManyHours", 250 * 3600.0, "250:00:00"}),
                         RowName<DurationRow>());

} // namespace
