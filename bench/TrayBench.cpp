// SPDX-License-Identifier: MIT

// What the dice tray costs: a roll of a ten-term expression into the history, painting a
// history of 10000 entries, and opening the window.
#include "DiceTrayWindow.h"
#include "ExpressionEdit.h"
#include "HistoryFile.h"
#include "TrayHistory.h"

#include <QFile>
#include <QImage>
#include <QListView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times the tray through its real window and history model, without the main dialog.
// rollIntoHistory keeps one window open and rolls the text in its field; paintHistory fills the
// model with sample() entries and renders the list's viewport; openTray builds, shows, renders and
// destroys a window in each iteration. In all three the window is given a pointer to the history,
// so the history is declared first and outlives it.
const QString TenTerms = QStringLiteral("1d4+2d6+3d8+1d10+2d12+1d20+4d6dl1+1d100+2d6kh1+3");

// Only the total and the seed in the command depend on the index.
HistoryEntry sample(int index)
{
    HistoryEntry entry;
    entry.time = QDateTime::currentDateTime();
    entry.rolled = entry.expression = QStringLiteral("4d6dl1");
    // Totals run from 3 to 20 and start over: index 17 gives 20, index 18 gives 3.
    entry.total = QString::number(index % 18 + 3);
    entry.dice = QStringLiteral("[6, 3, 5, 1d]");
    entry.command = QStringLiteral("torvane-roll --generator modern --seed %1 4d6dl1").arg(index);
    return entry;
}

void rollIntoHistory(benchmark::State& state)
{
    TrayHistory history(HistoryFile(QString()), false);
    DiceTrayWindow tray(&history, QString());
    tray.present();
    // Nine dice terms and the constant 3 make the ten, 17 dice a roll.
    tray.expressionField()->setText(TenTerms);
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(tray.rollExpression());
    }
}

void paintHistory(benchmark::State& state)
{
    TrayHistory history(HistoryFile(QString()), false);
    std::vector<HistoryEntry> entries;
    entries.reserve(std::size_t(state.range(0)));
    for (int i = 0; i < int(state.range(0)); ++i) {
        entries.push_back(sample(i));
    }
    history.model()->addOldestFirst(entries);
    DiceTrayWindow tray(&history, QString());
    tray.present();
    QListView* view = tray.historyView();
    // With 10000 entries this brings row 5000 into view, so the list is painted from its middle.
    view->scrollTo(history.model()->index(int(state.range(0)) / 2));
    // Sized after present(), once the window has been shown.
    QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    view->viewport()->render(&image); // fills the font caches
    for ([[maybe_unused]] auto _ : state) {
        view->viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void openTray(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("torvane.conf"));
    QFile file(settings);
    file.open(QIODevice::WriteOnly);
    file.write("[Presets]\n1=Attack|1d20+5\n2=Fireball|8d6\n3=Stats|4d6dl1\n4=Damage|2d6+3\n");
    // Closing flushes the presets to disk before the first window is given the path.
    file.close();
    TrayHistory history(HistoryFile(QString()), false);
    for ([[maybe_unused]] auto _ : state) {
        DiceTrayWindow tray(&history, settings);
        tray.present();
        // Rendering into an image makes the painting part of each opening.
        QImage image(tray.size(), QImage::Format_ARGB32_Premultiplied);
        tray.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(rollIntoHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(paintHistory)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(openTray)->Unit(benchmark::kMillisecond);
