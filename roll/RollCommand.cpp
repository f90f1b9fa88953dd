// SPDX-License-Identifier: MIT

#include "RollCommand.h"

#include "ExactDistribution.h"
#include "ExpressionRoller.h"
#include "FreshSeed.h"
#include "Odds.h"
#include "OutputStream.h"
#include "Progress.h"
#include "RollOptions.h"
#include "RunningStatistics.h"
#include "TotalWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int WriteFailed = 1;
constexpr int BadInput = 2;

// Totals rolled and written per step: at most 4 MiB of them, and few enough dice that a
// progress line and a closed pipe are noticed within milliseconds.
constexpr uint32_t MostTotalsPerStep = uint32_t(1) << 20;
constexpr uint64_t DicePerStep = uint64_t(1) << 22;
// Rolls whose dice are recorded, per step: their records take far more room than totals.
constexpr uint32_t MostRecordedPerStep = 4096;

// A line of standard input longer than this is answered with an error, not kept in memory.
constexpr std::size_t LongestLine = 65536;

struct Streams
{
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
    // Where progress lines go; null when standard error is no terminal, or when standard output
    // is one and the output itself shows how far the run has come.
    std::FILE* progress;
};

void report(std::FILE* err, const std::string& message)
{
    // One line, whatever bytes the input that caused it held.
    std::string line = message;
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c >= 0 && c < 0x20; }, ' ');
    std::fprintf(err, "torvane-roll: %s\n", line.c_str());
}

// `what` names the text, for the message.
int finish(OutputStream& out, std::FILE* err, const std::string& what)
{
    if (out.flush()) {
        return 0;
    }
    if (out.error() != EPIPE) {
        report(err, "cannot write " + what + ": " + std::strerror(out.error()));
    }
    return WriteFailed;
}

// What the totals start from: the seed or state given, else a fresh seed.
struct Start
{
    GeneratorKind generator;
    std::optional<uint32_t> state;
    uint64_t seed;
};

Start startOf(const RollOptions& options)
{
    if (options.state) {
        return {options.generator, options.state, 0};
    }
    if (options.seed) {
        return {options.generator, std::nullopt, *options.seed};
    }
    return {options.generator, std::nullopt,
            options.generator == GeneratorKind::Modern ? FreshSeed::modern()
                                                       : FreshSeed::classic()};
}

ExpressionRoller rollerFor(const Expression& expression, const Start& start)
{
    if (start.generator == GeneratorKind::Modern) {
        return ExpressionRoller::modern(expression, start.seed);
    }
    // As the window seeds from its clock: the seconds cut to 32 bits.
    return ExpressionRoller::classic(expression, start.state ? *start.state : uint32_t(start.seed));
}

// The dice one roll takes before any explodes or is rolled again.
uint64_t diceIn(const Node& node)
{
    if (node.kind == NodeKind::Dice) {
        return node.dice.die == DieKind::Range ? 1 : node.dice.count;
    }
    uint64_t dice = 0;
    for (const NodePointer& child : node.children) {
        dice += diceIn(*child);
    }
    return dice;
}

uint32_t rollsPerStep(const Expression& expression, bool recorded)
{
    const uint64_t dice = std::max<uint64_t>(diceIn(expression.root()), 1);
    return uint32_t(std::clamp<uint64_t>(DicePerStep / dice, 1,
                                         recorded ? MostRecordedPerStep : MostTotalsPerStep));
}

std::string shellQuoted(const std::string& word)
{
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
               std::strchr("%+,-./:=@_", c) != nullptr;
    });
    if (plain) {
        return word;
    }
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

const char* formatName(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Text:
        return "text";
    case OutputFormat::Csv:
        return "csv";
    case OutputFormat::Json:
        return "json";
    case OutputFormat::JsonLines:
        return "jsonl";
    }
    return "";
}

