// SPDX-License-Identifier: MIT

#pragma once

#include "ExactDistribution.h"
#include "Expression.h"
#include "OutputStream.h"
#include "RollNumbers.h"
#include "RollRecord.h"
#include "RunningStatistics.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

enum class OutputFormat
{
    Text,
    Csv,
    Json,
    // JSON with one object per line; the same as Json for one expression.
    JsonLines
};

// Chances a distribution has beside its listed totals.
struct UnshownChances
{
    double atLimit = 0.0;
    double unlisted = 0.0;
};

// Writes totals as they come, then their figures, in one of the formats:
//   text  one total per line; figures after a blank line, one "name value" per line
//   csv   a "roll,total" table; figures as a "statistic,value" table after a blank line
//   json  {"expression":...,"generator":...,"seed" or "state":...,"totals":[...],
//          "statistics":{...}} on one line; with each roll's dice "rolls":[...] for "totals"
// A distribution is written in place of totals: "total probability" lines, a "total,probability"
// table, or {"expression":...,"distribution":[{"total":...,"probability":...},...]}, JSON naming
// the odds ("odds":"at-least") when the chances are of at least or at most each total.
// An answer on one line (for one line of input) puts text totals on one line, apart by spaces,
// and tells a bad line's error there: "error: ..." or {"line":...,"input":...,"error":...}.
class TotalWriter
{
public:
    enum class Layout
    {
        Lines,
        OneLine
    };

    // Where the totals come from, named in JSON.
    struct Origin
    {
        std::string expression;
        std::string generator;
        const char* startName; // "seed" or "state"
        uint64_t start;
        // Whether each roll comes with its dice: "rolls" in JSON, a "dice" column in CSV.
        bool withDice = false;
    };

    TotalWriter(OutputStream& out, OutputFormat format, Layout layout = Layout::Lines);

    void beginTotals(const Origin& origin);
    void totals(const std::vector<int32_t>& totals);
    // Totals that need not be whole numbers, as the roll shows them: 7.5, 1.67.
    void values(const std::vector<Value>& totals);
    // Each roll with its dice: "4d6dl1: [6, 3, 5, 1d] = 14", a quoted "[6, 3, 5, 1d]" in CSV,
    // {"total":14,"dice":[{"value":6,"kept":true,"marks":""},...]} in JSON.
    void rolls(const Expression& expression, const std::vector<RollRecord>& records);
    void endTotals();
    void statistics(const RunningStatistics::Figures& figures);
    // Each total with its chance; `odds` names what the chances are (nullptr: of the total).
    // JSON states the chance that a die reached its limit of extra dice or re-rolls, and that
    // of the totals too unlikely to list, where they are not zero.
    void distribution(const std::string& expression,
                      const std::vector<ExactDistribution::Outcome>& chances,
                      const char* odds = nullptr, UnshownChances unshown = {});
    // One chance alone: a number, a one-row table or an object with the target.
    void chance(const std::string& expression, const char* odds, const std::string& target,
                double probability);
    // In place of an answer: why line `line` (from 1), which read `input`, has none.
    void error(uint64_t line, std::string_view input, const std::string& message);
    void finish();

private:
    // The totals below SmallTotals written out beforehand, each with what goes before or after
    // it, so that a common total takes one fixed-size copy and no branch on its length.
    static constexpr uint32_t SmallTotals = 100;
    class Pieces
    {
    public:
        Pieces(std::string_view before, std::string_view after);
        char* put(char* at, int32_t total) const
        {
            if (uint32_t(total) >= SmallTotals) {
                return putLarge(at, total);
            }
            // The whole piece in one store, its length byte too: what follows writes over it.
            const Piece& piece = m_pieces[std::size_t(total)];
            std::memcpy(at, &piece, sizeof piece);
            return at + piece.length;
        }

    private:
        struct Piece
        {
            char text[7] = {};
            uint8_t length = 0;
        };
        char* putLarge(char* at, int32_t total) const;

        std::array<Piece, SmallTotals> m_pieces;
        std::string_view m_before;
        std::string_view m_after;
    };

    template <typename Number>
    void figure(const char* name, Number value);
    // What comes before the next roll of a list: a comma, a space, a roll number.
    void startRoll();
    template <typename StartRoll>
    void writeEach(const std::vector<int32_t>& totals, const Pieces& pieces, std::size_t longest,
                   StartRoll startRoll);
    bool isJson() const
    {
        return m_format == OutputFormat::Json || m_format == OutputFormat::JsonLines;
    }

    OutputStream& m_out;
    OutputFormat m_format;
    Layout m_layout;
    uint64_t m_written = 0;
    bool m_firstFigure = true;
    // Whether a JSON object has begun, which finish() closes.
    bool m_opened = false;
    Pieces m_lineAfter;
    // A CSV row's total, after the roll number.
    Pieces m_cellThenLine;
    Pieces m_spaceBefore;
    Pieces m_commaBefore;
    RollNumbers m_rollNumbers;
};
