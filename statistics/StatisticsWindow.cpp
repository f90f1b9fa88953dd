// SPDX-License-Identifier: MIT

#include "StatisticsWindow.h"

#include "CompanionPlacement.h"
#include "DialogPress.h"
#include "GoodnessOfFit.h"
#include "Histogram.h"
#include "HistogramTable.h"
#include "HistogramView.h"
#include "MessageBox.h"
#include "TotalDistribution.h"
#include "TotalStatistics.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>

const QString StatisticsWindow::SettingsSection = QStringLiteral("Statistics");

namespace {

const QString CsvSuffix = QStringLiteral("csv");
const QString TextSuffix = QStringLiteral("txt");
const QString PngSuffix = QStringLiteral("png");
const QString SvgSuffix = QStringLiteral("svg");

QString stateText(uint32_t state)
{
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(state, 8, 16, QLatin1Char('0')).toUpper();
}

// The expression as typed on a command line, or empty when no expression rolls the press.
QString expressionText(const RollRequest& request)
{
    return QString::fromStdString(DialogPress(request).text());
}

QString rolledText(const RollRequest& request)
{
    QString expression = expressionText(request);
    if (expression.isEmpty()) {
        expression = StatisticsWindow::tr("no dice");
    }
    // A typographic minus reads better than the command line's hyphen.
    expression.replace(QLatin1Char('-'), QChar(0x2212));
    return StatisticsWindow::tr("%1 × %2").arg(QLocale().toString(request.rollCount), expression);
}

QString commandText(const PressRecord& press)
{
    const QString expression = expressionText(press.request);
    if (expression.isEmpty()) {
        return StatisticsWindow::tr("None: the command-line roller rolls dice only.");
    }
    // A failed check can leave a range beyond what the roller reads.
    if (!DialogPress(press.request).expression()) {
        return StatisticsWindow::tr("None: the command-line roller does not take %1.")
            .arg(expression);
    }
    return QStringLiteral("torvane-roll --state %1 -n %2 %3")
        .arg(stateText(press.stateBefore))
        .arg(press.request.rollCount)
        .arg(expression);
}

QString csvHeader(const PressRecord& press)
{
    QString expression = expressionText(press.request);
    if (expression.isEmpty()) {
        expression = QStringLiteral("no dice");
    }
    return QStringLiteral("%1 x %2 from state %3")
        .arg(press.request.rollCount)
        .arg(expression, stateText(press.stateBefore));
}

QString decimalText(double value)
{
    return QLocale().toString(value, 'f', 2);
}

// A median is a total or halfway between two.
QString medianText(double median)
{
    return QLocale().toString(median, 'f', median == std::floor(median) ? 0 : 1);
}

QString pValueText(double pValue)
{
    constexpr double Smallest = 0.001;
    if (pValue < Smallest) {
        return StatisticsWindow::tr("p < %1").arg(QLocale().toString(Smallest, 'g', 1));
    }
    return StatisticsWindow::tr("p = %1").arg(QLocale().toString(pValue, 'g', 2));
}

QString verdictText(const FitVerdict& verdict)
{
    switch (verdict.kind) {
    case FitVerdict::Kind::Consistent:
        return StatisticsWindow::tr("Consistent with fair dice (%1)")
            .arg(pValueText(verdict.pValue));
    case FitVerdict::Kind::Unusual:
        return StatisticsWindow::tr("Unusual for fair dice (%1)").arg(pValueText(verdict.pValue));
    case FitVerdict::Kind::TooFewTotals:
        break;
    }
    return StatisticsWindow::tr("Too few totals to judge");
}

QString captionOf(StatisticsWindow::Figure which)
{
    using Figure = StatisticsWindow::Figure;
    switch (which) {
    case Figure::Rolled:
        return StatisticsWindow::tr("Rolled:");
    case Figure::TotalCount:
        return StatisticsWindow::tr("Count:");
    case Figure::Sum:
        return StatisticsWindow::tr("Sum:");
    case Figure::Mean:
        return StatisticsWindow::tr("Mean:");
    case Figure::Median:
        return StatisticsWindow::tr("Median:");
    case Figure::StandardDeviation:
        return StatisticsWindow::tr("Standard deviation:");
    case Figure::Lowest:
        return StatisticsWindow::tr("Lowest:");
    case Figure::Highest:
        return StatisticsWindow::tr("Highest:");
    case Figure::MostFrequent:
        return StatisticsWindow::tr("Most frequent:");
    case Figure::FairMean:
        return StatisticsWindow::tr("Mean of fair dice:");
    case Figure::FairStandardDeviation:
        return StatisticsWindow::tr("Standard deviation of fair dice:");
    case Figure::Verdict:
        return StatisticsWindow::tr("Verdict:");
    case Figure::CycleNote:
        return StatisticsWindow::tr("Note:");
    case Figure::State:
        return StatisticsWindow::tr("Generator state before the press:");
    case Figure::GeneratorCalls:
        return StatisticsWindow::tr("Numbers drawn from the generator:");
    case Figure::Command:
        return StatisticsWindow::tr("Same totals from the command line:");
    }
    return {};
}

} // namespace