// The command line that rolls the same dice again, and writes them the same way.
std::string repeatCommand(const RollOptions& options, const Expression& expression,
                          const Start& start)
{
    std::string command = "torvane-roll --generator ";
    command += generatorName(start.generator);
    if (start.state) {
        char state[16];
        std::snprintf(state, sizeof state, "0x%08X", *start.state);
        command += std::string(" --state ") + state;
    } else {
        command += " --seed " + std::to_string(start.seed);
    }
    if (options.rolls != 1) {
        command += " -n " + std::to_string(options.rolls);
    }
    if (options.format != OutputFormat::Text) {
        command += std::string(" -f ") + formatName(options.format);
    }
    if (options.dice) {
        command += " --dice";
    }
    if (!options.statisticsFile.empty()) {
        command += " --stats-file " + shellQuoted(options.statisticsFile);
    } else if (options.statistics) {
        command += " --stats";
    }
    const std::string text = expression.text();
    return command + (text[0] == '-' ? " -- " : " ") + shellQuoted(text);
}

// Calls roll(count) for the next count rolls, a step at a time, while keepGoing() holds.
template <typename Roll, typename KeepGoing>
void rollAll(uint32_t rolls, uint32_t step, Progress& progress, Roll&& roll, KeepGoing&& keepGoing)
{
    for (uint32_t rolled = 0; rolled < rolls && keepGoing();) {
        const uint32_t count = std::min(step, rolls - rolled);
        roll(count);
        rolled += count;
        progress.update(rolled);
    }
}

// Where the figures go: after the totals, or to a table or file of their own.
class FiguresOutput
{
public:
    FiguresOutput(const RollOptions& options, TotalWriter& totals, std::FILE* err)
        : m_totals(totals)
        , m_err(err)
    {
        if (!options.statisticsFile.empty()) {
            m_name = options.statisticsFile;
            m_file = std::fopen(m_name.c_str(), "w");
            m_openError = m_file == nullptr ? errno : 0;
        } else if (options.format == OutputFormat::Csv) {
            m_name = "standard error";
        }
        std::FILE* target = m_file != nullptr ? m_file : err;
        if (!m_name.empty() && m_openError == 0) {
            m_stream = std::make_unique<OutputStream>(target);
            m_writer = std::make_unique<TotalWriter>(*m_stream, options.format);
        }
    }
    ~FiguresOutput()
    {
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
    }
    FiguresOutput(const FiguresOutput&) = delete;
    FiguresOutput& operator=(const FiguresOutput&) = delete;

    // Whether the file, if one is named, could be opened; a message says why not.
    bool ready()
    {
        if (m_openError != 0) {
            report(m_err, "cannot write " + m_name + ": " + std::strerror(m_openError));
        }
        return m_openError == 0;
    }

    void write(const RunningStatistics::Figures& figures)
    {
        if (!m_writer) {
            m_totals.statistics(figures);
            return;
        }
        m_writer->statistics(figures);
        m_writer->finish();
    }

    int finish()
    {
        if (!m_stream) {
            return 0;
        }
        const int code = ::finish(*m_stream, m_err, m_name);
        if (m_file != nullptr) {
            const bool closed = std::fclose(m_file) == 0;
            m_file = nullptr;
            if (!closed && code == 0) {
                report(m_err, "cannot write " + m_name + ": " + std::strerror(errno));
                return WriteFailed;
            }
        }
        return code;
    }

private:
    TotalWriter& m_totals;
    std::FILE* m_err;
    std::string m_name;
    std::FILE* m_file = nullptr;
    int m_openError = 0;
    std::unique_ptr<OutputStream> m_stream;
    std::unique_ptr<TotalWriter> m_writer;
};

