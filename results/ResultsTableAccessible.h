// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>
#include <QHash>

class CResultsWnd;

// Presents the custom-painted results grid to assistive technology as a read-only table of
// totals, described by the grid's summary. The cells of the rows on screen are showing and
// visible; the others are off screen. Nothing is selected.
class ResultsTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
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

    // Cells have no object of their own; the registry owns them, we keep their ids.
    mutable QHash<int, QAccessible::Id> m_cellIds;
};
