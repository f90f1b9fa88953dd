// SPDX-License-Identifier: MIT

#include "ResultsTestRoll.h"

#include "CResultsWnd.h"

#include <QTest>
#include <numeric>

// Turns the tests' int vectors into the view's 32-bit totals, brings the view on screen at a known
// size, and builds ascending totals for the tests to tell cells apart.
void showRoll(CResultsWnd& view, const std::vector<int>& totals, int columns)
{
    view.showTotals(std::vector<int32_t>(totals.begin(), totals.end()), columns);
}

bool showWithRoomToSpare(CResultsWnd& view)
{
    view.resize(400, 8 * view.fontMetrics().height());
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

std::vector<int> countingTotals(int count)
{
    // A negative count would become a huge size_t here.
    std::vector<int> totals(size_t(count), 0);
    std::iota(totals.begin(), totals.end(), 1);
    return totals;
}
