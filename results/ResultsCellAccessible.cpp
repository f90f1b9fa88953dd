// SPDX-License-Identifier: MIT

#include "ResultsCellAccessible.h"

#include "CResultsWnd.h"

ResultsCellAccessible::ResultsCellAccessible(CResultsWnd* view, int index)
    : m_view(view)
    , m_index(index)
{}

bool ResultsCellAccessible::isValid() const
{
    // An assistive client may hold a cell after the grid is gone or shows fewer totals, so every
    // use checks again. The column count must be above zero because columnIndex() and rowIndex()
    // divide by it.
    return m_view && m_view->columnCount() > 0 && m_index >= 0 &&
           size_t(m_index) < m_view->results().size();
}

QAccessibleInterface* ResultsCellAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_view.data());
}

QString ResultsCellAccessible::text(QAccessible::Text type) const
{
    if (isValid() && type == QAccessible::Description) {
        return m_view->diceTextAt(std::size_t(m_index));
    }
    if (!isValid() || (type != QAccessible::Name && type != QAccessible::Value)) {
        return QString();
    }
    return QString::number(m_view->results()[size_t(m_index)]);
}

QRect ResultsCellAccessible::rect() const
{
    if (!isShown()) {
        return QRect();
    }
    const QRect grid = m_view->gridArea();
    const int width = m_view->columnWidth();
    const int height = m_view->rowHeight();
    // Rows are counted from the top row. With 5 columns of 40 by 20 pixels and top row 2, index 17
    // is row 3, column 2, so its cell starts 80 pixels right of and 20 below the grid's corner.
    const QRect cell(grid.left() + columnIndex() * width,
                     grid.top() + (rowIndex() - m_view->topRow()) * height, width, height);
    // The part of a cell beyond the grid is cut off, and the rest is given in screen coordinates,
    // which accessibility clients expect.
    const QRect shown = cell.intersected(grid);
    return QRect(m_view->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::Role ResultsCellAccessible::role() const
{
    return QAccessible::Cell;
}

QAccessible::State ResultsCellAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !isShown();
    state.offscreen = state.invisible;
    return state;
}

void* ResultsCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface) {
        // The cast picks the right base before the type is lost in void*: with two base classes,
        // the table cell part need not start at the address of this.
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
}

bool ResultsCellAccessible::isSelected() const
{
    return false;
}

bool ResultsCellAccessible::isShown() const
{
    return isValid() && m_view->isRowVisible(rowIndex());
}

QList<QAccessibleInterface*> ResultsCellAccessible::columnHeaderCells() const
{
    return {};
}

QList<QAccessibleInterface*> ResultsCellAccessible::rowHeaderCells() const
{
    return {};
}

int ResultsCellAccessible::columnIndex() const
{
    // Together with rowIndex() this undoes row * columns + column; -1 stands for a cell that no
    // longer exists.
    return isValid() ? m_index % m_view->columnCount() : -1;
}

int ResultsCellAccessible::rowIndex() const
{
    return isValid() ? m_index / m_view->columnCount() : -1;
}

int ResultsCellAccessible::columnExtent() const
{
    return 1;
}

int ResultsCellAccessible::rowExtent() const
{
    return 1;
}

QAccessibleInterface* ResultsCellAccessible::table() const
{
    return parent();
}
