// SPDX-License-Identifier: MIT

#include "OutputStream.h"
#include "RowName.h"
#include "TotalWriter.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What a writer puts in a file, read back.
class Captured
{
public:
    Captured()
        : m_file(std::tmpfile())
    {}
    ~Captured() { std::fclose(m_file); }
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;

    std::FILE* file() const { return m_file; }
    std::string text() const
    {
        std::fflush(m_file);
        std::rewind(m_file);
        std::string text;
        for (int c = std::fgetc(m_file); c != EOF; c = std::fgetc(m_file)) {
            text += char(c);
        }
        return text;
    }

private:
    std::FILE* m_file;
};

RunningStatistics::Figures figuresOf(const std::vector<int32_t>& totals)
{
    RunningStatistics statistics(-100, 100);
    statistics.add(totals);
    return statistics.figures();
}

struct FormatRow
{
    const char* name;
    OutputFormat format;
    bool statistics;
    std::string expected;
};

class TotalWriterTest : public testing::TestWithParam<FormatRow>
{};

TEST_P(TotalWriterTest, WritesTotalsInPiecesAndTheirFigures)
{
    const FormatRow& row = GetParam();
    Captured captured;
    OutputStream out(captured.file());
    TotalWriter writer(out, row.format);
    writer.beginTotals({"3d6-4", "classic", "seed", 4294967296});
    writer.totals({12, -1});
    writer.totals({});
    writer.totals({7});
    writer.endTotals();
    if (row.statistics) {
        writer.statistics(figuresOf({12, -1, 7}));
    }
    writer.finish();
    ASSERT_TRUE(out.flush());
    EXPECT_EQ(captured.text(), row.expected);
}

const std::string TextFigures = "\ncount 3\nsum 18\nmean 6\nmedian 7\n"
                                "standard_deviation 5.354126134736337\nlowest -1\nhighest 12\n";

INSTANTIATE_TEST_SUITE_P(
    Formats, TotalWriterTest,
    testing::Values(
        FormatRow{"Text", OutputFormat::Text, false, "12\n-1\n7\n"},
        FormatRow{"TextWithFigures", OutputFormat::Text, true, "12\n-1\n7\n" + TextFigures},
        FormatRow{"Csv", OutputFormat::Csv, false, "roll,total\n1,12\n2,-1\n3,7\n"},
        FormatRow{"CsvWithFigures", OutputFormat::Csv, true,
                  "roll,total\n1,12\n2,-1\n3,7\n\nstatistic,value\ncount,3\nsum,18\nmean,6\n"
                  "median,7\nstandard_deviation,5.354126134736337\nlowest,-1\nhighest,12\n"},
        FormatRow{"Json", OutputFormat::Json, false,
                  "{\"expression\":\"3d6-4\",\"generator\":\"classic\",\"seed\":4294967296,"
                  "\"totals\":[12,-1,7]}\n"},
        FormatRow{"JsonWithFigures", OutputFormat::Json, true,
                  "{\"expression\":\"3d6-4\",\"generator\":\"classic\",\"seed\":4294967296,"
                  "\"totals\":[12,-1,7],\"statistics\":{\"count\":3,\"sum\":18,\"mean\":6,"
                  "\"median\":7,\"standard_deviation\":5.354126134736337,\"lowest\":-1,"
                  "\"highest\":12}}\n"}),
    RowName<FormatRow>());

TEST(TotalWriterDistributionTest, WritesEveryTotalWithItsProbability)
{
    const std::vector<double> probabilities = {0.25, 0.5, 0.25};
    const std::pair<OutputFormat, std::string> rows[] = {
        {OutputFormat::Text, "-1 0.25\n0 0.5\n1 0.25\n"},
        {OutputFormat::Csv, "total,probability\n-1,0.25\n0,0.5\n1,0.25\n"},
        {OutputFormat::Json, "{\"expression\":\"2d2-3\",\"distribution\":[{\"total\":-1,"
                             "\"probability\":0.25},{\"total\":0,\"probability\":0.5},"
                             "{\"total\":1,\"probability\":0.25}]}\n"},
    };
    for (const auto& [format, expected] : rows) {
        Captured captured;
        OutputStream out(captured.file());
        TotalWriter writer(out, format);
        writer.distribution("2d2-3", -1, probabilities);
        writer.finish();
        ASSERT_TRUE(out.flush());
        EXPECT_EQ(captured.text(), expected);
    }
}

// More totals than the buffer holds go out whole and in order.
TEST(TotalWriterTest, TotalsBeyondOneBufferArriveWhole)
{
    Captured captured;
    OutputStream out(captured.file());
    TotalWriter writer(out, OutputFormat::Text);
    std::vector<int32_t> totals;
    std::string expected;
    for (int32_t total = -150000; total < 150000; ++total) {
        totals.push_back(total * 7000);
        expected += std::to_string(total * 7000) + '\n';
    }
    ASSERT_GT(expected.size(), OutputStream::Capacity);
    writer.totals(totals);
    ASSERT_TRUE(out.flush());
    EXPECT_EQ(captured.text(), expected);
}

TEST(OutputStreamTest, AFullDiskIsReportedAndLaterWritesAreDropped)
{
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    OutputStream out(full);
    out.put(std::string(OutputStream::Capacity + 10, 'x'));
    out.put(int64_t(5));
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(out.error(), ENOSPC);
    std::fclose(full);
}

TEST(OutputStreamTest, AClosedPipeIsReportedAsSuch)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    std::FILE* writing = fdopen(ends[1], "w");
    ASSERT_NE(writing, nullptr);
    // Without the program's own handling, the signal would end the test.
    std::signal(SIGPIPE, SIG_IGN);
    OutputStream out(writing);
    out.put("a total\n");
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(out.error(), EPIPE);
    std::fclose(writing);
}

} // namespace
