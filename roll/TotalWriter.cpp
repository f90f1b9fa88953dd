// SPDX-License-Identifier: MIT

#include "TotalWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// The longest a 32-bit total takes in decimal, and a 64-bit roll number.
constexpr std::size_t LongestTotal = 11;
// 18446744073709551615 has these 20 digits; the 11 above fits -2147483648, sign included.
constexpr std::size_t LongestRoll = 20;
// Room past the end of a batch for the fixed-size copies of its last total.
constexpr std::size_t Slack = 32;

// How many bytes a valid UTF-8 sequence at `text` takes, or 0 when it is not one.
std::size_t utf8Length(std::string_view text)
{
    // Reads the first byte unasked, so `text` must not be empty; the loop in putQuoted() sees to
    // that.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char lowestSecond = 0x80;
    unsigned char highestSecond = 0xBF;
    // Bytes 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong
    // forms; with these, as with 0xF5 and above, the length stays 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowestSecond = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        highestSecond = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 a second byte below 0x90 would be an overlong form; after 0xF4 one above 0x8F
        // would pass U+10FFFF, the last code point.
        lowestSecond = lead == 0xF0 ? 0x90 : 0x80;
        highestSecond = lead == 0xF4 ? 0x8F : 0xBF;
    }
    // The length is checked before the loop, so a sequence cut off by the end of the text is
    // refused and not read past.
    if (length == 0 || text.size() < length) {
        return 0;
    }
    for (std::size_t at = 1; at < length; ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        // The lead byte narrows the range of the second byte alone; later ones may be anything
        // from 0x80 to 0xBF.
        const unsigned char lowest = at == 1 ? lowestSecond : 0x80;
        const unsigned char highest = at == 1 ? highestSecond : 0xBF;
        if (c < lowest || c > highest) {
            return 0;
        }
    }
    return length;
}

// A JSON string of any bytes: escaped where JSON wants it, and each byte that is not part of
// valid UTF-8 replaced by U+FFFD, so that every reader takes the line.
void putQuoted(OutputStream& out, std::string_view text)
{
    out.put('"');
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        std::size_t used = 1;
        if (c == '"' || c == '\\') {
            out.put('\\');
            out.put(char(c));
        } else if (c < 0x20) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out.put(escaped);
        } else if (c < 0x80) {
            out.put(char(c));
        } else if ((used = utf8Length(text)) != 0) {
            out.put(text.substr(0, used));
        } else {
            // The failed test above left 0 here, and removing 0 bytes would keep the loop on the
            // same byte for ever. Going on by one byte gives each bad byte its own replacement: E2
            // 82 41 becomes two of them and then an A.
            used = 1;
            out.put("\\ufffd");
        }
        text.remove_prefix(used);
    }
    out.put('"');
}

} // namespace

// The separators are built into the tables of pieces. Where a list has separators between its
// totals, they stand before the total, so that a later batch can go on without knowing whether it
// is the last; the first total is then written without a piece.
TotalWriter::TotalWriter(OutputStream& out, OutputFormat format, Layout layout)
    : m_out(out)
    , m_format(format)
    , m_layout(layout)
    , m_lineAfter("", "\n")
    , m_cellThenLine(",", "\n")
    , m_spaceBefore(" ", "")
    , m_commaBefore(",", "")
{}

// For JSON this leaves an object and an array open: endTotals() closes the array, statistics() may
// then add to the object, and finish() closes it. Totals therefore go between this call and
// endTotals().
void TotalWriter::beginTotals(const Origin& origin)
{
    switch (m_format) {
    case OutputFormat::Text:
        break;
    case OutputFormat::Csv:
        m_out.put(origin.withDice ? "roll,total,dice\n" : "roll,total\n");
        break;
    case OutputFormat::Json:
    case OutputFormat::JsonLines:
        m_out.put("{\"expression\":");
        // Tells statistics() to go on within this object and finish() to close it.
        m_opened = true;
        putQuoted(m_out, origin.expression);
        m_out.put(",\"generator\":");
        putQuoted(m_out, origin.generator);
        m_out.put(",\"");
        // Put between the quotes as it is, without escaping, so the name must need none;
        // answerTotals() passes "state" or "seed".
        m_out.put(origin.startName);
        m_out.put("\":");
        m_out.put(origin.start);
        m_out.put(origin.withDice ? ",\"rolls\":[" : ",\"totals\":[");
        break;
    }
}

