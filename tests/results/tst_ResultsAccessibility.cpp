// SPDX-License-Identifier: MIT

#include "CResultsWnd.h"
#include "ResultsTableAccessible.h"
#include "ResultsTestRoll.h"
#include "RollRequest.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>
#include <set>

namespace {

// Tests what a screen reader learns from the results grid: its table, cells and scroll bar, and
// the events that report scrolling and new rolls. RecordingResultsWnd overrides the view's event
// hook and copies each event into a SentEvent before passing it on, since the source's name and
// state may have changed by the time a test looks. Its query methods then reduce that list to
// short strings or ids to compare. The tests get a new view from init, feed it with showRoll,
// usually clear the record to drop the setup's events, act, and compare. Lifetimes of cells and
// notices are followed through ids, which can be looked up even after the interface is gone.
struct SentEvent
{
    QAccessible::Event type;
    QObject* object;
    // The kind of table change for a TableModelChanged event, and -1 for other types.
    int modelChange;
    // What a bridge reads from the source as it sends the event.
    QAccessible::Role role;
    QString name;
    QString description;
    // True as well when the event had no source interface, so such an event can't pass for a show.
    bool invisible;
    QAccessible::Id id;
};

// Qt drops accessibility events unless a platform bridge is listening, which the offscreen
// platform never is, so the view's notifications are recorded where they leave it.
class RecordingResultsWnd : public CResultsWnd
{
public:
    // Grows from the view's creation on; tests clear it just before the step they examine.
    std::vector<SentEvent> sent;

    // The totals of the cells that were told they left ("-") or entered ("+") the screen.
    QStringList cellChanges() const
    {
        QStringList changes;
        for (const SentEvent& event : sent) {
            // The event type and the source's state must agree. A hide sent while the cell still
            // claims to be visible is left out, and the comparison with the expected list then
            // fails.
            if (event.role == QAccessible::Cell && event.type == QAccessible::ObjectHide &&
                event.invisible) {
                changes << QLatin1Char('-') + event.name;
            } else if (event.role == QAccessible::Cell && event.type == QAccessible::ObjectShow &&
                       !event.invisible) {
                changes << QLatin1Char('+') + event.name;
            }
        }
        // The order in which cells report is not tested, so the list is sorted, and expected lists
        // must be sorted too. '+' sorts before '-'.
        changes.sort();
        return changes;
    }

    // The notifications shown and hidden, in order: "+name" for a show, "-" for a hide.
    QStringList notices() const
    {
        QStringList notices;
        for (const SentEvent& event : sent) {
            if (event.role != QAccessible::Notification) {
                continue;
            }
            if (event.type == QAccessible::ObjectShow && !event.invisible) {
                notices << QLatin1Char('+') + event.name;
            } else if (event.type == QAccessible::ObjectHide && event.invisible) {
                // The name is left out, so a hide compares equal whichever summary the notice
                // carried.
                notices << QStringLiteral("-");
            } else {
                // A notice whose state contradicts its event, or an event of another type, shows
                // up as an odd entry instead of vanishing from the list.
                notices << QStringLiteral("? event %1").arg(int(event.type));
            }
        }
        return notices;
    }

    // The notices shown, in order.
    std::vector<QAccessible::Id> shownNotices() const
    {
        std::vector<QAccessible::Id> ids;
        for (const SentEvent& event : sent) {
            if (event.role == QAccessible::Notification && event.type == QAccessible::ObjectShow) {
                ids.push_back(event.id);
            }
        }
        return ids;
    }

    // Counts only events sent for the view itself. With the default modelChange no
    // TableModelChanged event can match; for that type the caller has to name the kind of change.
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
            // Qt uses this subclass for TableModelChanged events, so the cast holds only under the
            // type check above.
            modelChange = static_cast<QAccessibleTableModelChangeEvent&>(event).modelChangeType();
        }
        QAccessibleInterface* source = event.accessibleInterface();
        // Reads the source now, while it is in the state a bridge would see. uniqueId also
        // registers an interface that has no id yet.
        sent.push_back({event.type(), event.object(), modelChange,
                        source ? source->role() : QAccessible::NoRole,
                        source ? source->text(QAccessible::Name) : QString(),
                        source ? source->text(QAccessible::Description) : QString(),
                        source ? bool(source->state().invisible) : true,
                        source ? QAccessible::uniqueId(source) : QAccessible::Id()});
        // Passing the event on after recording it keeps the view's own handling in play.
        CResultsWnd::sendAccessibleEvent(event);
    }
};

