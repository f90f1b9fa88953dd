// SPDX-License-Identifier: MIT

#include "OutputStream.h"
#include "RollNumbers.h"
#include "RollRecord.h"
#include "RowName.h"
#include "TotalWriter.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <variant>
#include <vector>

namespace {

// What a writer puts in a file, read back.
class Captured
{
public:
    // tmpfile opens a nameless file for both writing and reading, which the system removes when it
    // is closed, so the tests leave nothing on disk.
    Captured()
        : m_file(std::tmpfile())
    {}
    ~Captured() { std::fclose(m_file); }
    // The destructor closes the file, so a copy would close the same one twice.
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;

    std::FILE* file() const { return m_file; }
    // Reads from the start of the file to its end. An OutputStream writing here must be flushed
    // first, as bytes still in its own buffer are not in the file yet.
    std::string text() const
    {
        // C requires a flush or a repositioning between writing to a stream and reading from it.
        std::fflush(m_file);
        std::rewind(m_file);
        std::string text;
        // The character stays an int until it is known not to be EOF; as a char, a 0xff byte could
        // look like the end of the file.
        for (int c = std::fgetc(m_file); c != EOF; c = std::fgetc(m_file)) {
            text += char(c);
        }
        return text;
    }

private:
    std::FILE* m_file;
};

// Gives the figures that the expected texts spell out. For 12, -1 and 7 the sum is 18 and the mean
// 6; the squared distances 36, 49 and 1 add up to 86, and the root of 86/3 is 5.354126134736337,
// so the deviation divides by the count, not by one less.
RunningStatistics::Figures figuresOf(const std::vector<int32_t>& totals)
{
    // The totals passed in by these tests lie well within these bounds.
    RunningStatistics statistics(-100, 100);
    statistics.add(totals);
    return statistics.figures();
}

struct FormatRow
{
    const char* name;
    OutputFormat format;
    // Whether the test also writes the figures after the totals, in the same output.
    bool statistics;
    std::string expected;
};

class TotalWriterTest : public testing::TestWithParam<FormatRow>
{};

TEST_P(TotalWriterTest, WritesTotalsInPiecesAndTheirFigures)
{
    const FormatRow& row = GetParam();
    // Declared before the stream and the writer, so it is destroyed after them and the file stays
    // open for as long as they exist.
    Captured captured;
    OutputStream out(captured.file());
    TotalWriter writer(out, row.format);
    // The third string becomes the JSON key of the number after it. 4294967296 is 2^32, so a seed
    // cut to 32 bits would come out as 0.
    writer.beginTotals({"3d6-4", "classic", "seed", 4294967296});
    writer.totals({12, -1});
    // An empty piece must leave no trace: no blank line, no doubled comma in JSON, no used-up roll
    // number. In CSV the 7 that follows is still roll 3.
    writer.totals({});
    writer.totals({7});
    writer.endTotals();
    // The figures come after endTotals but belong to the same JSON object, so its closing brace
    // cannot be written before this point.
    if (row.statistics) {
        writer.statistics(figuresOf({12, -1, 7}));
    }
    writer.finish();
    // Moves what the stream still holds into the file and tells whether the writes worked. On
    // failure the test stops here instead of comparing a partial text.
    ASSERT_TRUE(out.flush());
    EXPECT_EQ(captured.text(), row.expected);
}

// The leading newline is the blank line between totals and figures; the test of figures on their
// own cuts it off.
const std::string TextFigures = "\ncount 3\nsum 18\nmean 6\nmedian 7\n"
                                "standard_deviation 5.354126134736337\nlowest -1\nhighest 12\n";

// The text and CSV rows show that expression, generator and seed appear in JSON alone. The last
// argument names each row's test, and gtest needs those names to differ.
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
    // The outcomes are set by hand, with a fraction among them, as the writer gets the expression
    // as mere text. Quarters and halves are exact in binary, so their decimal text is short and
    // certain.
    const std::vector<ExactDistribution::Outcome> chances = {
        {Value::integer(-1), 0.25}, {Value::fraction(1, 2), 0.5}, {Value::integer(1), 0.25}};
    const std::pair<OutputFormat, std::string> rows[] = {
        {OutputFormat::Text, "-1 0.25\n0.5 0.5\n1 0.25\n"},
        {OutputFormat::Csv, "total,probability\n-1,0.25\n0.5,0.5\n1,0.25\n"},
        {OutputFormat::Json, "{\"expression\":\"2d2-3\",\"distribution\":[{\"total\":-1,"
                             "\"probability\":0.25},{\"total\":0.5,\"probability\":0.5},"
                             "{\"total\":1,\"probability\":0.25}]}\n"},
    };
    for (const auto& [format, expected] : rows) {
        Captured captured;
        OutputStream out(captured.file());
        TotalWriter writer(out, format);
        writer.distribution("2d2-3", chances);
        writer.finish();
        ASSERT_TRUE(out.flush());
        EXPECT_EQ(captured.text(), expected);
    }
}