// Six significant digits: 5.02723e-23.
std::string shortNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The distribution's lines, or the odds the options ask for, or why there are none.
std::optional<OddsError> answerDistribution(const RollOptions& options,
                                            const Expression& expression, TotalWriter& writer,
                                            std::FILE* err)
{
    auto exact = ExactDistribution::of(expression);
    if (const auto* refused = std::get_if<OddsError>(&exact)) {
        return OddsError{"--distribution: " + refused->reason};
    }
    const auto& distribution = std::get<ExactDistribution>(exact);
    const std::string text = expression.text();
    if (options.target) {
        writer.chance(text, Odds::name(*options.odds), options.target->text(),
                      Odds::at(*options.odds, distribution, *options.target));
        return std::nullopt;
    }
    const UnshownChances unshown{distribution.atLimit(), distribution.unlisted()};
    writer.distribution(
        text, options.odds ? Odds::table(*options.odds, distribution) : distribution.outcomes(),
        options.odds ? Odds::name(*options.odds) : nullptr, unshown);
    // Text and CSV have no place for them; they are said beside.
    const bool json =
        options.format == OutputFormat::Json || options.format == OutputFormat::JsonLines;
    if (!json && unshown.atLimit != 0.0) {
        report(err, text + ": with chance " + shortNumber(unshown.atLimit) +
                        " a die reaches its limit of extra dice or re-rolls, and its last result "
                        "stands");
    }
    if (!json && unshown.unlisted != 0.0) {
        report(err,
               text + ": totals less likely than " + shortNumber(ExactDistribution::ListedFloor) +
                   " are not listed; together they have chance " + shortNumber(unshown.unlisted));
    }
    return std::nullopt;
}

// Rolls the expression into `writer`, and the figures of its totals where the options send
// them; `stream` is the one under `writer`. Returns the exit code of the writes.
int answerTotals(const RollOptions& options, const Expression& expression, OutputStream& stream,
                 TotalWriter& writer, const Streams& streams, const std::string& verbosePrefix)
{
    const Start start = startOf(options);
    if (options.verbose) {
        report(streams.err,
               verbosePrefix + "repeat with: " + repeatCommand(options, expression, start));
    }
    FiguresOutput figures(options, writer, streams.err);
    if (options.statistics && !figures.ready()) {
        return WriteFailed;
    }
    const bool fromState = start.state.has_value();
    writer.beginTotals({expression.text(), generatorName(start.generator),
                        fromState ? "state" : "seed", fromState ? *start.state : start.seed,
                        options.dice});

    std::unique_ptr<RunningStatistics> statistics;
    if (options.statistics) {
        statistics = std::make_unique<RunningStatistics>(expression.lowestTotal(),
                                                         expression.highestTotal());
    }
    const uint32_t step = rollsPerStep(expression, options.dice);
    const auto writing = [&] { return !stream.failed(); };
    {
        Progress progress(streams.progress, "rolled", options.rolls);
        ExpressionRoller roller = rollerFor(expression, start);
        std::vector<int32_t> totals;
        std::vector<Value> values;
        std::vector<RollRecord> records;
        rollAll(
            options.rolls, step, progress,
            [&](uint32_t count) {
                if (options.dice) {
                    roller.next(count, totals, records);
                    writer.rolls(expression, records);
                } else if (expression.isInteger()) {
                    roller.next(count, totals);
                    writer.totals(totals);
                } else {
                    roller.nextValues(count, values);
                    writer.values(values);
                }
                if (statistics) {
                    statistics->add(totals);
                }
            },
            writing);
    }
    writer.endTotals();

    if (statistics && writing()) {
        if (statistics->needsSecondPass()) {
            Progress progress(streams.progress, "counted for the median", options.rolls);
            ExpressionRoller roller = rollerFor(expression, start);
            std::vector<int32_t> totals;
            rollAll(
                options.rolls, step, progress,
                [&](uint32_t count) {
                    roller.next(count, totals);
                    statistics->addAgain(totals);
                },
                [] { return true; });
        }
        figures.write(statistics->figures());
    }
    return figures.finish();
}

