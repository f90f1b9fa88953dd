#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Prints the usual benchmark table and keeps the time of each press benchmark
// ("press/<name>/reference" and "press/<name>/fast"), for one summary line per press at the end.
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

    std::vector<std::string> m_order;
    std::map<std::string, Times> m_times; // real time per press, in seconds
};
