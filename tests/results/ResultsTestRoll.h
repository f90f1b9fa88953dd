#pragma once

#include <vector>

class CResultsWnd;

// Hands the view a press of totals shown in rows of the given number of columns.
void showRoll(CResultsWnd& view, const std::vector<int>& totals, int columns);

// Totals 1, 2, ... count, so each cell's value tells its index.
std::vector<int> countingTotals(int count);