TEST(TotalWriterDistributionTest, OddsAreNamedAndOneChanceStandsAlone)
{
    // The odds name and the expression show in JSON alone. For the single chance, text gives just
    // the probability, while CSV starts a second table with its own heading. The target is passed
    // as a string but stands in JSON as a bare number.
    const std::pair<OutputFormat, std::string> rows[] = {
        {OutputFormat::Text, "1 0.75\n2 0.25\n0.75\n"},
        {OutputFormat::Csv, "total,probability\n1,0.75\n2,0.25\ntarget,probability\n1.5,0.75\n"},
        {OutputFormat::Json,
         "{\"expression\":\"1d2\",\"odds\":\"at-most\",\"distribution\":[{\"total\":1,"
         "\"probability\":0.75},{\"total\":2,\"probability\":0.25}]}\n"
         "{\"expression\":\"1d2\",\"odds\":\"at-most\",\"target\":1.5,\"probability\":0.75}\n"},
    };
    for (const auto& [format, expected] : rows) {
        Captured captured;
        // Both writers share this stream, so the expected text is their two outputs joined in
        // order.
        OutputStream out(captured.file());
        {
            TotalWriter writer(out, format);
            writer.distribution("1d2", {{Value::integer(1), 0.75}, {Value::integer(2), 0.25}},
                                "at-most");
            writer.finish();
        }
        // A second writer starts a new document: in JSON, finish has ended the first object with
        // its newline, and this one opens another on the next line.
        TotalWriter writer(out, format);
        writer.chance("1d2", "at-most", "1.5", 0.75);
        writer.finish();
        ASSERT_TRUE(out.flush());
        EXPECT_EQ(captured.text(), expected);
    }
}

struct ManyRow
{
    const char* name;
    OutputFormat format;
    // A plain function pointer, which is enough because the lambdas in the rows capture nothing.
    TotalWriter::Layout layout;
    // The text of the roll numbered `roll` (from 1) with that total.
    std::string (*line)(uint64_t roll, int32_t total);
    // Fixed text around the totals, such as a CSV heading, or the opening and closing of the JSON
    // object.
    std::string before;
    std::string after;
};

class TotalWriterManyTest : public testing::TestWithParam<ManyRow>
{};