// The ids whose interfaces are still registered.
int stillRegistered(const std::vector<QAccessible::Id>& ids)
{
    return int(std::count_if(ids.begin(), ids.end(), [](QAccessible::Id id) {
        return QAccessible::accessibleInterface(id) != nullptr;
    }));
}

// Both ends are included: rowsFrom(4, 9) gives six rows. A last below first gives an empty list.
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
    // Owned by the fixture: made in init and deleted in cleanup, so no cells, notices or recorded
    // events carry over between tests or data rows.
    RecordingResultsWnd* m_view = nullptr;

    // Asks Qt again on each call. Qt caches the interface of an object, so repeated calls give the
    // same pointer, and tests may compare it with a cell's parent.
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
    void visibleRowsAreShowing_data();
    void visibleRowsAreShowing();
    void showingFollowsTheScrollBar();
    void cellsTellTheirChangeOfShowing_data();
    void cellsTellTheirChangeOfShowing();
    void everyRollIsToldAsANotification();
    void eachPressIsToldByANoticeOfItsOwn();
    void newRollResetsTheTable();
    void modelResetDropsOldCells();
    void aNewPressForgetsTheCellsOfTheLast_data();
    void aNewPressForgetsTheCellsOfTheLast();
    void aMillionTotalsReadAsATable();
    void walkingEveryChildKeepsABoundedNumberOfCells();
    void cellGeometryMatchesTheGrid();
};

void tst_ResultsAccessibility::init()
{
    m_view = new RecordingResultsWnd;
    // The view must be exposed before a test runs, because the tests compare screen geometry and
    // the showing state of cells.
    QVERIFY(showWithRoomToSpare(*m_view));
}

void tst_ResultsAccessibility::cleanup()
{
    // Runs after a failed test too, so a view is not left behind for the next one.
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
    // Before the first roll the table has no rows, and asking for cell (0, 0) must give null
    // instead of a blank cell.
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(table()->cellAt(0, 0), nullptr);
    QVERIFY(table()->selectedRows().isEmpty());
    QCOMPARE(viewInterface()->text(QAccessible::Description), QStringLiteral("No totals"));
}

void tst_ResultsAccessibility::cellsCarryTheirTotals()
{
    // Ten totals in four columns make rows of 4, 4 and 2, so the last row ends at column 1.
    showRoll(*m_view, {4, -3, 12, 7, 9, 1, 18, 2, 5, 11}, 4);
    QCOMPARE(table()->rowCount(), 3);
    QCOMPARE(table()->columnCount(), 4);
    QCOMPARE(viewInterface()->text(QAccessible::Description),
             QStringLiteral("10 totals, sum 66, mean 6.60, lowest -3, highest 18"));

    QAccessibleInterface* cell = table()->cellAt(0, 1);
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("-3"));
    QCOMPARE(cell->parent(), viewInterface());
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 0);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);
    // Asking twice must give the same interface, as a reader keeps hold of the cells it was given.
    QCOMPARE(table()->cellAt(0, 1), cell);

    QCOMPARE(table()->cellAt(2, 1)->text(QAccessible::Name), QStringLiteral("11"));
    // Inside the table's 3 by 4 bounds but past the last total: index 2 * 4 + 2 = 10, while the
    // last is 9.
    QCOMPARE(table()->cellAt(2, 2), nullptr);
    // A column outside the grid must not wrap round to the first cell of row 1.
    QCOMPARE(table()->cellAt(0, 4), nullptr);

    // Cells first, in reading order, then the scroll bar.
    QCOMPARE(viewInterface()->childCount(), 11);
    // Child 6 is row 1, column 2, as 1 * 4 + 2 = 6. The next line checks the same mapping in
    // reverse.
    QCOMPARE(viewInterface()->child(6)->text(QAccessible::Name), QStringLiteral("18"));
    QCOMPARE(viewInterface()->indexOfChild(table()->cellAt(1, 2)), 6);
    QCOMPARE(viewInterface()->child(10)->object(), m_view->scrollBar());
}

