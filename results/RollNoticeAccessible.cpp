// SPDX-License-Identifier: MIT

#include "RollNoticeAccessible.h"

#include <QWidget>

RollNoticeAccessible::RollNoticeAccessible(QWidget* view, std::function<QString()> text,
                                           std::function<QRect()> area)
    : m_view(view)
    , m_text(std::move(text))
    , m_area(std::move(area))
{}

void RollNoticeAccessible::announce(QAccessible::Id& notice,
                                    const std::function<void(QAccessibleEvent&)>& send)
{
    auto* last = static_cast<RollNoticeAccessible*>(QAccessible::accessibleInterface(notice));
    last->setShown(false);
    QAccessibleEvent hidden(last, QAccessible::ObjectHide);
    send(hidden);
    // A new notice each roll, so that every roll is news, even one with the same summary, and no
    // reader speaks the name it kept of the last one: AT-SPI clients keep names by object.
    auto* next = new RollNoticeAccessible(last->m_view, last->m_text, last->m_area);
    QAccessible::deleteAccessibleInterface(notice);
    next->setShown(true);
    notice = QAccessible::registerAccessibleInterface(next);
    QAccessibleEvent shown(next, QAccessible::ObjectShow);
    send(shown);
}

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
    return isValid() && type == QAccessible::Name ? m_text() : QString();
}

QRect RollNoticeAccessible::rect() const
{
    if (!isValid()) {
        return QRect();
    }
    const QRect area = m_area();
    return QRect(m_view->mapToGlobal(area.topLeft()), area.size());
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
