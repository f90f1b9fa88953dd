// SPDX-License-Identifier: MIT

#include "UpDownCtrl.h"

#include "EditCtrl.h"
#include "UpDownAccessible.h"

#include <QAccessible>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace {

// Keeps a signed 16-bit position and moves it by arrow clicks or by calls to step, which both take
// the same path. A step clamps the target, announces the move, stores the position, writes the
// buddy's text and then tells accessibility clients. Setting the position or range directly does
// none of that. The buddy is held weakly, so the control goes on working after the field is
// destroyed.
int16_t low16(int value)
{
    return int16_t(uint16_t(uint32_t(value) & 0xFFFFu));
}

} // namespace

UpDownCtrl::UpDownCtrl(QWidget* parent)
    : QWidget(parent)
    , m_up(createArrow(Qt::UpArrow, tr("Up"), 1))
    , m_down(createArrow(Qt::DownArrow, tr("Down"), -1))
{
    UpDownAccessible::installFactory();
}

QToolButton* UpDownCtrl::createArrow(Qt::ArrowType arrow, const QString& name, int delta)
{
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    // A held arrow keeps emitting clicked, and each one makes a further step.
    button->setAutoRepeat(true);
    // The focus stays in the buddy, where the Up and Down keys do the same.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    button->setMinimumSize(0, 0);
    connect(button, &QToolButton::clicked, this, [this, delta] { step(delta); });
    return button;
}

void UpDownCtrl::setBuddy(EditCtrl* buddy)
{
    Q_ASSERT(!buddy || buddy->parentWidget() == parentWidget());
    // The previous field is detached first, so its keys no longer reach this control.
    if (m_buddy) {
        m_buddy->setUpDown(nullptr);
    }
    m_buddy = buddy;
    if (!buddy) {
        return;
    }
    // A size set explicitly is kept; otherwise the hint supplies the width.
    const int ownWidth = testAttribute(Qt::WA_Resized) ? width() : sizeHint().width();
    const QRect area = buddy->geometry();
    buddy->setGeometry(area.adjusted(0, 0, -ownWidth, 0));
    // QRect::right() is the last pixel inside, hence the + 1: a field at x 10, 100 wide, with a
    // 16-wide control shrinks to 84 and the control starts at 94.
    setGeometry(area.right() + 1 - ownWidth, area.top(), ownWidth, area.height());
    buddy->setUpDown(this);
}

EditCtrl* UpDownCtrl::buddy() const
{
    return m_buddy;
}

void UpDownCtrl::setRange(int lower, int upper)
{
    // Larger values wrap: 40000 is stored as -25536.
    m_lower = low16(lower);
    m_upper = low16(upper);
}

void UpDownCtrl::setPos(int position)
{
    m_pos = low16(position);
}

void UpDownCtrl::step(int delta)
{
    // The sum is made in int, so it cannot wrap at 16 bits before clamping, and min and max accept
    // reversed bounds. From 98, a step of 5 in 0 to 100 reports and applies 2.
    const int target =
        std::clamp(m_pos + delta, std::min<int>(m_lower, m_upper), std::max<int>(m_lower, m_upper));
    if (target == m_pos) {
        return;
    }
    Q_EMIT deltaPos(m_pos, target - m_pos);
    // Stores the target computed before the signal, so a setPos made by a connected slot is
    // overwritten.
    m_pos = int16_t(target);
    writeBuddy();
    // A screen reader speaks the new value of an arrow click or an Up or Down key.
    QAccessibleValueChangeEvent changed(this, int(m_pos));
    sendAccessibleEvent(changed);
}

void UpDownCtrl::sendAccessibleEvent(QAccessibleEvent& event)
{
    QAccessible::updateAccessibility(&event);
}

void UpDownCtrl::writeBuddy()
{
    if (m_buddy) {
        m_buddy->setWindowText(QString::number(m_pos));
    }
}

QSize UpDownCtrl::sizeHint() const
{
    // As wide as a scroll bar, with room for two arrows of that size.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {extent, 2 * extent};
}

void UpDownCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An odd height gives the spare pixel to the lower arrow: 21 splits into 10 and 11.
    const int upperHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upperHeight);
    m_down->setGeometry(0, upperHeight, width(), height() - upperHeight);
}