void tst_ResultsAccessibility::visibleRowsAreShowing_data()
{
    QTest::addColumn<int>("totals");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<QList<int>>("shown");

    // Twenty totals in six columns make four rows, fewer than the six the grid can show.
    QTest::newRow("all rows fit") << 20 << 0 << rowsFrom(0, 3);
    QTest::newRow("first six") << 100 << 0 << rowsFrom(0, 5);
    QTest::newRow("scrolled") << 100 << 4 << rowsFrom(4, 9);
    // 100 totals make 17 rows, 0 to 16, so the last full screen starts at row 11.
    QTest::newRow("at the end") << 100 << 11 << rowsFrom(11, 16);
}

void tst_ResultsAccessibility::visibleRowsAreShowing()
{
    QFETCH(int, totals);
    QFETCH(int, topRow);
    QFETCH(QList<int>, shown);

    showRoll(*m_view, countingTotals(totals), 6);
    m_view->OnVScroll(CResultsWnd::ThumbPosition, topRow);
    for (int row = 0; row < table()->rowCount(); ++row) {
        const bool onScreen = shown.contains(row);
        for (int column = 0; column < 6; ++column) {
            QAccessibleInterface* cell = table()->cellAt(row, column);
            // The last row may be short: with 20 totals, row 3 has cells in columns 0 and 1 only.
            if (cell == nullptr) {
                continue;
            }
            const QString where = QStringLiteral("row %1 column %2").arg(row).arg(column);
            // Cells outside the visible rows still exist, but must be both invisible and offscreen
            // and have an empty rectangle. A reader can then walk the whole table without taking a
            // hidden cell for one on screen.
            QVERIFY2(cell->state().invisible == !onScreen, qPrintable(where));
            QVERIFY2(cell->state().offscreen == !onScreen, qPrintable(where));
            QVERIFY2(!cell->state().selected, qPrintable(where));
            QVERIFY2(!cell->tableCellInterface()->isSelected(), qPrintable(where));
            QVERIFY2(cell->rect().isEmpty() == !onScreen, qPrintable(where));
        }
        QVERIFY(!table()->isRowSelected(row));
    }
    // Nothing in the grid is selected, whatever is on screen.
    QVERIFY(table()->selectedRows().isEmpty());
    QCOMPARE(table()->selectedRowCount(), 0);
    QCOMPARE(table()->selectedCellCount(), 0);
    QVERIFY(table()->selectedCells().isEmpty());
}

void tst_ResultsAccessibility::showingFollowsTheScrollBar()
{
    showRoll(*m_view, countingTotals(100), 6);
    // Both cells are taken before the scroll and asked again after it, so their state has to
    // follow the view rather than be fixed when they are made.
    QAccessibleInterface* firstRowCell = table()->cellAt(0, 0);
    QAccessibleInterface* seventhRowCell = table()->cellAt(6, 0);
    QVERIFY(!firstRowCell->state().invisible);
    QVERIFY(seventhRowCell->state().invisible);
    m_view->sent.clear();

    // Goes through the scroll bar rather than OnVScroll, to test that path. A page is six rows, so
    // rows 6 to 11 replace rows 0 to 5.
    m_view->scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);

    QVERIFY(firstRowCell->state().invisible);
    QVERIFY(!seventhRowCell->state().invisible);
    QVERIFY(m_view->wasSent(QAccessible::VisibleDataChanged));
    // Scrolling must not be reported as a change of selection, as nothing in the grid can be
    // selected.
    QVERIFY(!m_view->wasSent(QAccessible::SelectionWithin));
}

void tst_ResultsAccessibility::cellsTellTheirChangeOfShowing_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("changes");

    // 100 totals in 6 columns, from top row 2; the first column's cells of rows 0 to 16 are
    // known to the reader, and show totals 1, 7, 13, ...
    const auto total = [](int row) { return QString::number(row * 6 + 1); };
    // The screen goes from rows 2 to 7 to rows 3 to 8: row 8 enters with total 49, and row 2
    // leaves with total 13.
    QTest::newRow("line down") << int(CResultsWnd::LineDown) << 0
                               << QStringList{QLatin1Char('+') + total(8),
                                              QLatin1Char('-') + total(2)};
    // Rows 1 to 6 are now on screen, so row 1 enters with total 7 and row 7 leaves with total 43.
    QTest::newRow("line up") << int(CResultsWnd::LineUp) << 0
                             << QStringList{QLatin1Char('+') + total(1),
                                            QLatin1Char('-') + total(7)};
    // From rows 2 to 7 to rows 11 to 16: six cells leave and six enter, with none staying.
    QStringList far;
    for (int row = 2; row < 8; ++row) {
        far << QLatin1Char('-') + total(row);
    }
    for (int row = 11; row < 17; ++row) {
        far << QLatin1Char('+') + total(row);
    }
    // Matches the sorted order of cellChanges(). The sort is by text, so "+103" comes before
    // "+67".
    far.sort();
    QTest::newRow("to the end, no row in common") << int(CResultsWnd::Bottom) << 0 << far;
    // Scrolling to the row already at the top must send nothing about cells.
    QTest::newRow("no move") << int(CResultsWnd::ThumbPosition) << 2 << QStringList();
}