QString StatisticsWindow::rolledText(const RollRequest& request)
{
    return ::rolledText(request);
}

QString StatisticsWindow::commandText(const PressRecord& press)
{
    return ::commandText(press);
}

StatisticsWindow::StatisticsWindow(QWidget* parent)
    : QDialog(parent)
    , m_histogram(new HistogramView(this))
    , m_table(new HistogramTable(this))
    , m_saveTotals(new QPushButton(tr("Save &Totals..."), this))
    , m_saveChart(new QPushButton(tr("Save C&hart..."), this))
{
    setWindowTitle(tr("Torvane Statistics"));
    setSizeGripEnabled(true);

    auto* rolledForm = new QFormLayout;
    rolledForm->addRow(captionOf(Figure::Rolled), addFigure(Figure::Rolled));

    QGroupBox* pressFigures =
        addFigureBox(tr("This press"), {Figure::TotalCount, Figure::Sum, Figure::Lowest,
                                        Figure::Highest, Figure::MostFrequent, Figure::Mean,
                                        Figure::Median, Figure::StandardDeviation});
    QGroupBox* fairFigures =
        addFigureBox(tr("Fair dice"), {Figure::FairMean, Figure::FairStandardDeviation});
    auto* figuresRow = new QHBoxLayout;
    figuresRow->addWidget(pressFigures);
    figuresRow->addWidget(fairFigures, 1, Qt::AlignTop);

    m_verdictForm = new QFormLayout;
    m_verdictForm->addRow(captionOf(Figure::Verdict), addFigure(Figure::Verdict));
    m_verdictForm->addRow(captionOf(Figure::CycleNote), addFigure(Figure::CycleNote));

    auto* chartTabs = new QTabWidget(this);
    chartTabs->addTab(m_histogram, tr("Ch&art"));
    chartTabs->addTab(m_table, tr("Ta&ble"));

    auto* repeat = new QGroupBox(tr("Roll it again"), this);
    auto* repeatForm = new QFormLayout(repeat);
    repeatForm->addRow(captionOf(Figure::State), addFigure(Figure::State));
    repeatForm->addRow(captionOf(Figure::GeneratorCalls), addFigure(Figure::GeneratorCalls));
    repeatForm->addRow(captionOf(Figure::Command), addFigure(Figure::Command));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_saveTotals, QDialogButtonBox::ActionRole);
    buttons->addButton(m_saveChart, QDialogButtonBox::ActionRole);
    m_saveTotals->setAutoDefault(false);
    m_saveChart->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_saveTotals, &QPushButton::clicked, this, &StatisticsWindow::chooseTotalsFile);
    connect(m_saveChart, &QPushButton::clicked, this, &StatisticsWindow::chooseChartFile);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rolledForm);
    layout->addLayout(figuresRow);
    layout->addLayout(m_verdictForm);
    layout->addWidget(chartTabs, 1);
    layout->addWidget(repeat);
    layout->addWidget(buttons);

    figure(Figure::Verdict)->setWordWrap(true);
    figure(Figure::CycleNote)->setWordWrap(true);
    QFont bold = figure(Figure::Verdict)->font();
    bold.setBold(true);
    figure(Figure::Verdict)->setFont(bold);
    refresh();
}

QLabel* StatisticsWindow::addFigure(Figure which)
{
    auto* label = new QLabel(this);
    // Selectable from the keyboard, so every figure can be reached with Tab, read and copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setTextFormat(Qt::PlainText);
    m_figures[std::size_t(which)] = label;
    return label;
}

QGroupBox* StatisticsWindow::addFigureBox(const QString& title, std::initializer_list<Figure> which)
{
    auto* box = new QGroupBox(title, this);
    auto* form = new QFormLayout;
    for (const Figure figure : which) {
        form->addRow(captionOf(figure), addFigure(figure));
    }
    box->setLayout(form);
    return box;
}

void StatisticsWindow::showPress(const PressRecord& press)
{
    m_press = press;
    m_hasPress = true;
    m_stale = true;
    if (isVisible()) {
        refresh();
    }
}

void StatisticsWindow::showEvent(QShowEvent* event)
{
    if (m_stale) {
        refresh();
    }
    QDialog::showEvent(event);
}

