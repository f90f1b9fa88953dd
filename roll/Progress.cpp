// SPDX-License-Identifier: MIT

#include "Progress.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace {

// Clears from the cursor to the end of the line.
constexpr const char* ClearToEnd = "\033[K";

std::string rate(double perSecond)
{
    char text[32];
    if (perSecond >= 1e9) {
        std::snprintf(text, sizeof text, "%.1f G/s", perSecond / 1e9);
    } else if (perSecond >= 1e6) {
        std::snprintf(text, sizeof text, "%.1f M/s", perSecond / 1e6);
    } else if (perSecond >= 1e3) {
        std::snprintf(text, sizeof text, "%.1f k/s", perSecond / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.0f/s", perSecond);
    }
    return text;
}

} // namespace

// `what` is kept as a pointer and must outlive this object. m_start calls the member clock, which
// is declared before it and so is already filled.
Progress::Progress(std::FILE* terminal, const char* what, uint64_t total, Clock clock)
    : m_terminal(terminal)
    , m_what(what)
    , m_total(total)
    , m_clock(std::move(clock))
    , m_start(m_terminal != nullptr ? m_clock() : 0.0)
{}

// Runs however the scope is left, so a caller closes the block before it prints anything more.
Progress::~Progress()
{
    clear();
}

double Progress::steadySeconds()
{
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string Progress::duration(double seconds)
{
    // Rounds first, so that the parts agree: 247.4 becomes 247, then 247 / 60 % 60 = 4 and 247 %
    // 60 = 7, "0:04:07".
    const auto whole = uint64_t(std::llround(std::max(seconds, 0.0)));
    char text[40];
    std::snprintf(text, sizeof text, "%llu:%02u:%02u",
                  static_cast<unsigned long long>(whole / 3600), unsigned(whole / 60 % 60),
                  unsigned(whole % 60));
    return text;
}

void Progress::update(uint64_t done)
{
    if (m_terminal == nullptr) {
        return;
    }
    const double now = m_clock();
    const double elapsed = now - m_start;
    // Until the line is shown the wait counts from the start; after that, from the last change.
    if (m_shown ? now - m_shownAt < Interval : elapsed < Settle) {
        return;
    }
    const double perSecond = elapsed > 0.0 ? double(done) / elapsed : 0.0;
    const double left = perSecond > 0.0 ? double(m_total - done) / perSecond : 0.0;
    // Judges the whole expected run: 1000000 of 5000000 after 0.5 s leaves 2 s, 2.5 in all, so it
    // shows; 2000000 done gives 1.25, so it stays hidden.
    if (!m_shown && (perSecond > 0.0 ? elapsed + left : elapsed) < ShowFrom) {
        return;
    }
    // Floored when printed, so that 99.6 does not read as 100 before the end.
    const double percent = m_total != 0 ? 100.0 * double(done) / double(m_total) : 100.0;
    std::fprintf(m_terminal, "\r%s %llu of %llu (%.0f %%), %s, %s left%s", m_what,
                 static_cast<unsigned long long>(done), static_cast<unsigned long long>(m_total),
                 std::floor(percent), rate(perSecond).c_str(),
                 perSecond > 0.0 ? duration(left).c_str() : "unknown time", ClearToEnd);
    // The line has no line break, so a buffered stream could hold it back.
    std::fflush(m_terminal);
    m_shown = true;
    m_shownAt = now;
}

void Progress::clear()
{
    // Only update() sets m_shown, and only with a terminal, so a null one is never written to.
    if (m_shown) {
        std::fprintf(m_terminal, "\r%s", ClearToEnd);
        std::fflush(m_terminal);
        m_shown = false;
    }
}
