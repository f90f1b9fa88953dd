// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleInterface>

// An accessible part of the grid that is no widget of its own, has no children and takes no
// text: a cell, or the notice of a press.
class ChildlessAccessible : public QAccessibleInterface
{
public:
    QObject* object() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void setText(QAccessible::Text type, const QString& text) override;
};
