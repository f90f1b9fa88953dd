#pragma once

#include <vector>

class CResultsWnd;

// Fills the view the way the Roll command does: the totals, the column count, and the scroll bar
// with the largest top row when the totals need more than the six visible rows.
void showRoll(CResultsWnd& view, const std::vector<int>& totals, int columns);

// Totals 1, 2, ... count, so each cell's value tells its index.
std::vector<int> countingTotals(int count);