void tst_ResultsAccessibility::cellsTellTheirChangeOfShowing()
{
    QFETCH(int, code);
    QFETCH(int, position);
    QFETCH(QStringList, changes);

    showRoll(*m_view, countingTotals(100), 6);
    m_view->OnVScroll(CResultsWnd::ThumbPosition, 2);
    // Asking for a cell is what makes it known to the reader. Only column 0 is asked for, so each
    // row that enters or leaves gives one change, not six.
    for (int row = 0; row < 17; ++row) {
        QVERIFY(table()->cellAt(row, 0) != nullptr);
    }
    // Drops the events of the roll and of the scroll to row 2.
    m_view->sent.clear();

    m_view->OnVScroll(code, position);

    QCOMPARE(m_view->cellChanges(), changes);
}

void tst_ResultsAccessibility::everyRollIsToldAsANotification()
{
    QVERIFY(m_view->notices().isEmpty());

    showRoll(*m_view, {4, 5}, 10);
    const QString sentence = QStringLiteral("2 totals, sum 9, mean 4.50, lowest 4, highest 5");
    // A hide comes before the show even on the first press, when no earlier notice was shown.
    QCOMPARE(m_view->notices(), (QStringList{QStringLiteral("-"), QLatin1Char('+') + sentence}));

    // The same totals again are still news: the notice hides and shows once more.
    m_view->sent.clear();
    showRoll(*m_view, {4, 5}, 10);
    QCOMPARE(m_view->notices(), (QStringList{QStringLiteral("-"), QLatin1Char('+') + sentence}));

    m_view->sent.clear();
    showRoll(*m_view, {}, 10);
    // An empty roll is announced as well, with the same text as the table's description.
    QCOMPARE(m_view->notices(), (QStringList{QStringLiteral("-"), QStringLiteral("+No totals")}));

    // Scrolling is not news.
    showRoll(*m_view, countingTotals(100), 6);
    m_view->sent.clear();
    m_view->OnVScroll(CResultsWnd::PageDown, 0);
    QVERIFY(m_view->notices().isEmpty());
}

// AT-SPI clients keep the name they read of an object: a notice shown again under the same
// object would be spoken with the summary of the press before.
void tst_ResultsAccessibility::eachPressIsToldByANoticeOfItsOwn()
{
    const int presses = 3;
    for (int press = 0; press < presses; ++press) {
        // The first total differs at each press, so the three summaries differ too.
        showRoll(*m_view, {press, 5}, 10);
    }
    const std::vector<QAccessible::Id> shown = m_view->shownNotices();
    QCOMPARE(int(shown.size()), presses);
    // A set drops duplicates, so its size equals the number of presses only if no id was used
    // twice.
    QCOMPARE(int(std::set<QAccessible::Id>(shown.begin(), shown.end()).size()), presses);
    // Only the last stays registered, telling the last press.
    QCOMPARE(stillRegistered(shown), 1);
    QCOMPARE(QAccessible::accessibleInterface(shown.back())->text(QAccessible::Name),
             QStringLiteral("2 totals, sum 7, mean 3.50, lowest 2, highest 5"));
}

void tst_ResultsAccessibility::newRollResetsTheTable()
{
    showRoll(*m_view, countingTotals(100), 6);
    m_view->sent.clear();

    // Two totals in ten columns: one row, most of it without cells.
    showRoll(*m_view, {42, 43}, 10);

    QVERIFY(m_view->wasSent(QAccessible::TableModelChanged,
                            QAccessibleTableModelChangeEvent::ModelReset));
    QVERIFY(m_view->wasSent(QAccessible::DescriptionChanged));
    QCOMPARE(viewInterface()->text(QAccessible::Description),
             QStringLiteral("2 totals, sum 85, mean 42.50, lowest 42, highest 43"));
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(table()->columnCount(), 10);
    QCOMPARE(table()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("43"));
    // This cell existed in the earlier roll of 17 rows, and must not outlive it.
    QCOMPARE(table()->cellAt(3, 3), nullptr);
}

