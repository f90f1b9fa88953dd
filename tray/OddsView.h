// SPDX-License-Identifier: MIT

#pragma once

#include "TrayDice.h"

#include <QWidget>

class OddsChart;
class QLabel;
class QSpinBox;
class QStackedLayout;

// The exact odds of the expression being typed: its mean and standard deviation, the chance
// of at least, at most and exactly a target, and a chart; or why they are not shown.
class OddsView : public QWidget
{
    Q_OBJECT
public:
    explicit OddsView(QWidget* parent = nullptr);

    void showOdds(const TrayDice::Odds& odds);
    void showReason(const QString& reason);

    QSpinBox* target() const { return m_target; }
    QLabel* mean() const { return m_mean; }
    QLabel* standardDeviation() const { return m_standardDeviation; }
    QLabel* atLeast() const { return m_atLeast; }
    QLabel* atMost() const { return m_atMost; }
    QLabel* exactly() const { return m_exactly; }
    QLabel* reason() const { return m_reason; }
    QLabel* limitNote() const { return m_limitNote; }
    bool showsOdds() const;

private:
    void showChances();

    TrayDice::Odds m_odds;
    QStackedLayout* m_pages;
    QWidget* m_figures;
    QLabel* m_reason;
    QLabel* m_mean;
    QLabel* m_standardDeviation;
    QSpinBox* m_target;
    QLabel* m_atLeast;
    QLabel* m_atMost;
    QLabel* m_exactly;
    OddsChart* m_chart;
    QLabel* m_limitNote;
};
