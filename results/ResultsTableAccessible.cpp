// SPDX-License-Identifier: MIT

#include "ResultsTableAccessible.h"

#include "AccessibleFactory.h"
#include "CResultsWnd.h"
#include "ResultsCellAccessible.h"

#include <QScrollBar>
#include <algorithm>

ResultsTableAccessible::ResultsTableAccessible(CResultsWnd* view)
    : QAccessibleWidget(view, QAccessible::Table)
    , m_pressShown(
          QObject::connect(view, &CResultsWnd::totalsShown, view, [this] { forgetCells(); }))
{}

ResultsTableAccessible::~ResultsTableAccessible()
{
    // The connection's context is the view, not this interface, which is no QObject. Left
    // connected, it would call forgetCells() on a destroyed object at the next press.
    QObject::disconnect(m_pressShown);
    forgetCells();
}

void ResultsTableAccessible::installFactory()
{
    installAccessibleFactoryOnce(&ResultsTableAccessible::create);
}

QAccessibleInterface* ResultsTableAccessible::create(const QString& className, QObject* object)
{
    // Qt offers a factory the names of an object's class and its base classes in turn; null leaves
    // the other names to other factories.
    if (className != QLatin1String(CResultsWnd::staticMetaObject.className())) {
        return nullptr;
    }
    auto* view = qobject_cast<CResultsWnd*>(object);
    // The accessibility cache takes ownership of the interface.
    return view != nullptr ? new ResultsTableAccessible(view) : nullptr;
}

CResultsWnd* ResultsTableAccessible::view() const
{
    // The cast holds because the constructor accepts nothing but a CResultsWnd as the widget.
    return static_cast<CResultsWnd*>(widget());
}

QWidget* ResultsTableAccessible::scrollBar() const
{
    return view()->scrollBar();
}

int ResultsTableAccessible::cellCount() const
{
    // Without columns a total has no row or column, so the table then counts as empty, even if
    // totals are held.
    return view()->columnCount() > 0 ? int(view()->results().size()) : 0;
}

QAccessibleInterface* ResultsTableAccessible::cell(int index) const
{
    // A cell is found by its index while it stays registered, so asking twice gives the same
    // interface. Otherwise it is made, registered and noted in both m_cellIds and m_cellOrder,
    // which must hold the same indexes.
    const auto known = m_cellIds.constFind(index);
    if (known != m_cellIds.constEnd()) {
        return QAccessible::accessibleInterface(*known);
    }
    // Room is made before the new cell goes in, so the one being returned can't be the one
    // deleted.
    if (m_cellIds.size() >= MostKeptCells) {
        forgetOldestCellOffScreen();
    }
    auto* created = new ResultsCellAccessible(view(), index);
    m_cellIds.insert(index, QAccessible::registerAccessibleInterface(created));
    m_cellOrder.push_back(index);
    return created;
}

void ResultsTableAccessible::forgetCells()
{
    // This destroys the cell objects, so a pointer from cell() must not be kept across a press.
    // The ids are cleared only after the loop has used them.
    for (const QAccessible::Id id : std::as_const(m_cellIds)) {
        QAccessible::deleteAccessibleInterface(id);
    }
    m_cellIds.clear();
    m_cellOrder.clear();
}

// The cells on screen stay: they are told when they leave it.
void ResultsTableAccessible::forgetOldestCellOffScreen() const
{
    const int columns = columnCount();
    // A cell on screen moves from the front to the back, which keeps the size the same, so the
    // loop makes at most one full turn; if all are on screen, none is deleted. With 5 columns,
    // rows 0 to 5 on screen and the order 3, 40, 7, index 3 goes to the back, 40 in row 8 is
    // deleted, and 7, 3 remain.
    for (std::size_t looked = 0; looked < m_cellOrder.size(); ++looked) {
        const int index = m_cellOrder.front();
        m_cellOrder.pop_front();
        if (columns > 0 && view()->isRowVisible(index / columns)) {
            m_cellOrder.push_back(index);
            continue;
        }
        // take() removes the id from the hash just as the index has left the queue, so the two
        // stay in step.
        QAccessible::deleteAccessibleInterface(m_cellIds.take(index));
        return;
    }
}

void* ResultsTableAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString ResultsTableAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Description) {
        return view()->summary();
    }
    QString text = QAccessibleWidget::text(type);
    // A name set on the widget wins; the general one is used only when there is none.
    if (type == QAccessible::Name && text.isEmpty()) {
        return CResultsWnd::tr("Roll Results");
    }
    return text;
}

int ResultsTableAccessible::childCount() const
{
    // The scroll bar is the last child, after the cells. With 12 totals, children 0 to 11 are
    // cells and child 12 is the bar; child() and indexOfChild() rely on the same order.
    return cellCount() + 1;
}

QAccessibleInterface* ResultsTableAccessible::child(int index) const
{
    if (index >= 0 && index < cellCount()) {
        return cell(index);
    }
    if (index == cellCount()) {
        return QAccessible::queryAccessibleInterface(scrollBar());
    }
    return nullptr;
}

int ResultsTableAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr) {
        return -1;
    }
    if (child->object() == scrollBar()) {
        return cellCount();
    }
    // Qt's interface accessors are not const, although they only look the interface up.
    auto* cellInterface = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    // A cell of another table has indexes too, so the cell must name this very table before its
    // row and column are used.
    if (cellInterface == nullptr || cellInterface->table() != this) {
        return -1;
    }
    return cellInterface->rowIndex() * columnCount() + cellInterface->columnIndex();
}

QAccessibleInterface* ResultsTableAccessible::childAt(int x, int y) const
{
    const QPoint local = view()->mapFromGlobal(QPoint(x, y));
    QWidget* bar = scrollBar();
    if (bar->geometry().contains(local)) {
        return QAccessible::queryAccessibleInterface(bar);
    }
    const QRect grid = view()->gridArea();
    const int width = view()->columnWidth();
    const int height = view()->rowHeight();
    // The sizes are checked before they divide below.
    if (!grid.contains(local) || width <= 0 || height <= 0) {
        return nullptr;
    }
    const int column = (local.x() - grid.left()) / width;
    const int visualRow = (local.y() - grid.top()) / height;
    // Part of the grid may lie past the last column or the last visible row; a point there belongs
    // to no cell.
    if (column >= columnCount() || visualRow >= CResultsWnd::VisibleRows) {
        return nullptr;
    }
    return cellAt(view()->topRow() + visualRow, column);
}

QAccessibleInterface* ResultsTableAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface* ResultsTableAccessible::summary() const
{
    return nullptr;
}

QAccessibleInterface* ResultsTableAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    // The product is made in 64 bits, as a large row from a caller could overflow an int. The last
    // row may be partly filled: with 12 totals in 5 columns, row 2, column 3 gives index 13 and so
    // no cell.
    const qint64 index = qint64(row) * columnCount() + column;
    return index < cellCount() ? cell(int(index)) : nullptr;
}

// Nothing in the grid is ever selected: the rows on screen are shown, and their cells say so in
// their states, so a screen reader does not call every cell "selected".
int ResultsTableAccessible::selectedCellCount() const
{
    return 0;
}

QList<QAccessibleInterface*> ResultsTableAccessible::selectedCells() const
{
    return {};
}

QString ResultsTableAccessible::columnDescription(int /*column*/) const
{
    return QString();
}

QString ResultsTableAccessible::rowDescription(int /*row*/) const
{
    return QString();
}

int ResultsTableAccessible::selectedColumnCount() const
{
    return 0;
}

int ResultsTableAccessible::selectedRowCount() const
{
    return 0;
}

int ResultsTableAccessible::columnCount() const
{
    return std::max(view()->columnCount(), 0);
}

int ResultsTableAccessible::rowCount() const
{
    const int columns = columnCount();
    // Rounds up so that a partly filled last row counts: 12 totals in 5 columns give 16 / 5 = 3
    // rows.
    return columns > 0 ? (cellCount() + columns - 1) / columns : 0;
}

QList<int> ResultsTableAccessible::selectedColumns() const
{
    return {};
}

QList<int> ResultsTableAccessible::selectedRows() const
{
    return {};
}

bool ResultsTableAccessible::isColumnSelected(int /*column*/) const
{
    return false;
}

bool ResultsTableAccessible::isRowSelected(int /*row*/) const
{
    return false;
}

// The grid is display only: a reader cannot select in it.
bool ResultsTableAccessible::selectRow(int /*row*/)
{
    return false;
}

bool ResultsTableAccessible::selectColumn(int /*column*/)
{
    return false;
}

bool ResultsTableAccessible::unselectRow(int /*row*/)
{
    return false;
}

bool ResultsTableAccessible::unselectColumn(int /*column*/)
{
    return false;
}

QList<QAccessibleInterface*> ResultsTableAccessible::knownCellsOfRows(int firstRow,
                                                                      int endRow) const
{
    QList<QAccessibleInterface*> cells;
    const qint64 columns = columnCount();
    // endRow is itself not included, and the end is held to the number of cells, so callers may
    // pass rows beyond the last.
    const qint64 end = std::min(qint64(endRow) * columns, qint64(cellCount()));
    for (qint64 index = qint64(std::max(firstRow, 0)) * columns; index < end; ++index) {
        // Looks in the hash rather than calling cell(), which would register new cells and could
        // delete one already in the list.
        const auto known = m_cellIds.constFind(int(index));
        if (known != m_cellIds.constEnd()) {
            cells.append(QAccessible::accessibleInterface(*known));
        }
    }
    return cells;
}

void ResultsTableAccessible::modelChange(QAccessibleTableModelChangeEvent* /*event*/)
{
    // Whatever the event describes, all cells go; they are made again when asked for, so a second
    // reset after totalsShown does no harm.
    forgetCells();
}