void tst_ResultsAccessibility::modelResetDropsOldCells()
{
    showRoll(*m_view, countingTotals(100), 6);
    // Keeps the id and not the pointer, which would dangle once the reset deletes the cell.
    const QAccessible::Id oldCell = QAccessible::uniqueId(table()->cellAt(3, 3));
    QVERIFY(QAccessible::accessibleInterface(oldCell) != nullptr);

    // What Qt hands the table when a bridge receives the view's reset.
    QAccessibleTableModelChangeEvent reset(m_view, QAccessibleTableModelChangeEvent::ModelReset);
    // Called directly, with the view's totals unchanged, so the cells can only have been dropped
    // by the reset itself.
    table()->modelChange(&reset);

    QCOMPARE(QAccessible::accessibleInterface(oldCell), nullptr);
    QAccessibleInterface* fresh = table()->cellAt(3, 3);
    QVERIFY(fresh != nullptr);
    // Row 3, column 3 is index 3 * 6 + 3 = 21, and the totals count from 1.
    QCOMPARE(fresh->text(QAccessible::Name), QStringLiteral("22"));
}

void tst_ResultsAccessibility::aNewPressForgetsTheCellsOfTheLast_data()
{
    QTest::addColumn<int>("nextTotals");

    QTest::newRow("as many again") << 100;
    QTest::newRow("fewer") << 7;
    QTest::newRow("none") << 0;
}

// No bridge hands the table the view's reset here, as none does while a reader is away.
void tst_ResultsAccessibility::aNewPressForgetsTheCellsOfTheLast()
{
    QFETCH(int, nextTotals);

    const int totals = 100;
    showRoll(*m_view, countingTotals(totals), 6);
    std::vector<QAccessible::Id> ids;
    ids.reserve(totals);
    // Asking for each child makes its cell, and uniqueId gives the id to look it up by later.
    for (int index = 0; index < totals; ++index) {
        ids.push_back(QAccessible::uniqueId(viewInterface()->child(index)));
    }
    // Confirms that the cells were registered to begin with; otherwise the check for none left
    // would prove nothing.
    QCOMPARE(stillRegistered(ids), totals);

    std::vector<int> next = countingTotals(nextTotals);
    // The new totals are negative, so a cell kept from the last press would read "1" where "-1" is
    // expected.
    std::transform(next.begin(), next.end(), next.begin(), [](int total) { return -total; });
    showRoll(*m_view, next, 6);

    QCOMPARE(stillRegistered(ids), 0);
    if (nextTotals > 0) {
        QCOMPARE(table()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("-1"));
    } else {
        QCOMPARE(table()->cellAt(0, 0), nullptr);
    }
}

void tst_ResultsAccessibility::aMillionTotalsReadAsATable()
{
    // The row arithmetic below needs this limit to be a multiple of the ten columns.
    const int totals = int(MostTotalsPerPress);
    showRoll(*m_view, countingTotals(totals), 10);

    QCOMPARE(table()->rowCount(), totals / 10);
    QCOMPARE(table()->columnCount(), 10);
    // One child for each total, plus the scroll bar, which comes last and so has index totals.
    QCOMPARE(viewInterface()->childCount(), totals + 1);
    QAccessibleInterface* last = table()->cellAt(totals / 10 - 1, 9);
    QCOMPARE(last->text(QAccessible::Name), QString::number(totals));
    QVERIFY(last->state().invisible);
    QCOMPARE(viewInterface()->indexOfChild(last), totals - 1);
    QCOMPARE(viewInterface()->child(totals)->object(), m_view->scrollBar());
    // One row past the end, where the index would be equal to the number of totals.
    QCOMPARE(table()->cellAt(totals / 10, 0), nullptr);

    m_view->OnVScroll(CResultsWnd::Bottom, 0);
    // The cell fetched before the scroll now reports itself visible, even at the far end of the
    // largest roll.
    QVERIFY(!last->state().invisible);
    QCOMPARE(m_view->topRow(), totals / 10 - CResultsWnd::VisibleRows);
}

