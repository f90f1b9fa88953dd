// SPDX-License-Identifier: MIT

// Painting the results grid offscreen, for a screenful of totals and for the most a press gives.
// The grid's own paint is measured: its scroll bar is a widget of its own, drawn by the style.
#include "CResultsWnd.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {

void paintGrid(benchmark::State& state)
{
    const auto totalCount = size_t(state.range(0));
    const int columns = int(state.range(1));
    CResultsWnd grid;
    grid.resize(grid.sizeHint());
    std::mt19937 random(1);
    std::uniform_int_distribution<int32_t> draw(-99, 9999);
    std::vector<int32_t> totals(totalCount);
    for (int32_t& total : totals) {
        total = draw(random);
    }
    grid.showTotals(std::move(totals), columns);

    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    const QWidget::RenderFlags gridOnly;
    // The first paint lays out the cells' text and fills the font caches.
    grid.render(&image, QPoint(), QRegion(), gridOnly);
    for ([[maybe_unused]] auto _ : state) {
        grid.render(&image, QPoint(), QRegion(), gridOnly);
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
