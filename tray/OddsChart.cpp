// SPDX-License-Identifier: MIT

#include "OddsChart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

// Draws one bar for each of a run of consecutive totals, scaled to the tallest. setOdds trims the
// run and keeps it with the total its first element stands for; setTarget keeps a total, not a
// position, so the two may be called in either order. Both only ask for a repaint, and paintEvent
// works everything out from the kept values.
void OddsChart::setOdds(int64_t lowest, std::vector<double> probabilities)
{
    // Only the totals whose bars would show: an explosion's long tail would squeeze the rest
    // into a few pixels.
    const auto highest = std::max_element(probabilities.begin(), probabilities.end());
    if (highest != probabilities.end()) {
        const double visible = *highest * ShownFraction;
        const auto shows = [visible](double chance) { return chance >= visible; };
        const auto first = std::find_if(probabilities.begin(), probabilities.end(), shows);
        // base() of the reverse iterator is one past the last bar that shows, just the end the
        // range needs. Small chances between the two ends stay, so that a position plus the lowest
        // total still gives the total.
        const auto last = std::find_if(probabilities.rbegin(), probabilities.rend(), shows).base();
        // Dropping two totals in front of a run from 3 makes it start at 5.
        lowest += first - probabilities.begin();
        probabilities = std::vector<double>(first, last);
    }
    m_lowest = lowest;
    m_probabilities = std::move(probabilities);
    update();
}

void OddsChart::setTarget(int64_t target)
{
    m_target = target;
    update();
}

QSize OddsChart::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * 30, fontMetrics().height() * 4};
}

void OddsChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (m_probabilities.empty() || area.width() <= 0) {
        return;
    }
    const double highest = *std::max_element(m_probabilities.begin(), m_probabilities.end());
    // The heights below are divided by this.
    if (highest <= 0) {
        return;
    }
    // One column per pixel at most: many totals share a column, which shows their largest.
    const auto count = int64_t(m_probabilities.size());
    const int columns = int(std::min<int64_t>(count, area.width()));
    const QColor bar = palette().color(QPalette::Text);
    const QColor marked = palette().color(QPalette::Highlight);
    for (int column = 0; column < columns; ++column) {
        // With 250 totals on 100 columns, column 0 takes positions 0 and 1, and column 1 takes 2
        // to 4. Each column starts where the one before ended, so no total is missed.
        const int64_t first = count * column / columns;
        const int64_t last = std::max(first + 1, count * (column + 1) / columns);
        double value = 0;
        for (int64_t i = first; i < last; ++i) {
            value = std::max(value, m_probabilities[std::size_t(i)]);
        }
        const int left = area.left() + area.width() * column / columns;
        const int right = area.left() + area.width() * (column + 1) / columns;
        const int height = int(std::lround(double(area.height()) * value / highest));
        const bool isTarget = m_target - m_lowest >= first && m_target - m_lowest < last;
        painter.fillRect(
            QRect(left, area.bottom() - height + 1, std::max(1, right - left - 1), height),
            isTarget ? marked : bar);
    }
}
