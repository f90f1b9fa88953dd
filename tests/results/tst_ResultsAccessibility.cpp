#include "CResultsWnd.h"
#include "ResultsTestRoll.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>

namespace {

struct SentEvent
{
    QAccessible::Event type;
    QObject* object;
    int modelChange;
};

// Qt drops accessibility events unless a platform bridge is listening, which the offscreen
// platform never is, so the view's notifications are recorded where they leave it.
class RecordingResultsWnd : public CResultsWnd
{
public:
    std::vector<SentEvent> sent;

    bool wasSent(QAccessible::Event type, int modelChange = -1) const
    {
        return std::any_of(sent.begin(), sent.end(), [&](const SentEvent& event) {
            return event.object == this && event.type == type && event.modelChange == modelChange;
        });
    }

protected:
    void sendAccessibleEvent(QAccessibleEvent& event) override
    {
        int modelChange = -1;
        if (event.type() == QAccessible::TableModelChanged) {
            modelChange = static_cast<QAccessibleTableModelChangeEvent&>(event).modelChangeType();
        }
        sent.push_back({event.type(), event.object(), modelChange});
        CResultsWnd::sendAccessibleEvent(event);
    }
};

QList<int> rowsFrom(int first, int last)
{
    QList<int> rows;
    for (int row = first; row <= last; ++row) {
        rows.append(row);
    }
    return rows;
}

} // namespace

class tst_ResultsAccessibility : public QObject
{
    Q_OBJECT

private:
    RecordingResultsWnd* m_view = nullptr;

    QAccessibleInterface* viewInterface() const
    {
        return QAccessible::queryAccessibleInterface(m_view);
    }
    QAccessibleTableInterface* table() const { return viewInterface()->tableInterface(); }

private Q_SLOTS:
    void init();
    void cleanup();

    void exposedAsTable();
    void emptyBeforeFirstRoll();
    void cellsCarryTheirTotals();
    void visibleRowsAreSelected_data();
    void visibleRowsAreSelected();
    void selectionFollowsScrollBar();
    void newRollResetsTheTable();
    void modelResetDropsOldCells();
    void cellGeometryMatchesTheGrid();
};

void tst_ResultsAccessibility::init()
{
    m_view = new RecordingResultsWnd;
    QVERIFY(showWithRoomToSpare(*m_view));
}

void tst_ResultsAccessibility::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

void tst_ResultsAccessibility::exposedAsTable()
{
    QAccessibleInterface* iface = viewInterface();
    QVERIFY(iface != nullptr);
    QCOMPARE(iface->role(), QAccessible::Table);
    QVERIFY(iface->tableInterface() != nullptr);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Roll Results"));
}

void tst_ResultsAccessibility::emptyBeforeFirstRoll()
{
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(table()->cellAt(0, 0), nullptr);
    QVERIFY(table()->selectedRows().isEmpty());
    QCOMPARE(viewInterface()->text(QAccessible::Description), QStringLiteral("No totals"));
}

void tst_ResultsAccessibility::cellsCarryTheirTotals()
{
    showRoll(*m_view, {4, -3, 12, 7, 9, 1, 18, 2, 5, 11}, 4);
    QCOMPARE(table()->rowCount(), 3);
    QCOMPARE(table()->columnCount(), 4);
    QCOMPARE(viewInterface()->text(QAccessible::Description), QStringLiteral("10 totals"));

    QAccessibleInterface* cell = table()->cellAt(0, 1);
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("-3"));
    QCOMPARE(cell->parent(), viewInterface());
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 0);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);
    QCOMPARE(table()->cellAt(0, 1), cell);

    QCOMPARE(table()->cellAt(2, 1)->text(QAccessible::Name), QStringLiteral("11"));
    QCOMPARE(table()->cellAt(2, 2), nullptr);
    QCOMPARE(table()->cellAt(0, 4), nullptr);

    // Cells first, in reading order, then the scroll bar.
    QCOMPARE(viewInterface()->childCount(), 11);
    QCOMPARE(viewInterface()->child(6)->text(QAccessible::Name), QStringLiteral("18"));
    QCOMPARE(viewInterface()->indexOfChild(table()->cellAt(1, 2)), 6);
    QCOMPARE(viewInterface()->child(10)->object(), m_view->scrollBar());
}

void tst_ResultsAccessibility::visibleRowsAreSelected_data()
{
    QTest::addColumn<int>("totals");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<QList<int>>("selected");

    QTest::newRow("all rows fit") << 20 << 0 << rowsFrom(0, 3);
    QTest::newRow("first six") << 100 << 0 << rowsFrom(0, 5);
    QTest::newRow("scrolled") << 100 << 4 << rowsFrom(4, 9);
    QTest::newRow("at the end") << 100 << 11 << rowsFrom(11, 16);
}