// Prepares the whole text of every total from 0 to SmallTotals - 1, separators included, so that
// writing one takes no conversion. The copy checks no bounds: a piece must have room for the
// longest of these totals and both separators.
TotalWriter::Pieces::Pieces(std::string_view before, std::string_view after)
{
    for (uint32_t total = 0; total < SmallTotals; ++total) {
        Piece& piece = m_pieces[total];
        std::string text(before);
        text += std::to_string(total);
        text += after;
        std::copy(text.begin(), text.end(), piece.text);
        piece.length = uint8_t(text.size());
    }
    m_before = before;
    m_after = after;
}

// The rest are rarer: a sign, or more digits.
char* TotalWriter::Pieces::putLarge(char* at, int32_t total) const
{
    // Puts the same separators around the number as the prepared pieces have: -12 with a comma
    // before and a line break after takes five bytes. The caller must have reserved the room; the
    // returned pointer is the end of the text.
    for (const char c : m_before) {
        *at++ = c;
    }
    at = OutputStream::putDecimal(at, total);
    for (const char c : m_after) {
        *at++ = c;
    }
    return at;
}

// Writes each total as a piece, after what startRoll(at, roll number from 1) writes, into room
// reserved for many at once, so that the loop keeps its place in a register.
template <typename StartRoll>
void TotalWriter::writeEach(const std::vector<int32_t>& totals, const Pieces& pieces,
                            std::size_t longest, StartRoll startRoll)
{
    // `longest` must cover all that startRoll and one piece add for a roll, since nothing in the
    // inner loop checks the room left. The batch is sized so that its rolls and the slack together
    // never ask for more than the stream's capacity.
    const int32_t* next = totals.data();
    const int32_t* const last = next + totals.size();
    uint64_t roll = m_written;
    while (next != last) {
        const auto batch = std::min<std::size_t>(std::size_t(last - next),
                                                 (OutputStream::Capacity - Slack) / longest);
        char* at = m_out.room(batch * longest + Slack);
        for (const int32_t* const end = next + batch; next != end; ++next) {
            at = startRoll(at, ++roll);
            at = pieces.put(at, *next);
        }
        // Only the bytes up to `at` count as written; what a fixed-size copy left beyond them is
        // not part of the output.
        m_out.advance(at);
    }
    // The count lasts from one call to the next, so that a list given in many batches stays one
    // list.
    m_written = roll;
}

void TotalWriter::totals(const std::vector<int32_t>& totals)
{
    if (totals.empty()) {
        return;
    }
    // For the formats that have no column of roll numbers.
    const auto nothing = [](char* at, uint64_t) { return at; };
    const bool separated = isJson() || m_layout == Layout::OneLine;
    if (separated && m_written == 0) {
        // The first total of a list has no separator before it.
        char* at = m_out.room(LongestTotal);
        // For 7, 3 and 12 in JSON, this writes 7, and the call below writes ",3,12". That call
        // cannot come here again, because m_written is already 1; a rest of no totals returns at
        // the top.
        m_out.advance(OutputStream::putDecimal(at, totals[0]));
        m_written = 1;
        const std::vector<int32_t> rest(totals.begin() + 1, totals.end());
        this->totals(rest);
        return;
    }
    switch (m_format) {
    case OutputFormat::Text:
        writeEach(totals, m_layout == Layout::OneLine ? m_spaceBefore : m_lineAfter,
                  LongestTotal + 1, nothing);
        break;
    case OutputFormat::Csv: {
        // A copy of its own, which the stores of the digits cannot touch.
        RollNumbers rollNumbers = m_rollNumbers;
        // At most 33 bytes a roll: 20 of number, 11 of total, the comma and the line break. The
        // number that writeEach() offers is ignored, as the decimal counter keeps its own.
        writeEach(totals, m_cellThenLine, LongestRoll + LongestTotal + 2,
                  [&rollNumbers](char* at, uint64_t) { return rollNumbers.putNext(at); });
        // Stored back so that the next batch counts on. values() and rolls() number their rows
        // from m_written and leave this counter alone, so one CSV table should be filled by one of
        // the three methods.
        m_rollNumbers = rollNumbers;
        break;
    }
    case OutputFormat::Json:
    case OutputFormat::JsonLines:
        writeEach(totals, m_commaBefore, LongestTotal + 1, nothing);
        break;
    }
}

