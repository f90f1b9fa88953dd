// SPDX-License-Identifier: MIT

#pragma once

#include "OutputStream.h"
#include "RunningStatistics.h"

#include <cstdint>
#include <string>
#include <vector>

enum class OutputFormat
{
    Text,
    Csv,
    Json
};

// Writes totals as they come, then their figures, in one of three formats:
//   text  one total per line; figures after a blank line, one "name value" per line
//   csv   a "roll,total" table; figures as a "statistic,value" table after a blank line
//   json  {"expression":...,"generator":...,"seed" or "state":...,"totals":[...],
//          "statistics":{...}}
// A distribution is written in place of totals: "total probability" lines, a "total,probability"
// table, or {"expression":...,"distribution":[{"total":...,"probability":...},...]}.
class TotalWriter
{
public:
    // Where the totals come from, named in JSON.
    struct Origin
    {
        std::string expression;
        std::string generator;
        const char* startName; // "seed" or "state"
        uint64_t start;
    };

    TotalWriter(OutputStream& out, OutputFormat format);

    void beginTotals(const Origin& origin);
    void totals(const std::vector<int32_t>& totals);
    void endTotals();
    void statistics(const RunningStatistics::Figures& figures);
    // Probabilities of the totals from lowest on, one apart.
    void distribution(const std::string& expression, int64_t lowest,
                      const std::vector<double>& probabilities);
    void finish();

private:
    template <typename Value>
    void figure(const char* name, Value value);

    OutputStream& m_out;
    OutputFormat m_format;
    uint64_t m_written = 0;
    bool m_firstFigure = true;
};