void StatisticsWindow::refresh()
{
    m_stale = false;
    m_saveTotals->setEnabled(m_hasPress);
    m_saveChart->setEnabled(m_hasPress);
    if (!m_hasPress) {
        for (QLabel* label : m_figures) {
            label->setText(QStringLiteral("—"));
        }
        figure(Figure::Rolled)->setText(tr("Nothing yet: press Roll in the main window."));
        figure(Figure::CycleNote)->setText(QString());
        m_verdictForm->setRowVisible(figure(Figure::CycleNote), false);
        m_histogram->setHistogram(Histogram());
        m_table->setHistogram(Histogram());
        return;
    }

    const QLocale locale;
    const std::vector<int32_t>& totals = m_press.totals;
    const TotalStatistics statistics = TotalStatistics::of(totals);
    const TotalDistribution fair = TotalDistribution::ofPress(m_press.request);
    const Histogram histogram = Histogram::of(totals, fair);
    const QString none = QStringLiteral("—");
    const bool rolledAny = statistics.count > 0;

    figure(Figure::Rolled)->setText(rolledText(m_press.request));
    figure(Figure::TotalCount)->setText(locale.toString(qulonglong(statistics.count)));
    figure(Figure::Sum)->setText(locale.toString(qlonglong(statistics.sum)));
    figure(Figure::Mean)->setText(rolledAny ? decimalText(statistics.mean) : none);
    figure(Figure::Median)->setText(rolledAny ? medianText(statistics.median) : none);
    figure(Figure::StandardDeviation)
        ->setText(rolledAny ? decimalText(statistics.standardDeviation) : none);
    figure(Figure::Lowest)->setText(rolledAny ? locale.toString(statistics.lowest) : none);
    figure(Figure::Highest)->setText(rolledAny ? locale.toString(statistics.highest) : none);
    figure(Figure::MostFrequent)
        ->setText(rolledAny ? locale.toString(statistics.mostFrequent) : none);
    figure(Figure::FairMean)->setText(fair.isEmpty() ? none : decimalText(fair.mean()));
    figure(Figure::FairStandardDeviation)
        ->setText(fair.isEmpty() ? none : decimalText(fair.standardDeviation()));
    // A die type that is not a die rolls nothing, so there are no fair dice to compare with.
    figure(Figure::Verdict)
        ->setText(fair.isEmpty() ? tr("No dice were rolled: there is nothing to judge")
                                 : verdictText(chiSquareFit(totals, fair)));
    const bool exceedsCycle = m_press.exceedsGeneratorCycle();
    figure(Figure::CycleNote)
        ->setText(exceedsCycle ? tr("This press used more numbers than the generator's cycle of "
                                    "%1; its totals are not independent.")
                                     .arg(CrtRandom::LowBitPeriod)
                               : QString());
    m_verdictForm->setRowVisible(figure(Figure::CycleNote), exceedsCycle);
    figure(Figure::State)->setText(stateText(m_press.stateBefore));
    figure(Figure::GeneratorCalls)->setText(locale.toString(qulonglong(m_press.generatorCalls())));
    figure(Figure::Command)->setText(commandText(m_press));
    m_histogram->setHistogram(histogram);
    m_table->setHistogram(histogram);
}

QString StatisticsWindow::completeFileName(const QString& chosen, const QStringList& suffixes,
                                           const QString& chosenSuffix)
{
    if (suffixes.contains(QFileInfo(chosen).suffix(), Qt::CaseInsensitive)) {
        return chosen;
    }
    return chosen + QLatin1Char('.') + chosenSuffix;
}

void StatisticsWindow::chooseTotalsFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save Totals"), QDir(folder).filePath(QStringLiteral("torvane-totals.csv")),
        tr("CSV files (*.csv);;Text files (*.txt)"));
    if (!path.isEmpty()) {
        saveTotalsTo(completeFileName(path, {CsvSuffix, TextSuffix}, CsvSuffix));
    }
}

void StatisticsWindow::chooseChartFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString pngFilter = tr("PNG images (*.png)");
    const QString svgFilter = tr("SVG images (*.svg)");
    QString chosenFilter = pngFilter;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save Chart"), QDir(folder).filePath(QStringLiteral("torvane-chart.png")),
        pngFilter + QStringLiteral(";;") + svgFilter, &chosenFilter);
    if (!path.isEmpty()) {
        saveChartTo(completeFileName(path, {PngSuffix, SvgSuffix},
                                     chosenFilter == svgFilter ? SvgSuffix : PngSuffix));
    }
}

bool StatisticsWindow::saveTotalsTo(const QString& path)
{
    QByteArray csv = csvHeader(m_press).toUtf8() + '\n';
    for (const int32_t total : m_press.totals) {
        csv += QByteArray::number(total) + '\n';
    }
    return writeFile(path, csv);
}

bool StatisticsWindow::saveChartTo(const QString& path)
{
    const bool svg = QFileInfo(path).suffix().compare(SvgSuffix, Qt::CaseInsensitive) == 0;
    return writeFile(path, svg ? m_histogram->toSvg() : m_histogram->toPng());
}

bool StatisticsWindow::writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        MessageBox::exclamation(this, tr("%1 could not be saved: %2.")
                                          .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return written;
}

void StatisticsWindow::present()
{
    if (!m_placed) {
        // Placed at the size the figures give it.
        if (m_stale) {
            refresh();
        }
        CompanionPlacement::placeFirstTime(*this, SettingsSection);
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

void StatisticsWindow::done(int result)
{
    if (isVisible()) {
        CompanionPlacement::rememberPosition(*this, SettingsSection);
    }
    QDialog::done(result);
}
