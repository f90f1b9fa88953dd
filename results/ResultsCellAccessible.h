// SPDX-License-Identifier: MIT

#pragma once

#include "ChildlessAccessible.h"

#include <QAccessibleInterface>
#include <QPointer>

class CResultsWnd;

// One total of the results grid, as a read-only table cell named by its value.
class ResultsCellAccessible : public ChildlessAccessible, public QAccessibleTableCellInterface
{
public:
    ResultsCellAccessible(CResultsWnd* view, int index);

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text type) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface* table() const override;

    // Whether the cell is in one of the rows on screen.
    bool isShown() const;

private:
    QPointer<CResultsWnd> m_view;
    int m_index;
};