void tst_ResultsAccessibility::visibleRowsAreSelected()
{
    QFETCH(int, totals);
    QFETCH(int, topRow);
    QFETCH(QList<int>, selected);

    showRoll(*m_view, countingTotals(totals), 6);
    m_view->OnVScroll(CResultsWnd::ThumbPosition, topRow);
    QCOMPARE(table()->selectedRows(), selected);
    QCOMPARE(table()->selectedRowCount(), selected.size());
    QVERIFY(!table()->isRowSelected(selected.first() - 1));
    QVERIFY(table()->isRowSelected(selected.last()));
    QVERIFY(!table()->isRowSelected(selected.last() + 1));

    const int firstShown = selected.first() * 6;
    const int shown = std::min(totals, (selected.last() + 1) * 6) - firstShown;
    QCOMPARE(table()->selectedCellCount(), shown);
    const QList<QAccessibleInterface*> cells = table()->selectedCells();
    QCOMPARE(cells.size(), shown);
    QCOMPARE(cells.first()->text(QAccessible::Name), QString::number(firstShown + 1));
    QVERIFY(cells.first()->tableCellInterface()->isSelected());
    QVERIFY(cells.first()->state().selected);
}

void tst_ResultsAccessibility::selectionFollowsScrollBar()
{
    showRoll(*m_view, countingTotals(100), 6);
    QAccessibleInterface* firstRowCell = table()->cellAt(0, 0);
    QVERIFY(firstRowCell->tableCellInterface()->isSelected());
    m_view->sent.clear();

    m_view->scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);

    QCOMPARE(table()->selectedRows(), rowsFrom(6, 11));
    QVERIFY(!firstRowCell->tableCellInterface()->isSelected());
    QVERIFY(firstRowCell->state().invisible);
    QVERIFY(m_view->wasSent(QAccessible::SelectionWithin));
}

void tst_ResultsAccessibility::newRollResetsTheTable()
{
    showRoll(*m_view, countingTotals(100), 6);
    m_view->sent.clear();

    showRoll(*m_view, {42, 43}, 10);

    QVERIFY(m_view->wasSent(QAccessible::TableModelChanged,
                            QAccessibleTableModelChangeEvent::ModelReset));
    QVERIFY(m_view->wasSent(QAccessible::DescriptionChanged));
    QCOMPARE(viewInterface()->text(QAccessible::Description), QStringLiteral("2 totals"));
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(table()->columnCount(), 10);
    QCOMPARE(table()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("43"));
    QCOMPARE(table()->cellAt(3, 3), nullptr);
}

void tst_ResultsAccessibility::modelResetDropsOldCells()
{
    showRoll(*m_view, countingTotals(100), 6);
    const QAccessible::Id oldCell = QAccessible::uniqueId(table()->cellAt(3, 3));
    QVERIFY(QAccessible::accessibleInterface(oldCell) != nullptr);

    // What Qt hands the table when a bridge receives the view's reset.
    QAccessibleTableModelChangeEvent reset(m_view, QAccessibleTableModelChangeEvent::ModelReset);
    table()->modelChange(&reset);

    QCOMPARE(QAccessible::accessibleInterface(oldCell), nullptr);
    QAccessibleInterface* fresh = table()->cellAt(3, 3);
    QVERIFY(fresh != nullptr);
    QCOMPARE(fresh->text(QAccessible::Name), QStringLiteral("22"));
}

void tst_ResultsAccessibility::cellGeometryMatchesTheGrid()
{
    showRoll(*m_view, countingTotals(100), 6);
    m_view->OnVScroll(CResultsWnd::ThumbPosition, 2);
    const QRect viewOnScreen(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());

    QAccessibleInterface* shown = table()->cellAt(3, 4);
    const QRect shownRect = shown->rect();
    QVERIFY(!shownRect.isEmpty());
    QVERIFY(viewOnScreen.contains(shownRect));
    QCOMPARE(viewInterface()->childAt(shownRect.center().x(), shownRect.center().y()), shown);
    // Row 3 is the second row on screen.
    QCOMPARE(shownRect.top() - table()->cellAt(2, 4)->rect().top(), m_view->fontMetrics().height());

    QVERIFY(table()->cellAt(1, 4)->rect().isEmpty());
    QVERIFY(table()->cellAt(8, 0)->rect().isEmpty());

    const QRect barRect = viewInterface()->child(100)->rect();
    QCOMPARE(viewInterface()->childAt(barRect.center().x(), barRect.center().y())->object(),
             m_view->scrollBar());
}

QTEST_MAIN(tst_ResultsAccessibility)
#include "tst_ResultsAccessibility.moc"
