// SPDX-License-Identifier: MIT

// What a press costs the statistics window: counting 10000 totals into bins, painting the
// histogram, the whole update after Roll, from the exact odds to the table of bins, and a press
// of Roll as the dialog makes it, with the window closed and open.
#include "CDiceRoller.h"
#include "CResultsWnd.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "Histogram.h"
#include "HistogramView.h"
#include "StatisticsWindow.h"
#include "TotalDistribution.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

PressRecord press(int type, uint32_t dice)
{
    PressRecord made;
    made.request = RollRequest::dice(type, dice, 0, 10000);
    made.request.maximum = 100000000; // read only by the free range
    CDiceRoller roller;
    CrtRandom::srand(1);
    made.stateBefore = CrtRandom::state();
    std::vector<int32_t> totals;
    roller.RollTotals(made.request, totals);
    made.setTotals(std::move(totals));
    made.stateAfter = CrtRandom::state();
    return made;
}

void binning(benchmark::State& state, int type, uint32_t dice)
{
    const PressRecord rolled = press(type, dice);
    const TotalDistribution fair = TotalDistribution::ofPress(rolled.request);
    for ([[maybe_unused]] auto _ : state) {
        const Histogram histogram = Histogram::of(rolled.totals, fair);
        benchmark::DoNotOptimize(histogram.bins().data());
    }
}

void painting(benchmark::State& state, int type, uint32_t dice)
{
    const PressRecord rolled = press(type, dice);
    HistogramView view;
    view.setHistogram(Histogram::of(rolled.totals, TotalDistribution::ofPress(rolled.request)));
    view.resize(view.sizeHint());
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image); // fills the font caches
    for ([[maybe_unused]] auto _ : state) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void update(benchmark::State& state, int type, uint32_t dice)
{
    const PressRecord rolled = press(type, dice);
    StatisticsWindow window;
    window.show();
    for ([[maybe_unused]] auto _ : state) {
        window.showPress(rolled);
    }
}

enum class Window
{
    Closed,
    Open
};

// Rolling the totals, counting them, showing and painting them in the grid, and with the window
// open, showing and painting them there too: presses of the same dice one after another.
void pressOfRoll(benchmark::State& state, int type, uint32_t dice, Window window)
{
    CResultsWnd grid;
    grid.resize(grid.sizeHint());
    grid.show();
    StatisticsWindow statistics;
    if (window == Window::Open) {
        statistics.present();
    }
    CDiceRoller roller;
    PressRecord press;
    RollRequest request = RollRequest::dice(type, dice, 0, 10000);
    request.maximum = 100000000; // read only by the free range
    press.request = PressRecord::asRolled(request);
    std::vector<int32_t> totals;
    CrtRandom::srand(1);
    // The exact odds are made on the first press of a request and kept for the presses that
    // follow; their making is measured by the distribution benchmarks.
    if (window == Window::Open) {
        roller.RollTotals(press.request, totals);
        press.setTotals(totals);
        statistics.showPress(press);
    }
    for ([[maybe_unused]] auto _ : state) {
        press.stateBefore = CrtRandom::state();
        totals.clear();
        roller.RollTotals(press.request, totals);
        press.stateAfter = CrtRandom::state();
        // As the dialog's press: the figures once, for the grid and the window.
        press.setTotals(totals);
        grid.showTotals(totals, 10, press.figures);
        grid.repaint();
        if (window == Window::Open) {
            statistics.showPress(press);
            statistics.repaint();
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(pressOfRoll, 10000x10000_percentile / closed, DieType::Percentile, 10000,
                  Window::Closed)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressOfRoll, 10000x10000_percentile / open, DieType::Percentile, 10000,
                  Window::Open)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressOfRoll, 10000x3_six_sided / closed, DieType::SixSided, 3, Window::Closed)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressOfRoll, 10000x3_six_sided / open, DieType::SixSided, 3, Window::Open)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressOfRoll, 10000x1..100000000 / closed, DieType::None, 1, Window::Closed)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressOfRoll, 10000x1..100000000 / open, DieType::None, 1, Window::Open)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(binning, 10000x1000_percentile, DieType::Percentile, 1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(painting, 10000x3_six_sided, DieType::SixSided, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(painting, 10000x1000_percentile, DieType::Percentile, 1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(update, 10000x3_six_sided, DieType::SixSided, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(update, 10000x10000_percentile, DieType::Percentile, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(update, 10000x32767_percentile, DieType::Percentile, 32767)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(update, 10000x1..100000000, DieType::None, 1)->Unit(benchmark::kMillisecond);
