// SPDX-License-Identifier: MIT

#pragma once

#include "OutputStream.h"
#include "RunningStatistics.h"

#include <cstdint>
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

// Writes totals as they come, then their figures, in one of the formats:
//   text  one total per line; figures after a blank line, one "name value" per line
//   csv   a "roll,total" table; figures as a "statistic,value" table after a blank line
//   json  {"expression":...,"generator":...,"seed" or "state":...,"totals":[...],
//          "statistics":{...}} on one line
// A distribution is written in place of totals: "total probability" lines, a "total,probability"
// table, or {"expression":...,"distribution":[{"total":...,"probability":...},...]}.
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
    };

    TotalWriter(OutputStream& out, OutputFormat format, Layout layout = Layout::Lines);

    void beginTotals(const Origin& origin);
    void totals(const std::vector<int32_t>& totals);
    void endTotals();
    void statistics(const RunningStatistics::Figures& figures);
    // Probabilities of the totals from lowest on, one apart.
    void distribution(const std::string& expression, int64_t lowest,
                      const std::vector<double>& probabilities);
    // In place of an answer: why line `line` (from 1), which read `input`, has none.
    void error(uint64_t line, std::string_view input, const std::string& message);
    void finish();

private:
    template <typename Value>
    void figure(const char* name, Value value);
    template <typename WriteOne>
    void writeEach(const std::vector<int32_t>& totals, std::size_t longest, WriteOne writeOne);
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
};
