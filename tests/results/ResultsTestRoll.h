#pragma once

#include <vector>

class CResultsWnd;

// Fills the view the way the Roll command does: the totals, the column count, and the scroll bar
// with the largest top row when the totals need more than the six visible rows.
void showRoll(CResultsWnd& view, const std::vector<int>& totals, int columns);

// Shows the view with room for a few rows more than the visible ones, and waits until it is on
// screen; false when it never got there.
bool showWithRoomToSpare(CResultsWnd& view);

// Totals 1, 2, ... count, so each cell's value tells its index.
std::vector<int> countingTotals(int count);
