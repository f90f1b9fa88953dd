#include "ResultsTestRoll.h"

#include "CResultsWnd.h"

#include <QScrollBar>
#include <QTest>
#include <numeric>

void showRoll(CResultsWnd& view, const std::vector<int>& totals, int columns)
{
    view.results().assign(totals.begin(), totals.end());
    view.setColumnCount(columns);
    view.setTopRow(0);
    const int count = int(totals.size());
    const bool scrolls = CResultsWnd::VisibleRows * columns < count;
    if (scrolls) {
        const int rows = (count + columns - 1) / columns;
        view.setRowCount(rows);
        view.setMaxTopRow(rows - CResultsWnd::VisibleRows);
    }
    QScrollBar* bar = view.scrollBar();
    bar->setEnabled(scrolls);
    bar->setRange(0, scrolls ? view.maxTopRow() : 0);
    bar->setPageStep(CResultsWnd::VisibleRows);
    bar->setValue(0);
    view.invalidateAll();
}

bool showWithRoomToSpare(CResultsWnd& view)
{
    view.resize(400, 8 * view.fontMetrics().height());
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

std::vector<int> countingTotals(int count)
{
    std::vector<int> totals(size_t(count), 0);
    std::iota(totals.begin(), totals.end(), 1);
    return totals;
}