// Counts the roll first, so numbers start at 1, then writes what stands before its total: a
// separator from the second roll on, or the CSV number and comma.
void TotalWriter::startRoll()
{
    ++m_written;
    switch (m_format) {
    case OutputFormat::Text:
        if (m_layout == Layout::OneLine && m_written > 1) {
            m_out.put(' ');
        }
        break;
    case OutputFormat::Csv:
        m_out.put(m_written);
        m_out.put(',');
        break;
    case OutputFormat::Json:
    case OutputFormat::JsonLines:
        if (m_written > 1) {
            m_out.put(',');
        }
        break;
    }
}

void TotalWriter::values(const std::vector<Value>& totals)
{
    for (const Value& total : totals) {
        startRoll();
        m_out.put(total.text());
        // Only these two end each total with a line break; in the others startRoll() has already
        // put the separator before it.
        if (m_format == OutputFormat::Text ? m_layout == Layout::Lines
                                           : m_format == OutputFormat::Csv) {
            m_out.put('\n');
        }
    }
}

void TotalWriter::rolls(const Expression& expression, const std::vector<RollRecord>& records)
{
    for (const RollRecord& record : records) {
        if (m_format == OutputFormat::Text) {
            if (m_layout == Layout::OneLine && m_written != 0) {
                m_out.put("; ");
            }
            // Text does not go through startRoll(), whose separator is a single space, and so has
            // to count the roll itself.
            ++m_written;
            m_out.put(record.text(expression));
            if (m_layout == Layout::Lines) {
                m_out.put('\n');
            }
            continue;
        }
        startRoll();
        const std::string total = record.total.text();
        if (m_format == OutputFormat::Csv) {
            // The dice alone: the total has its own column.
            std::string dice = record.rolledText(expression);
            // Relies on rolledText() ending in " = " and the total: for a total of 12 the last
            // five bytes go. A change to that ending has to be made here too.
            dice.resize(dice.size() - total.size() - std::string_view(" = ").size());
            m_out.put(total);
            // Quoted so that a comma among the dice does not begin another column.
            m_out.put(",\"");
            m_out.put(dice);
            m_out.put("\"\n");
            continue;
        }
        m_out.put("{\"total\":");
        m_out.put(total);
        m_out.put(",\"dice\":[");
        // Holds for the whole roll, not for one term, since the dice of all terms share one array.
        bool first = true;
        for (const TermRecord& term : record.terms) {
            if (term.isGroup) {
                continue; // its members' totals, not dice
            }
            for (const RolledDie& die : term.results) {
                m_out.put(first ? "{\"value\":" : ",{\"value\":");
                first = false;
                m_out.put(die.value.text());
                m_out.put(die.kept() ? ",\"kept\":true,\"marks\":" : ",\"kept\":false,\"marks\":");
                putQuoted(m_out, DieMark::text(die.marks));
                m_out.put('}');
            }
        }
        m_out.put("]}");
    }
}

// Needed even after a list without totals, as beginTotals() opened the array. The object stays
// open for the statistics.
void TotalWriter::endTotals()
{
    if (isJson()) {
        m_out.put(']');
    }
}

// A template so that each kind of number reaches the stream's own put() for it.
template <typename Number>
void TotalWriter::figure(const char* name, Number value)
{
    switch (m_format) {
    case OutputFormat::Text:
        m_out.put(name);
        m_out.put(' ');
        break;
    case OutputFormat::Csv:
        m_out.put(name);
        m_out.put(',');
        break;
    case OutputFormat::Json:
    case OutputFormat::JsonLines:
        // The flag is not set back after the last figure, so a writer takes one set of statistics.
        if (!m_firstFigure) {
            m_out.put(',');
        }
        putQuoted(m_out, name);
        m_out.put(':');
        break;
    }
    m_out.put(value);
    if (!isJson()) {
        m_out.put('\n');
    }
    m_firstFigure = false;
}

// Serves both a writer that has just written the totals and one made for the figures alone.
// m_written tells them apart for text and CSV, where a blank line parts the figures from the
// totals; m_opened does so for JSON.
void TotalWriter::statistics(const RunningStatistics::Figures& figures)
{
    switch (m_format) {
    case OutputFormat::Text:
        if (m_written != 0) {
            m_out.put('\n');
        }
        break;
    case OutputFormat::Csv:
        m_out.put(m_written != 0 ? "\nstatistic,value\n" : "statistic,value\n");
        break;
    case OutputFormat::Json:
    case OutputFormat::JsonLines:
        m_out.put(m_opened ? ",\"statistics\":{" : "{\"statistics\":{");
        // When the object begins here, finish() must still know to close it.
        m_opened = true;
        break;
    }
    figure("count", figures.count);
    figure("sum", figures.sum);
    figure("mean", figures.mean);
    figure("median", figures.median);
    figure("standard_deviation", figures.standardDeviation);
    figure("lowest", int64_t(figures.lowest));
    figure("highest", int64_t(figures.highest));
    if (isJson()) {
        // Closes the statistics only; the object around them is left to finish().
        m_out.put('}');
    }
}

