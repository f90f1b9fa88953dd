// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QMetaObject>
#include <deque>

class CResultsWnd;

// Presents the custom-painted results grid to assistive technology as a read-only table of
// totals, described by the grid's summary. The cells of the rows on screen are showing and
// visible; the others are off screen. Nothing is selected. A press can hold a million totals, so
// cells are made only when asked for, and only a bounded number of them is kept.
class ResultsTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    // However a reader walks the children, at most this many cells stay registered: the oldest
    // off screen go first, and a reader that asks for one again gets a new one.
    static constexpr int MostKeptCells = 4096;

    explicit ResultsTableAccessible(CResultsWnd* view);
    ~ResultsTableAccessible() override;

    static void installFactory();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The cells of these rows that assistive technology has already been given, so that their
    // change of state can be told; the others it will read as they are.
    QList<QAccessibleInterface*> knownCellsOfRows(int firstRow, int endRow) const;

private:
    static QAccessibleInterface* create(const QString& className, QObject* object);

    CResultsWnd* view() const;
    QWidget* scrollBar() const;
    int cellCount() const;
    QAccessibleInterface* cell(int index) const;
    void forgetCells();
    void forgetOldestCellOffScreen() const;

    // Cells have no object of their own; the registry owns them, we keep their ids, and their
    // indexes in the order they were made.
    mutable QHash<int, QAccessible::Id> m_cellIds;
    mutable std::deque<int> m_cellOrder;
    // A press forgets the cells of the last one, whether or not a bridge passes on the reset.
    QMetaObject::Connection m_pressShown;
};
