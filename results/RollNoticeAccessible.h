// SPDX-License-Identifier: MIT

#pragma once

#include "ChildlessAccessible.h"

#include <QAccessibleInterface>
#include <QPointer>

class CResultsWnd;

// The outcome of the last press, as assistive technology is told it: a notification named by
// the grid's summary, which appears after every press. Qt 6.4 has no announcement event, and
// the name and description changes it sends reach Orca 43 without their text; a notification
// that shows is spoken wherever the focus is.
class RollNoticeAccessible : public ChildlessAccessible
{
public:
    explicit RollNoticeAccessible(CResultsWnd* view);

    void setShown(bool shown) { m_shown = shown; }

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text type) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<CResultsWnd> m_view;
    bool m_shown = false;
};