void TotalWriter::distribution(const std::string& expression,
                               const std::vector<ExactDistribution::Outcome>& chances,
                               const char* odds, UnshownChances unshown)
{
    switch (m_format) {
    case OutputFormat::Text:
        break;
    case OutputFormat::Csv:
        m_out.put("total,probability\n");
        break;
    case OutputFormat::Json:
    case OutputFormat::JsonLines:
        m_out.put("{\"expression\":");
        m_opened = true;
        putQuoted(m_out, expression);
        // Without this key the probabilities are those of each total itself, not of at least, at
        // most or exactly it.
        if (odds != nullptr) {
            m_out.put(",\"odds\":");
            putQuoted(m_out, odds);
        }
        m_out.put(",\"distribution\":[");
        break;
    }
    bool first = true;
    for (const ExactDistribution::Outcome& chance : chances) {
        const std::string total = chance.total.text();
        switch (m_format) {
        case OutputFormat::Text:
        case OutputFormat::Csv:
            m_out.put(total);
            m_out.put(m_format == OutputFormat::Text ? ' ' : ',');
            m_out.put(chance.probability);
            m_out.put('\n');
            break;
        case OutputFormat::Json:
        case OutputFormat::JsonLines:
            m_out.put(first ? "{\"total\":" : ",{\"total\":");
            m_out.put(total);
            m_out.put(",\"probability\":");
            m_out.put(chance.probability);
            m_out.put('}');
            break;
        }
        first = false;
    }
    if (isJson()) {
        m_out.put(']');
        // Each key appears only when its chance is not zero. Other formats drop both values here,
        // and answerDistribution() reports them on standard error.
        if (unshown.atLimit != 0.0) {
            m_out.put(",\"at_limit\":");
            m_out.put(unshown.atLimit);
        }
        if (unshown.unlisted != 0.0) {
            m_out.put(",\"unlisted\":");
            m_out.put(unshown.unlisted);
        }
    }
}

void TotalWriter::chance(const std::string& expression, const char* odds, const std::string& target,
                         double probability)
{
    switch (m_format) {
    case OutputFormat::Text:
        m_out.put(probability);
        // In the one-line layout finish() ends the line, so a break here would leave an empty line
        // after the answer.
        if (m_layout == Layout::Lines) {
            m_out.put('\n');
        }
        break;
    case OutputFormat::Csv:
        m_out.put("target,probability\n");
        m_out.put(target);
        m_out.put(',');
        m_out.put(probability);
        m_out.put('\n');
        break;
    case OutputFormat::Json:
    case OutputFormat::JsonLines:
        m_out.put("{\"expression\":");
        m_opened = true;
        putQuoted(m_out, expression);
        m_out.put(",\"odds\":");
        putQuoted(m_out, odds);
        m_out.put(",\"target\":");
        m_out.put(target);
        m_out.put(",\"probability\":");
        m_out.put(probability);
        break;
    }
}

// Begins an object of its own in JSON, so nothing may have been written through this writer
// before; rollLines() calls it only for lines refused before their answer began. The input may
// hold any bytes, which putQuoted() turns into a valid string.
void TotalWriter::error(uint64_t line, std::string_view input, const std::string& message)
{
    if (isJson()) {
        m_out.put("{\"line\":");
        m_opened = true;
        m_out.put(line);
        m_out.put(",\"input\":");
        putQuoted(m_out, input);
        m_out.put(",\"error\":");
        putQuoted(m_out, message);
    } else {
        m_out.put("error: ");
        m_out.put(message);
    }
}

void TotalWriter::finish()
{
    // The flag stays set, so a second call would write a second brace: call this once, after
    // everything else. Text and CSV in the layout of lines have ended their last line already and
    // get nothing. Flushing is left to the caller.
    if (m_opened) {
        m_out.put("}\n");
    } else if (m_layout == Layout::OneLine) {
        m_out.put('\n');
    }
}