// What a tool that lists every child of the grid leaves behind in the registry.
void tst_ResultsAccessibility::walkingEveryChildKeepsABoundedNumberOfCells()
{
    const int totals = int(MostTotalsPerPress);
    showRoll(*m_view, countingTotals(totals), 10);
    // The first and last cells on screen are fetched before the walk, so the checks after it can
    // tell whether the same two interfaces survived.
    QAccessibleInterface* firstShown = table()->cellAt(0, 0);
    QAccessibleInterface* lastShown = table()->cellAt(CResultsWnd::VisibleRows - 1, 9);
    const QAccessible::Id firstShownId = QAccessible::uniqueId(firstShown);

    std::vector<QAccessible::Id> ids;
    ids.reserve(std::size_t(totals));
    for (int index = 0; index < totals; ++index) {
        QAccessibleInterface* cell = viewInterface()->child(index);
        QVERIFY(cell != nullptr);
        // Reads the text of one cell in 99991, at indexes 0, 99991, 199982 and so on; the others
        // are only checked for being there.
        if (index % 99991 == 0) {
            QCOMPARE(cell->text(QAccessible::Name), QString::number(index + 1));
        }
        ids.push_back(QAccessible::uniqueId(cell));
    }

    // The walk asked for a cell for each total, so the table must have let go of most of them to
    // stay within the limit.
    QVERIFY(stillRegistered(ids) <= ResultsTableAccessible::MostKeptCells);
    // The cells on screen are the ones the reader was given, and leave the screen as such.
    QCOMPARE(table()->cellAt(0, 0), firstShown);
    QCOMPARE(viewInterface()->child(CResultsWnd::VisibleRows * 10 - 1), lastShown);
    m_view->sent.clear();
    m_view->OnVScroll(CResultsWnd::PageDown, 0);
    // Paging down takes row 0 off screen. Its cell can report that only if it is still the one
    // known to the reader.
    QVERIFY(m_view->cellChanges().contains(QStringLiteral("-1")));
    // Leaving the screen must not drop the cell the reader holds, so its id still leads to the
    // same interface.
    QCOMPARE(QAccessible::accessibleInterface(firstShownId), firstShown);

    // A cell that was let go is made again when asked for.
    QAccessibleInterface* again = viewInterface()->child(5);
    QCOMPARE(again->text(QAccessible::Name), QStringLiteral("6"));
    QCOMPARE(viewInterface()->indexOfChild(again), 5);

    showRoll(*m_view, {1}, 10);
    // A new press drops the kept cells too, not just those already let go.
    QCOMPARE(stillRegistered(ids), 0);
}

void tst_ResultsAccessibility::cellGeometryMatchesTheGrid()
{
    showRoll(*m_view, countingTotals(100), 6);
    m_view->OnVScroll(CResultsWnd::ThumbPosition, 2);
    // Cell rectangles are in screen coordinates, so the view's own is mapped to the screen before
    // they are compared.
    const QRect viewOnScreen(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());

    QAccessibleInterface* shown = table()->cellAt(3, 4);
    const QRect shownRect = shown->rect();
    QVERIFY(!shownRect.isEmpty());
    QVERIFY(viewOnScreen.contains(shownRect));
    // A round trip: the point in the middle of the cell's rectangle must lead back to the same
    // cell.
    QCOMPARE(viewInterface()->childAt(shownRect.center().x(), shownRect.center().y()), shown);
    // Row 3 is the second row on screen.
    QCOMPARE(shownRect.top() - table()->cellAt(2, 4)->rect().top(), m_view->fontMetrics().height());

    // With row 2 at the top, rows 2 to 7 are on screen: row 1 lies just above them and row 8 just
    // below.
    QVERIFY(table()->cellAt(1, 4)->rect().isEmpty());
    QVERIFY(table()->cellAt(8, 0)->rect().isEmpty());

    // The 100 cells take indexes 0 to 99, so child 100 is the scroll bar. A point on it must not
    // be answered with a cell.
    const QRect barRect = viewInterface()->child(100)->rect();
    QCOMPARE(viewInterface()->childAt(barRect.center().x(), barRect.center().y())->object(),
             m_view->scrollBar());
}

QTEST_MAIN(tst_ResultsAccessibility)
#include "tst_ResultsAccessibility.moc"
