#include "PressSummary.h"

#include "PressBench.h"

#include <cstdio>

namespace {

const std::string Prefix = "press/";

// The time in seconds from a time in the run's unit.
double seconds(double time, benchmark::TimeUnit unit)
{
    return time / benchmark::GetTimeUnitMultiplier(unit);
}

std::string formatTime(double seconds)
{
    char text[32];
    if (seconds >= 0.1) {
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    } else if (seconds >= 1e-4) {
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    }
    return text;
}

} // namespace

void PressSummary::ReportRuns(const std::vector<Run>& reports)
{
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        const std::string name = run.benchmark_name();
        if (run.run_type != Run::RT_Iteration || name.compare(0, Prefix.size(), Prefix) != 0) {
            continue;
        }
        // press/<name>/<way>, perhaps followed by more parts
        const size_t pressEnd = name.find('/', Prefix.size());
        const std::string press = name.substr(Prefix.size(), pressEnd - Prefix.size());
        const std::string way =
            name.substr(pressEnd + 1, name.find('/', pressEnd + 1) - pressEnd - 1);
        if (m_times.count(press) == 0) {
            m_order.push_back(press);
        }
        const double time = seconds(run.GetAdjustedRealTime(), run.time_unit);
        if (way == "fast") {
            m_times[press].fast = time;
        } else {
            m_times[press].reference = time;
        }
    }
}

void PressSummary::print(std::ostream& out) const
{
    if (m_order.empty()) {
        return;
    }
    out << "\nReference against fast, per press:\n";
    for (const std::string& press : m_order) {
        const Times& times = m_times.at(press);
        out << "  " << press << ": ";
        if (times.reference <= 0 || times.fast <= 0) {
            out << "not timed both ways\n";
            continue;
        }
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.1fx", times.reference / times.fast);
        out << "reference " << formatTime(times.reference) << ", fast " << formatTime(times.fast)
            << ", ratio " << ratio
            << (PressBench::sameOutcome(press) ? ", same totals and state" : ", OUTCOMES DIFFER")
            << '\n';
    }
}
