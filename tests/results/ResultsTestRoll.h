// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

class CResultsWnd;

// Hands the view a press of totals shown in rows of the given number of columns.
void showRoll(CResultsWnd& view, const std::vector<int>& totals, int columns);

// Shows the view with room for a few rows more than the visible ones, and waits until it is on
// screen; false when it never got there.
bool showWithRoomToSpare(CResultsWnd& view);

// Totals 1, 2, ... count, so each cell's value tells its index.
std::vector<int> countingTotals(int count);
