// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// A line on a terminal that tells how far a long run has come: "rolled 1200000 of 5000000
// (24 %), 3.1 M/s, 0:00:01 left". It shows only for a run that will take more than ShowFrom
// seconds, changes at most once per Interval and is cleared at the end, so that a short run and
// the messages after it look as if it had never been there.
class Progress
{
public:
    // Seconds from any fixed moment.
    using Clock = std::function<double()>;

    static constexpr double ShowFrom = 2.0;
    static constexpr double Interval = 0.1;
    // Before this much of the run has passed, its rate says too little to show anything.
    static constexpr double Settle = 0.5;

    // `terminal` null: shows nothing. `what` names the work: "rolled", "counted".
    Progress(std::FILE* terminal, const char* what, uint64_t total, Clock clock = steadySeconds);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void update(uint64_t done);
    // Takes the line away, if it was shown.
    void clear();

    static double steadySeconds();
    // "0:04:07", hours as many as it takes.
    static std::string duration(double seconds);

private:
    std::FILE* m_terminal;
    const char* m_what;
    uint64_t m_total;
    Clock m_clock;
    double m_start;
    double m_shownAt = 0.0;
    bool m_shown = false;
};
