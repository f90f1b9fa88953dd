// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

// A small bar chart of the chance of the totals, the target's bar marked.
class OddsChart : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Totals less likely than this part of the likeliest one are left out at either end.
    static constexpr double ShownFraction = 1e-3;

    void setOdds(int64_t lowest, std::vector<double> probabilities);
    void setTarget(int64_t target);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int64_t m_lowest = 0;
    std::vector<double> m_probabilities;
    int64_t m_target = 0;
};
