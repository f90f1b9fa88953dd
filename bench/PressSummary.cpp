// SPDX-License-Identifier: MIT

#include "PressSummary.h"

#include "PressBench.h"

#include <cstdio>

namespace {

// Prints the usual console report and gathers from it a comparison of its own. ReportRuns() picks
// runs by the prefix of their name, converts their times to seconds and keeps the fastest per
// press and way, or per paint layout. print() is meant for the end, when both sides of each ratio
// have been gathered.
const std::string Prefix = "press/";
const std::string PaintPrefix = "grid_paint/";

// The time in seconds from a time in the run's unit.
double seconds(double time, benchmark::TimeUnit unit)
{
    // The multiplier is the number of units in a second: 250 microseconds / 1e6 = 0.00025 s, which
    // formatTime() shows as "0.250 ms".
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
        // Repeated benchmarks also report aggregates such as the mean and the deviation, which
        // must not compete for the fastest time.
        if (run.run_type != Run::RT_Iteration) {
            continue;
        }
        const double time = seconds(run.GetAdjustedRealTime(), run.time_unit);
        if (name.compare(0, PaintPrefix.size(), PaintPrefix) == 0) {
            keepPaint(name.substr(PaintPrefix.size()), time);
            continue;
        }
        if (name.compare(0, Prefix.size(), Prefix) != 0) {
            continue;
        }
        // press/<name>/<way>, perhaps followed by more parts
        const size_t pressEnd = name.find('/', Prefix.size());
        const std::string press = name.substr(Prefix.size(), pressEnd - Prefix.size());
        // In "press/10x3_six_sided/fast/repeats:5" pressEnd is 20 and the way is "fast". Without a
        // further slash the length is huge and substr() stops at the end of the name.
        const std::string way =
            name.substr(pressEnd + 1, name.find('/', pressEnd + 1) - pressEnd - 1);
        // Tested before m_times[press] below creates the entry, so each press is listed once, in
        // the order first seen.
        if (m_times.count(press) == 0) {
            m_order.push_back(press);
        }
        keepFastest(way == "fast" ? m_times[press].fast : m_times[press].reference, time);
    }
}

void PressSummary::keepFastest(double& kept, double time)
{
    // Zero stands for not timed yet, so the first time is taken whatever it is.
    if (kept <= 0 || time < kept) {
        kept = time;
    }
}

void PressSummary::keepPaint(const std::string& layout, double time)
{
    for (auto& [kept, keptTime] : m_paints) {
        if (kept == layout) {
            keepFastest(keptTime, time);
            return;
        }
    }
    m_paints.emplace_back(layout, time);
}

void PressSummary::print(std::ostream& out) const
{
    if (m_paints.size() == 2) {
        char ratio[32];
        // The layout reported second is divided by the first: with 60 totals before 10000, a ratio
        // near 1 means the length of the list hardly matters.
        std::snprintf(ratio, sizeof ratio, "%.2f", m_paints[1].second / m_paints[0].second);
        out << "\nGrid paint: " << m_paints[0].first << " " << formatTime(m_paints[0].second)
            << ", " << m_paints[1].first << " " << formatTime(m_paints[1].second) << ", ratio "
            << ratio << '\n';
    }
    if (m_order.empty()) {
        return;
    }
    out << "\nReference against fast, per press:\n";
    for (const std::string& press : m_order) {
        const Times& times = m_times.at(press);
        out << "  " << press << ": ";
        // A filtered run may lack one way; this also keeps zero out of the division below.
        if (times.reference <= 0 || times.fast <= 0) {
            out << "not timed both ways\n";
            continue;
        }
        char ratio[32];
        // Above 1 the fast way wins: 0.5 s against 0.01 s gives "50.0x".
        std::snprintf(ratio, sizeof ratio, "%.1fx", times.reference / times.fast);
        out << "reference " << formatTime(times.reference) << ", fast " << formatTime(times.fast)
            << ", ratio " << ratio
            << (PressBench::sameOutcome(press) ? ", same totals and state" : ", OUTCOMES DIFFER")
            << '\n';
    }
}
