// SPDX-License-Identifier: MIT

#include "RollNoticeAccessible.h"

#include "CResultsWnd.h"

RollNoticeAccessible::RollNoticeAccessible(CResultsWnd* view)
    : m_view(view)
{}

bool RollNoticeAccessible::isValid() const
{
    return !m_view.isNull();
}

// The notice belongs to the window, not to the table: a reader then says the window's name
// before the sentence, not the table's name and size as well.
QAccessibleInterface* RollNoticeAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_view->window());
}

QString RollNoticeAccessible::text(QAccessible::Text type) const
{
    return isValid() && type == QAccessible::Name ? m_view->summary() : QString();
}

QRect RollNoticeAccessible::rect() const
{
    if (!isValid()) {
        return QRect();
    }
    const QRect grid = m_view->gridArea();
    return QRect(m_view->mapToGlobal(grid.topLeft()), grid.size());
}

QAccessible::Role RollNoticeAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State RollNoticeAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !m_shown || !isValid() || !m_view->isVisible();
    return state;
}