// More totals than the buffer holds, handed over in pieces of uneven size, go out whole and in
// order: small ones from the written pieces, others digit by digit, roll numbers past every
// power of ten up to 10^5.
TEST_P(TotalWriterManyTest, TotalsBeyondOneBufferArriveWhole)
{
    const ManyRow& row = GetParam();
    Captured captured;
    OutputStream out(captured.file());
    TotalWriter writer(out, row.format, row.layout);
    writer.beginTotals({"3d6", "modern", "seed", 1});
    std::string expected = row.before;
    std::vector<int32_t> piece;
    // Counts the totals made so far. Each value is worked out from the count before it is raised,
    // and the line gets the raised one, so the first total comes from 0 and is roll 1.
    uint64_t roll = 0;
    // Piece sizes run 1, 3001, 6001 up to 18001 and then start over, 63007 totals a cycle. The
    // limit is tested between pieces only, so the loop ends after five full cycles with 315035
    // totals.
    for (int64_t step = 0; roll < 300000; ++step) {
        piece.clear();
        for (int64_t count = 0; count < step % 7 * 3000 + 1; ++count) {
            const auto value = int32_t(roll);
            // Takes turns between small totals (0 to 99), negative ones and large ones: 3 gives 3,
            // 4 gives -4, 5 gives 35000. The product needs 64 bits, since 315032 * 7000 is beyond
            // int32_t, and the remainder brings it back into range: 285716 gives 12000.
            const int32_t total = roll % 3 == 0   ? value % 100
                                  : roll % 3 == 1 ? -value
                                                  : int32_t(int64_t(value) * 7000 % 2000000000);
            piece.push_back(total);
            expected += row.line(++roll, total);
        }
        writer.totals(piece);
    }
    writer.endTotals();
    writer.finish();
    expected += row.after;
    // Guards the test itself: if the buffer grew past this text, the test would pass without ever
    // crossing a buffer's end.
    ASSERT_GT(expected.size(), OutputStream::Capacity);
    ASSERT_TRUE(out.flush());
    EXPECT_EQ(captured.text(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TotalWriterManyTest,
    testing::Values(
        ManyRow{"Text", OutputFormat::Text, TotalWriter::Layout::Lines,
                [](uint64_t, int32_t total) { return std::to_string(total) + '\n'; }, "", ""},
        ManyRow{"TextOnOneLine", OutputFormat::Text, TotalWriter::Layout::OneLine,
                [](uint64_t roll, int32_t total) {
                    return (roll > 1 ? " " : "") + std::to_string(total);
                },
                "", "\n"},
        ManyRow{"Csv", OutputFormat::Csv, TotalWriter::Layout::Lines,
                [](uint64_t roll, int32_t total) {
                    return std::to_string(roll) + ',' + std::to_string(total) + '\n';
                },
                "roll,total\n", ""},
        ManyRow{"Json", OutputFormat::Json, TotalWriter::Layout::Lines,
                [](uint64_t roll, int32_t total) {
                    return (roll > 1 ? "," : "") + std::to_string(total);
                },
                "{\"expression\":\"3d6\",\"generator\":\"modern\",\"seed\":1,\"totals\":[",
                "]}\n"}),
    RowName<ManyRow>());

struct RollNumbersRow
{
    const char* name;
    // The number before the first one to be written; 0 starts the count at 1.
    uint64_t last;
};

class RollNumbersTest : public testing::TestWithParam<RollNumbersRow>
{};

// The digits are counted up, not divided out: every carry, a new digit and the digits before
// the last eight must come out as the number's decimal text.
TEST_P(RollNumbersTest, CountsOnInDecimal)
{
    const uint64_t last = GetParam().last;
    RollNumbers numbers(last);
    // A uint64_t has at most 20 digits, so there is ample room.
    char text[64] = {};
    // 25 numbers in a row take the last digit through at least two carries, besides the longer
    // carry that a row may aim at.
    for (uint64_t number = last + 1; number <= last + 25; ++number) {
        char* const end = numbers.putNext(text);
        // Each number is written over the one before, so the returned end alone marks where its
        // text stops.
        ASSERT_EQ(std::string(text, end), std::to_string(number));
    }
}

// Each start sits just before the step it is named for: 99999990 reaches 100000000 on the tenth
// number, and 199999990 carries out of the last eight digits into the 1 before them. After
// 100000000 the last eight must keep their leading zeros, as in 100000001.
INSTANTIATE_TEST_SUITE_P(Starts, RollNumbersTest,
                         testing::Values(RollNumbersRow{"FromTheFirst", 0},
                                         RollNumbersRow{"ToTwoDigits", 5},
                                         RollNumbersRow{"ToThreeDigits", 95},
                                         RollNumbersRow{"ToEightDigits", 9999990},
                                         RollNumbersRow{"PastEightDigits", 99999990},
                                         RollNumbersRow{"ZerosAfterTheHighDigits", 100000000},
                                         RollNumbersRow{"CarryBelowTheHighDigits", 199999990},
                                         RollNumbersRow{"ToTenDigits", 999999990},
                                         RollNumbersRow{"Far", 123456789012345678u}),
                         RowName<RollNumbersRow>());

struct AnswerRow
{
    const char* name;
    OutputFormat format;
    std::string expected;
};

class TotalWriterAnswerTest : public testing::TestWithParam<AnswerRow>
{};

// A line of input that is no expression is answered on its line; its bytes, whatever they are,
// make valid JSON.
TEST_P(TotalWriterAnswerTest, ABadLineIsAnsweredWithItsError)
{
    const AnswerRow& row = GetParam();
    Captured captured;
    OutputStream out(captured.file());
    TotalWriter writer(out, row.format, TotalWriter::Layout::OneLine);
    writer.error(3, "3d6\"\\\x01\xff\xc3\xa9\xed\xa0\x80", "expression, column 4: unexpected '\"'");
    writer.finish();
    ASSERT_TRUE(out.flush());
    EXPECT_EQ(captured.text(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TotalWriterAnswerTest,
    testing::Values(AnswerRow{"Text", OutputFormat::Text,
                              "error: expression, column 4: unexpected '\"'\n"},
                    AnswerRow{"JsonLines", OutputFormat::JsonLines,
                              "{\"line\":3,\"input\":\"3d6\\\"\\\\\\u0001\\ufffd\xc3\xa9"
                              "\\ufffd\\ufffd\\ufffd\",\"error\":\"expression, column 4: "
                              "unexpected '\\\"'\"}\n"}),
    RowName<AnswerRow>());

struct RecordRow
{
    const char* name;
    OutputFormat format;
    TotalWriter::Layout layout;
    std::string expected;
};

class TotalWriterRecordTest : public testing::TestWithParam<RecordRow>
{};

TEST_P(TotalWriterRecordTest, WritesEachRollWithItsDice)
{
    const RecordRow& row = GetParam();
    const auto parsed = Expression::parse("2d6kh1+1");
    ASSERT_TRUE(std::holds_alternative<Expression>(parsed));
    const Expression& expression = std::get<Expression>(parsed);
    RollRecord first;
    // The records are built by hand, so the marks need not be ones this expression could produce.
    // A dropped die counts for nothing: 6 and a dropped 1 give the term 6, and the +1 from the
    // expression makes the total 7.
    first.terms.push_back(
        {{{Value::integer(6), DieMark::Exploded}, {Value::integer(1), DieMark::Dropped}},
         false,
         Value::integer(6)});
    first.total = Value::integer(7);
    RollRecord second;
    second.terms.push_back({{{Value::integer(2), DieMark::Dropped}, {Value::integer(4), 0}},
                            false,
                            Value::integer(4)});
    second.total = Value::integer(5);

    Captured captured;
    OutputStream out(captured.file());
    TotalWriter writer(out, row.format, row.layout);
    // With the last field true, JSON opens a "rolls" list in place of "totals", and CSV gains a
    // dice column.
    writer.beginTotals({expression.text(), "classic", "state", 7, true});
    writer.rolls(expression, {first});
    // A second call shows that the separator and the roll number carry over from one call to the
    // next.
    writer.rolls(expression, {second});
    writer.endTotals();
    writer.finish();
    ASSERT_TRUE(out.flush());
    EXPECT_EQ(captured.text(), row.expected);
}

// The CSV dice stand in quotes because their text contains commas.
INSTANTIATE_TEST_SUITE_P(
    Formats, TotalWriterRecordTest,
    testing::Values(
        RecordRow{"Text", OutputFormat::Text, TotalWriter::Layout::Lines,
                  "2d6kh1+1: [6!, 1d]+1 = 7\n2d6kh1+1: [2d, 4]+1 = 5\n"},
        RecordRow{"TextOnOneLine", OutputFormat::Text, TotalWriter::Layout::OneLine,
                  "2d6kh1+1: [6!, 1d]+1 = 7; 2d6kh1+1: [2d, 4]+1 = 5\n"},
        RecordRow{"Csv", OutputFormat::Csv, TotalWriter::Layout::Lines,
                  "roll,total,dice\n1,7,\"[6!, 1d]+1\"\n2,5,\"[2d, 4]+1\"\n"},
        RecordRow{"Json", OutputFormat::Json, TotalWriter::Layout::Lines,
                  "{\"expression\":\"2d6kh1+1\",\"generator\":\"classic\",\"state\":7,\"rolls\":["
                  "{\"total\":7,\"dice\":[{\"value\":6,\"kept\":true,\"marks\":\"!\"},"
                  "{\"value\":1,\"kept\":false,\"marks\":\"d\"}]},"
                  "{\"total\":5,\"dice\":[{\"value\":2,\"kept\":false,\"marks\":\"d\"},"
                  "{\"value\":4,\"kept\":true,\"marks\":\"\"}]}]}\n"}),
    RowName<RecordRow>());

TEST(TotalWriterValuesTest, FractionsAreWrittenAsTheRollShowsThem)
{
    // 15/2 is written exactly as 7.5, 5/3 is rounded to 1.67, and the whole number gets no decimal
    // point.
    const std::vector<Value> totals = {Value::fraction(15, 2), Value::fraction(5, 3),
                                       Value::integer(-4)};
    const std::pair<OutputFormat, std::string> rows[] = {
        {OutputFormat::Text, "7.5\n1.67\n-4\n"},
        {OutputFormat::Csv, "roll,total\n1,7.5\n2,1.67\n3,-4\n"},
        {OutputFormat::Json, "{\"expression\":\"(2d6+3)/2\",\"generator\":\"modern\",\"seed\":2,"
                             "\"totals\":[7.5,1.67,-4]}\n"},
    };
    for (const auto& [format, expected] : rows) {
        Captured captured;
        OutputStream out(captured.file());
        TotalWriter writer(out, format);
        writer.beginTotals({"(2d6+3)/2", "modern", "seed", 2});
        writer.values(totals);
        writer.endTotals();
        writer.finish();
        ASSERT_TRUE(out.flush());
        EXPECT_EQ(captured.text(), expected);
    }
}

// The figures on their own, as --stats-file and CSV's standard error take them.
TEST(TotalWriterFiguresTest, FiguresAloneAreATableOfTheirOwn)
{
    const std::pair<OutputFormat, std::string> rows[] = {
        {OutputFormat::Text, TextFigures.substr(1)},
        {OutputFormat::Csv, "statistic,value\ncount,3\nsum,18\nmean,6\nmedian,7\n"
                            "standard_deviation,5.354126134736337\nlowest,-1\nhighest,12\n"},
        {OutputFormat::Json, "{\"statistics\":{\"count\":3,\"sum\":18,\"mean\":6,\"median\":7,"
                             "\"standard_deviation\":5.354126134736337,\"lowest\":-1,"
                             "\"highest\":12}}\n"},
    };
    for (const auto& [format, expected] : rows) {
        Captured captured;
        OutputStream out(captured.file());
        TotalWriter writer(out, format);
        // No beginTotals comes first, so in JSON the figures open an object of their own.
        writer.statistics(figuresOf({12, -1, 7}));
        writer.finish();
        ASSERT_TRUE(out.flush());
        EXPECT_EQ(captured.text(), expected);
    }
}

TEST(OutputStreamTest, AFullDiskIsReportedAndLaterWritesAreDropped)
{
    // This Linux device opens normally but fails each write with ENOSPC, like a disk with no space
    // left.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    OutputStream out(full);
    // Ten bytes more than the buffer holds, so the failure does not depend on a small text waiting
    // for flush.
    out.put(std::string(OutputStream::Capacity + 10, 'x'));
    // A write after the failure must not clear the error that is checked below.
    out.put(int64_t(5));
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(out.error(), ENOSPC);
    std::fclose(full);
}

TEST(OutputStreamTest, AClosedPipeIsReportedAsSuch)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // With the only reading end closed, a write to the pipe raises SIGPIPE or, if that is ignored,
    // fails with EPIPE.
    close(ends[0]);
    // The FILE takes over the descriptor, so the fclose at the end closes both.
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
