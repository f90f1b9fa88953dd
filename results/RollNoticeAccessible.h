// SPDX-License-Identifier: MIT

#pragma once

#include "ChildlessAccessible.h"

#include <QAccessibleInterface>
#include <QPointer>
#include <functional>

// The outcome of the last roll, as assistive technology is told it: a notification named by
// the roll's summary (the grid's, the dice tray's), which appears after every roll. Qt 6.4 has no
// announcement event, and the name and description changes it sends reach Orca 43 without their
// text; a notification that shows is spoken wherever the focus is.
class RollNoticeAccessible : public ChildlessAccessible
{
public:
    // Named by text(), over area() in view's coordinates.
    RollNoticeAccessible(QWidget* view, std::function<QString()> text, std::function<QRect()> area);

    void setShown(bool shown) { m_shown = shown; }
    // Hides the registered notice and shows a new one in its place through send, updating notice
    // to the new one's id.
    static void announce(QAccessible::Id& notice,
                         const std::function<void(QAccessibleEvent&)>& send);

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text type) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<QWidget> m_view;
    std::function<QString()> m_text;
    std::function<QRect()> m_area;
    bool m_shown = false;
};