int rollOne(const RollOptions& options, const Streams& streams)
{
    OutputStream stream(streams.out);
    TotalWriter writer(stream, options.format);
    int code = 0;
    if (options.distribution) {
        if (auto why = answerDistribution(options, *options.expression, writer, streams.err)) {
            report(streams.err, why->reason);
            return BadInput;
        }
    } else {
        code = answerTotals(options, *options.expression, stream, writer, streams, "");
    }
    writer.finish();
    const int written = finish(stream, streams.err, "the output");
    return code != 0 ? code : written;
}

// The next line without its line break (nor a carriage return before it); false at the end.
// `tooLong` says that the line went on beyond LongestLine, which is what `line` keeps of it.
bool readLine(std::FILE* in, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    bool any = false;
    for (int c = getc_unlocked(in); c != EOF; c = getc_unlocked(in)) {
        any = true;
        if (c == '\n') {
            break;
        }
        if (line.size() < LongestLine) {
            line += char(c);
        } else {
            tooLong = true;
        }
    }
    if (!line.empty() && line.back() == '\r' && !tooLong) {
        line.pop_back();
    }
    return any;
}

// One answer per line of standard input, each written out before the next line is read.
int rollLines(const RollOptions& options, const Streams& streams)
{
    OutputStream stream(streams.out);
    bool anyBad = false;
    std::string input;
    bool tooLong = false;
    uint64_t line = 0;
    while (!stream.failed() && readLine(streams.in, input, tooLong)) {
        ++line;
        TotalWriter writer(stream, options.format, TotalWriter::Layout::OneLine);
        std::optional<std::string> bad;
        if (tooLong) {
            bad = "the line is longer than " + std::to_string(LongestLine) + " bytes";
        } else {
            auto parsed = Expression::parse(input);
            if (const auto* error = std::get_if<ExpressionError>(&parsed)) {
                bad = "expression, " + error->text();
            } else if (auto refused = RollOptions::refusal(options, std::get<Expression>(parsed))) {
                bad = refused->message;
            } else if (options.distribution) {
                if (auto refused = answerDistribution(options, std::get<Expression>(parsed), writer,
                                                      streams.err)) {
                    bad = refused->reason;
                }
            } else {
                answerTotals(options, std::get<Expression>(parsed), stream, writer, streams,
                             "line " + std::to_string(line) + ": ");
            }
        }
        if (bad) {
            writer.error(line, input, *bad);
            report(streams.err, "line " + std::to_string(line) + ": " + *bad);
            anyBad = true;
        }
        writer.finish();
        stream.flush();
    }
    if (std::ferror(streams.in) != 0) {
        report(streams.err, std::string("cannot read standard input: ") + std::strerror(errno));
        return WriteFailed;
    }
    const int written = finish(stream, streams.err, "the output");
    return written != 0 ? written : anyBad ? BadInput : 0;
}

bool isTerminal(std::FILE* file)
{
    return isatty(fileno(file)) != 0;
}

} // namespace

int RollCommand::run(int argc, const char* const* argv, std::FILE* in, std::FILE* out,
                     std::FILE* err)
{
    auto parsed = RollOptions::parse(
        argc, argv, isTerminal(in) ? StandardInput::Terminal : StandardInput::Other);
    if (const auto* stop = std::get_if<RollOptions::Stop>(&parsed)) {
        if (stop->exitCode == 0) {
            OutputStream stream(out);
            stream.put(stop->message);
            return finish(stream, err, "the text");
        }
        report(err, stop->message);
        return stop->exitCode;
    }
    const auto& options = std::get<RollOptions>(parsed);
    const Streams streams{in, out, err, isTerminal(err) && !isTerminal(out) ? err : nullptr};
    try {
        return options.expression ? rollOne(options, streams) : rollLines(options, streams);
    } catch (const FreshSeed::Failure& failure) {
        report(err, failure.what());
        return WriteFailed;
    }
}
