// SPDX-License-Identifier: MIT

#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Prints the usual benchmark table and keeps the fastest time of each press benchmark
// ("press/<name>/reference" and "press/<name>/fast") and of each grid paint ("grid_paint/..."),
// for one summary line per press and one for painting at the end.
class PressSummary : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& reports) override;
    void print(std::ostream& out) const;

private:
    struct Times
    {
        double reference = 0;
        double fast = 0;
    };

    static void keepFastest(double& kept, double time);
    void keepPaint(const std::string& layout, double time);

    std::vector<std::string> m_order;
    std::map<std::string, Times> m_times;                 // real time per press, in seconds
    std::vector<std::pair<std::string, double>> m_paints; // real time per grid paint
};
