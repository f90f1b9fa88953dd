// SPDX-License-Identifier: MIT

// The results grid's accessible table at the most totals a press gives: a reader reading a cell,
// and a tool that lists every child of the grid before the next press replaces them.
#include "CResultsWnd.h"
#include "RollRequest.h"

#include <QAccessible>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

std::vector<int32_t> countingTotals()
{
    std::vector<int32_t> totals(MostTotalsPerPress);
    std::iota(totals.begin(), totals.end(), 1);
    return totals;
}

constexpr int Columns = 10;

void readCornerCells(benchmark::State& state)
{
    CResultsWnd grid;
    grid.showTotals(countingTotals(), Columns);
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(&grid)->tableInterface();
    for ([[maybe_unused]] auto _ : state) {
        const int rows = table->rowCount();
        benchmark::DoNotOptimize(table->cellAt(0, 0)->text(QAccessible::Name));
        benchmark::DoNotOptimize(table->cellAt(rows - 1, Columns - 1)->text(QAccessible::Name));
    }
}

void walkEveryChildThenPress(benchmark::State& state)
{
    CResultsWnd grid;
    const std::vector<int32_t> totals = countingTotals();
    grid.showTotals(totals, Columns);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&grid);
    for ([[maybe_unused]] auto _ : state) {
        const int children = view->childCount();
        for (int index = 0; index < children; ++index) {
            benchmark::DoNotOptimize(view->child(index)->text(QAccessible::Name));
        }
        grid.showTotals(totals, Columns);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(totals.size()));
}

} // namespace

BENCHMARK(readCornerCells)->Name("grid_accessible_corner_cells")->Unit(benchmark::kMicrosecond);
BENCHMARK(walkEveryChildThenPress)
    ->Name("grid_accessible_walk_then_press")
    ->Unit(benchmark::kMillisecond);
