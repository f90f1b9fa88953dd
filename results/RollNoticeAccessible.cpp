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

QObject* RollNoticeAccessible::object() const
{
    return nullptr;
}

// The notice belongs to the window, not to the table: a reader then says the window's name
// before the sentence, not the table's name and size as well.
QAccessibleInterface* RollNoticeAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_view->window());
}

QAccessibleInterface* RollNoticeAccessible::child(int /*index*/) const
{
    return nullptr;
}

int RollNoticeAccessible::childCount() const
{
    return 0;
}

int RollNoticeAccessible::indexOfChild(const QAccessibleInterface* /*child*/) const
{
    return -1;
}

QAccessibleInterface* RollNoticeAccessible::childAt(int /*x*/, int /*y*/) const
{
    return nullptr;
}

QString RollNoticeAccessible::text(QAccessible::Text type) const
{
    return isValid() && type == QAccessible::Name ? m_view->summary() : QString();
}

void RollNoticeAccessible::setText(QAccessible::Text /*type*/, const QString& /*text*/) {}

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
