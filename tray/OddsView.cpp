// SPDX-License-Identifier: MIT

#include "OddsView.h"

#include "OddsChart.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {

// Switches between two pages, the figures of some odds and the reason there are none. showOdds
// keeps a copy of the odds and fills in what does not depend on the target; showChances then works
// out the three chances from that copy and the spin box. A change of target runs showChances
// alone, without new odds being handed in.
QLabel* figureLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Left to itself, QLabel guesses whether text is markup, so a reason with a tag-like part
    // could lose it.
    label->setTextFormat(Qt::PlainText);
    // Read, not edited: Tab goes from the target straight to what follows the odds.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString chanceText(double chance)
{
    // 0.125 becomes "12.50 %", with the decimal sign of the locale.
    return QLocale().toString(chance * 100.0, 'f', 2) + QStringLiteral(" %");
}

} // namespace

// Members are set up in the order the header declares them; m_figures must stay ahead of the
// widgets that take it as their parent.
OddsView::OddsView(QWidget* parent)
    : QWidget(parent)
    , m_pages(new QStackedLayout(this))
    , m_figures(new QWidget(this))
    , m_reason(figureLabel(this))
    , m_mean(figureLabel(m_figures))
    , m_standardDeviation(figureLabel(m_figures))
    , m_target(new QSpinBox(m_figures))
    , m_atLeast(figureLabel(m_figures))
    , m_atMost(figureLabel(m_figures))
    , m_exactly(figureLabel(m_figures))
    , m_chart(new OddsChart(m_figures))
    , m_limitNote(figureLabel(m_figures))
{
    m_limitNote->setWordWrap(true);
    m_reason->setWordWrap(true);
    // A QSpinBox otherwise keeps to 0 to 99 and would clamp a target outside that.
    m_target->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    auto* form = new QFormLayout;
    form->addRow(tr("Mean:"), m_mean);
    form->addRow(tr("Standard deviation:"), m_standardDeviation);
    auto* targetLabel = new QLabel(tr("&Target:"), m_figures);
    targetLabel->setBuddy(m_target);
    form->addRow(targetLabel, m_target);
    form->addRow(tr("At least the target:"), m_atLeast);
    form->addRow(tr("At most the target:"), m_atMost);
    form->addRow(tr("Exactly the target:"), m_exactly);
    auto* row = new QHBoxLayout;
    row->addLayout(form);
    row->addWidget(m_chart, 1);
    auto* figures = new QVBoxLayout(m_figures);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->addLayout(row);
    figures->addWidget(m_limitNote);
    m_chart->setAccessibleName(tr("Chance of each total"));
    m_pages->addWidget(m_reason);
    m_pages->addWidget(m_figures);
    connect(m_target, &QSpinBox::valueChanged, this, &OddsView::showChances);
    // Starting on the reason page makes showsOdds false, so the first showOdds picks a target.
    showReason(QString());
}

bool OddsView::showsOdds() const
{
    return m_pages->currentWidget() == m_figures;
}

void OddsView::showOdds(const TrayDice::Odds& odds)
{
    // Asked before the page is switched below; after that the answer would always be yes.
    const bool first = !showsOdds();
    m_odds = odds;
    const QLocale locale;
    m_mean->setText(locale.toString(odds.mean, 'f', 2));
    m_standardDeviation->setText(locale.toString(odds.standardDeviation, 'f', 2));
    m_chart->setOdds(odds.lowest, odds.chances);
    m_limitNote->setVisible(odds.atLimit > 0);
    m_limitNote->setText(
        tr("A die stops at the limit of explosions or re-rolls with a chance of %1; those rolls "
           "are in these figures.")
            .arg(QLocale().toString(odds.atLimit, 'g', 3)));
    m_pages->setCurrentWidget(m_figures);
    // 16 chances from a lowest total of 3 end at 18. A target within the totals is left as the
    // user set it.
    const auto highest = odds.lowest + int64_t(odds.chances.size()) - 1;
    if (first || m_target->value() < odds.lowest || m_target->value() > highest) {
        // A target where the totals are, so the chances say something at once.
        m_target->setValue(int(std::llround(odds.mean)));
    }
    // setValue signals only when the value changes, so new odds with the same target need this
    // call to refresh the chances.
    showChances();
}

void OddsView::showReason(const QString& reason)
{
    m_reason->setText(reason);
    // Leaving the figures also means that the next showOdds chooses its target afresh.
    m_pages->setCurrentWidget(m_reason);
}

void OddsView::showChances()
{
    const int64_t target = m_target->value();
    m_atLeast->setText(chanceText(m_odds.atLeast(target)));
    m_atMost->setText(chanceText(m_odds.atMost(target)));
    m_exactly->setText(chanceText(m_odds.exactly(target)));
    m_chart->setTarget(target);
}
