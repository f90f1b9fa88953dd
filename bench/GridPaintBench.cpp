// Painting the results grid offscreen, for a screenful of totals and for the most a press gives.
#include "CResultsWnd.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>

namespace {

void paintGrid(benchmark::State& state)
{
    const auto totalCount = size_t(state.range(0));
    const int columns = int(state.range(1));
    CResultsWnd grid;
    grid.resize(grid.sizeHint());
    std::mt19937 random(1);
    std::uniform_int_distribution<int32_t> totals(-99, 9999);
    for (size_t i = 0; i < totalCount; ++i) {
        grid.results().push_back(totals(random));
    }
    const int rows = int((totalCount + size_t(columns) - 1) / size_t(columns));
    grid.setColumnCount(columns);
    grid.setRowCount(rows);
    grid.setMaxTopRow(rows > CResultsWnd::VisibleRows ? rows - CResultsWnd::VisibleRows : 0);
    grid.setTopRow(0);

    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    grid.render(&image); // the first paint creates the scroll bar and fills the font caches
    for ([[maybe_unused]] auto _ : state) {
        grid.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(paintGrid)
    ->Name("grid_paint")
    // The same layout for both, so the only difference is the length of the list.
    ->Args({60, 10})
    ->Args({10000, 10})
    ->Repetitions(5)
    ->ArgNames({"totals", "columns"})
    ->Unit(benchmark::kMicrosecond);
