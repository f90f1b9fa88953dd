// SPDX-License-Identifier: MIT

#include "StatisticsWindow.h"

#include "CWinApp.h"
#include "CompanionPlacement.h"
#include "DialogPress.h"
#include "FigureLabel.h"
#include "GoodnessOfFit.h"
#include "HelpWindow.h"
#include "Histogram.h"
#include "HistogramTable.h"
#include "HistogramView.h"
#include "MessageBox.h"
#include "ShownNumber.h"
#include "TotalStatistics.h"
#include "VisiblePlacement.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

// Shows one press of the dice: its figures, chart and table, a verdict against fair odds and the
// command that repeats it. showPress() copies the press and marks the window stale; refresh()
// fills the figures from that copy, at once when the window is visible and otherwise before it is
// next shown. The fair odds and the bins of the fit are kept between presses, and fairOdds() must
// run before fitBinsFor(), which builds on its result. present() sizes and places the window the
// first time only, and done() stores its size and place in the settings.
const QString StatisticsWindow::SettingsSection = QStringLiteral("Statistics");
const QString StatisticsWindow::ManualSection = QStringLiteral("statistics");
const QString StatisticsWindow::VerdictManualSection = QStringLiteral("pvalue");

namespace {

// Keys under SettingsSection, shared by rememberPlace() and placeFirstTime(); after renaming one,
// a place stored under the old name is no longer found.
const QString PositionX = QStringLiteral("X");
const QString PositionY = QStringLiteral("Y");
const QString SizeWidth = QStringLiteral("Width");
const QString SizeHeight = QStringLiteral("Height");
// The scrolling part's place in the window's layout, between the verdict and the buttons.
constexpr int ScrollerIndex = 1;
// Without the dot, as QFileInfo::suffix() gives them.
const QString CsvSuffix = QStringLiteral("csv");
const QString TextSuffix = QStringLiteral("txt");
const QString PngSuffix = QStringLiteral("png");
const QString SvgSuffix = QStringLiteral("svg");

// Eight hexadecimal digits with leading zeros: 255 becomes 0x000000FF. Only the digits go through
// toUpper(), so the x of the prefix stays small.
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
    // For reading only: the replaced minus sign means this text is no longer what the command line
    // takes, so commands use expressionText() directly.
    return StatisticsWindow::tr("%1 × %2").arg(ShownNumber::whole(request.rollCount), expression);
}

// The command that rolls the press again, or why there is none.
struct RepeatCommand
{
    // Holds the command or, when runnable is false, the sentence that says why there is none. Both
    // are shown in the same place, so only the flag tells them apart.
    QString text;
    bool runnable = false;
};

// Refuses in two steps, first a request without dice and then an expression that does not parse
// back; both returns leave runnable at its default of false.
RepeatCommand repeatCommand(const PressRecord& press)
{
    const QString expression = expressionText(press.request);
    if (expression.isEmpty()) {
        return {StatisticsWindow::tr("None: the command-line roller rolls dice only.")};
    }
    // A failed check can leave a range beyond what the roller reads.
    if (!DialogPress(press.request).expression()) {
        return {StatisticsWindow::tr("None: the command-line roller does not take %1.")
                    .arg(expression)};
    }
    // arg() writes the roll count as bare digits in any locale, and the expression keeps its
    // hyphen, as a command line needs.
    return {QStringLiteral("torvane-roll --state %1 -n %2 %3")
                .arg(stateText(press.stateBefore))
                .arg(press.request.rollCount)
                .arg(expression),
            true};
}

// Unlike rolledText() this is not translated and uses a plain x, so the first line of a saved file
// does not depend on the user's language.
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
    return ShownNumber::decimal(value, 2);
}

// A median is a total or halfway between two.
QString medianText(double median)
{
    // 7.0 is shown without decimals and 7.5 with one, so a median that is a whole total looks like
    // one.
    return ShownNumber::decimal(median, median == std::floor(median) ? 0 : 1);
}

// Tiny values are given as a bound rather than as a string of zeros. The bound also keeps the 'g'
// format from turning to exponents, which it does below 0.0001; 0.0123 is shown as 0.012.
QString pValueText(double pValue)
{
    constexpr double Smallest = 0.001;
    if (pValue < Smallest) {
        return StatisticsWindow::tr("p < %1").arg(QLocale().toString(Smallest, 'g', 1));
    }
    return StatisticsWindow::tr("p = %1").arg(QLocale().toString(pValue, 'g', 2));
}

// Too few totals leaves the switch for the last return, which has no p-value to show. There is no
// default case, so a compiler can warn when a new kind is not handled.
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

// What the verdict means for the dice, in one sentence for someone who never met a p-value.
QString explanationText(const FitVerdict& verdict)
{
    switch (verdict.kind) {
    case FitVerdict::Kind::Consistent: {
        // A p-value of 0.234 reads as 23 of 100. The floor of 1 keeps a value that rounds down to
        // 0 from reading as something that does not happen.
        const int inHundred = std::max(1, int(std::lround(verdict.pValue * 100.0)));
        return StatisticsWindow::tr("Fair dice stray this far from their odds in about %1 of 100 "
                                    "presses, so these totals give no reason to doubt them.")
            .arg(inHundred);
    }
    case FitVerdict::Kind::Unusual:
        return StatisticsWindow::tr("Fair dice stray this far from their odds in fewer than 1 of "
                                    "100 presses: worth a second look, though it does happen.");
    case FitVerdict::Kind::TooFewTotals:
        break;
    }
    return StatisticsWindow::tr("A judgement needs more totals: roll more of them at once.");
}

// The label shows rich text, so the sentence is escaped before it joins the link. The link's
// target is not opened by the label: clicking it emits linkActivated, which the constructor
// connects to the help window.
QString withManualLink(const QString& sentence)
{
    return QStringLiteral("%1 <a href=\"#%2\">%3</a>")
        .arg(sentence.toHtmlEscaped(), StatisticsWindow::VerdictManualSection,
             StatisticsWindow::tr("What does p mean?").toHtmlEscaped());
}

// Compares what the odds depend on and leaves out rollCount, so presses of the same dice with
// different counts share one distribution in fairOdds(). A new field of the request that changes
// the odds has to be compared here, or old odds would be reused.
bool sameDice(const RollRequest& one, const RollRequest& other)
{
    return one.dieType == other.dieType && one.diceCount == other.diceCount &&
           one.bonus == other.bonus && one.minimum == other.minimum && one.maximum == other.maximum;
}

// A new Figure needs a case here; without one its row gets an empty caption.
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
    // The leading colons pick the function of the unnamed namespace; without them the member would
    // call itself without end.
    return ::rolledText(request);
}

// Returns the reason instead when the press has no command, so the result is for showing and not
// for running unchecked.
QString StatisticsWindow::commandText(const PressRecord& press)
{
    return repeatCommand(press).text;
}

// Builds the widgets once; later presses only change their texts and which rows are visible. Each
// Figure must pass through addFigure() before the tab order and refresh() at the end, since both
// use the labels by pointer.
StatisticsWindow::StatisticsWindow(QWidget* parent)
    : QDialog(parent)
    , m_explanation(new FigureLabel(this))
    , m_contents(new QWidget(this))
    , m_histogram(new HistogramView(this))
    , m_table(new HistogramTable(this))
    , m_copyCommand(new QPushButton(tr("C&opy Command"), this))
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
    // Kept so that refresh() can hide the row of the most frequent total; addFigureBox() gives its
    // box a form layout, so the cast succeeds.
    m_pressForm = qobject_cast<QFormLayout*>(pressFigures->layout());
    QGroupBox* fairFigures =
        addFigureBox(tr("Fair dice"), {Figure::FairMean, Figure::FairStandardDeviation});
    auto* figuresRow = new QHBoxLayout;
    figuresRow->addWidget(pressFigures);
    figuresRow->addWidget(fairFigures, 1, Qt::AlignTop);

    m_explanation->setWordWrap(true);
    m_explanation->setTextFormat(Qt::RichText);
    m_explanation->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Set after the interaction flags, because QLabel picks a focus policy of its own whenever
    // those change.
    m_explanation->setFocusPolicy(Qt::StrongFocus);
    connect(m_explanation, &QLabel::linkActivated, this,
            [this] { HelpWindow::showHelp(this, VerdictManualSection); });
    // Kept as a member because refresh() shows and hides the rows of the explanation and the cycle
    // note.
    m_verdictForm = new QFormLayout;
    m_verdictForm->addRow(captionOf(Figure::Verdict), addFigure(Figure::Verdict));
    m_verdictForm->addRow(m_explanation);
    m_verdictForm->addRow(captionOf(Figure::CycleNote), addFigure(Figure::CycleNote));

    auto* chartTabs = new QTabWidget(this);
    chartTabs->addTab(m_histogram, tr("Ch&art"));
    chartTabs->addTab(m_table, tr("Ta&ble"));
    // The chart speaks through its description, so it takes the focus like the table.
    m_histogram->setFocusPolicy(Qt::StrongFocus);

    auto* repeat = new QGroupBox(tr("Roll it again"), this);
    auto* repeatForm = new QFormLayout(repeat);
    repeatForm->addRow(captionOf(Figure::State), addFigure(Figure::State));
    repeatForm->addRow(captionOf(Figure::GeneratorCalls), addFigure(Figure::GeneratorCalls));
    repeatForm->addRow(captionOf(Figure::Command), addFigure(Figure::Command));
    // Push buttons in a QDialog are auto-default, so Enter pressed on a figure could otherwise set
    // one off. The other buttons are treated the same way.
    m_copyCommand->setAutoDefault(false);
    repeatForm->addRow(QString(), m_copyCommand);
    connect(m_copyCommand, &QPushButton::clicked, this, &StatisticsWindow::copyCommand);

    // A row of plain buttons: a button box would set a tab order of its own over ours.
    auto* close = new QPushButton(tr("&Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_saveTotals);
    buttons->addWidget(m_saveChart);
    buttons->addStretch(1);
    buttons->addWidget(close);
    m_saveTotals->setAutoDefault(false);
    m_saveChart->setAutoDefault(false);
    close->setAutoDefault(false);
    // reject() ends in done(), as Escape and the title bar's close button do, so the window's
    // place is stored whichever way it is closed.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_saveTotals, &QPushButton::clicked, this, &StatisticsWindow::chooseTotalsFile);
    connect(m_saveChart, &QPushButton::clicked, this, &StatisticsWindow::chooseChartFile);

    auto* contentsLayout = new QVBoxLayout(m_contents);
    contentsLayout->setContentsMargins(QMargins());
    contentsLayout->addLayout(rolledForm);
    contentsLayout->addLayout(figuresRow);
    contentsLayout->addWidget(chartTabs, 1);
    contentsLayout->addWidget(repeat);

    // On a small screen, or at a large scale, the figures scroll and the buttons stay in view;
    // no text makes the window itself grow.
    auto* scroller = new QScrollArea(this);
    // The contents already have their layout here, which the scroll area needs to size them.
    scroller->setWidget(m_contents);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    // The scroll area would otherwise be an extra Tab stop with nothing to read.
    scroller->setFocusPolicy(Qt::NoFocus);

    // The verdict comes first, as the answer to the question the window is opened with, and
    // stays in view, wrapped to the window's width, however the figures scroll.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_verdictForm);
    // Second in the layout, matching ScrollerIndex, by which fittingSize() finds it; a new item
    // above it has to move that constant too.
    layout->addWidget(scroller, 1);
    layout->addLayout(buttons);

    // The texts wrap; a number must not break at its decimal point.
    for (const Figure text :
         {Figure::Rolled, Figure::Verdict, Figure::CycleNote, Figure::Command}) {
        figure(text)->setWordWrap(true);
    }
    QFont bold = figure(Figure::Verdict)->font();
    bold.setBold(true);
    figure(Figure::Verdict)->setFont(bold);

    // Follows the window from top to bottom, starting with the verdict. Widgets in hidden rows
    // stay in the chain and are skipped while hidden.
    setTabOrder({figure(Figure::Verdict),
                 m_explanation,
                 figure(Figure::CycleNote),
                 figure(Figure::Rolled),
                 figure(Figure::TotalCount),
                 figure(Figure::Sum),
                 figure(Figure::Lowest),
                 figure(Figure::Highest),
                 figure(Figure::MostFrequent),
                 figure(Figure::Mean),
                 figure(Figure::Median),
                 figure(Figure::StandardDeviation),
                 figure(Figure::FairMean),
                 figure(Figure::FairStandardDeviation),
                 chartTabs,
                 m_histogram,
                 m_table,
                 figure(Figure::State),
                 figure(Figure::GeneratorCalls),
                 figure(Figure::Command),
                 m_copyCommand,
                 m_saveTotals,
                 m_saveChart,
                 close});
    // Needs all labels, both forms and the chart and table, so it comes last.
    refresh();
}

// Links neighbours pair by pair: A, B, C becomes A to B and B to C. The inner call names QWidget
// to reach the two-widget version that this one hides.
void StatisticsWindow::setTabOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* next : order) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    }
}

QLabel* StatisticsWindow::addFigure(Figure which)
{
    auto* label = new FigureLabel(this);
    // Must come before the focus policy is set, as QLabel changes the policy along with these
    // flags.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A selectable label takes only a click; Tab must reach every figure too, to read and copy it.
    label->setFocusPolicy(Qt::StrongFocus);
    // Plain text, so that the sign in "p < 0.001" is not taken for the start of a tag.
    label->setTextFormat(Qt::PlainText);
    // Stored under the enum's value, which is how figure() and refresh() find it. A second call
    // for the same Figure would leave the first label on screen with a text that is no longer
    // updated.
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

// Takes a copy, so saving and a later refresh work after the caller's record has changed or gone.
// While the window is hidden only the flag is set, and several presses in a row cost one refresh.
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
    // Before the base class, so the window appears with the latest press; present() may have
    // refreshed already, which leaves the flag clear.
    if (m_stale) {
        refresh();
    }
    QDialog::showEvent(event);
}

// Sets each figure in both branches, with and without a press, so that nothing of an earlier press
// remains. A new figure needs a text in the second branch; the loop in the first covers it with a
// dash.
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
        m_verdictForm->setRowVisible(m_explanation, false);
        m_pressForm->setRowVisible(figure(Figure::MostFrequent), true);
        m_copyCommand->setEnabled(false);
        m_histogram->setHistogram(Histogram());
        m_table->setHistogram(Histogram());
        return;
    }

    const TotalStatistics& statistics = m_press.figures;
    // Refers to the cached m_fair and is good until fairOdds() is called for other dice. The call
    // also has to precede fitBinsFor() below, which reads the same member.
    const TotalDistribution& fair = fairOdds(m_press.request);
    const Histogram histogram = Histogram::of(m_press.counts, fair);
    const QString none = QStringLiteral("—");
    // Without totals the count and sum are still true at 0, but a mean, median or lowest total
    // does not exist and gets a dash.
    const bool rolledAny = statistics.count > 0;

    figure(Figure::Rolled)->setText(rolledText(m_press.request));
    figure(Figure::TotalCount)->setText(ShownNumber::whole(int64_t(statistics.count)));
    figure(Figure::Sum)->setText(ShownNumber::whole(statistics.sum));
    figure(Figure::Mean)->setText(rolledAny ? decimalText(statistics.mean) : none);
    figure(Figure::Median)->setText(rolledAny ? medianText(statistics.median) : none);
    figure(Figure::StandardDeviation)
        ->setText(rolledAny ? decimalText(statistics.standardDeviation) : none);
    figure(Figure::Lowest)->setText(rolledAny ? ShownNumber::whole(statistics.lowest) : none);
    figure(Figure::Highest)->setText(rolledAny ? ShownNumber::whole(statistics.highest) : none);
    // With every total different, the lowest of them would be called the most frequent.
    const bool repeats = m_press.counts.anyRepeats();
    figure(Figure::MostFrequent)
        ->setText(repeats ? ShownNumber::whole(statistics.mostFrequent) : none);
    m_pressForm->setRowVisible(figure(Figure::MostFrequent), repeats);
    figure(Figure::FairMean)->setText(fair.isEmpty() ? none : decimalText(fair.mean()));
    figure(Figure::FairStandardDeviation)
        ->setText(fair.isEmpty() ? none : decimalText(fair.standardDeviation()));
    // A die type that is not a die rolls nothing, so there are no fair dice to compare with.
    if (fair.isEmpty()) {
        figure(Figure::Verdict)->setText(tr("No dice were rolled: there is nothing to judge"));
    } else {
        // The fit takes the counted totals, the fair odds and bins made for exactly this many
        // totals.
        const FitVerdict verdict =
            chiSquareFit(m_press.counts, fair, fitBinsFor(m_press.counts.totalCount()));
        figure(Figure::Verdict)->setText(verdictText(verdict));
        m_explanation->setText(withManualLink(explanationText(verdict)));
    }
    // Without fair odds the explanation keeps its old text, so its row has to be hidden.
    m_verdictForm->setRowVisible(m_explanation, !fair.isEmpty());
    const bool exceedsCycle = m_press.exceedsGeneratorCycle();
    figure(Figure::CycleNote)
        ->setText(exceedsCycle ? tr("This press used more numbers than the generator's cycle of "
                                    "%1; its totals are not independent.")
                                     .arg(CrtRandom::LowBitPeriod)
                               : QString());
    m_verdictForm->setRowVisible(figure(Figure::CycleNote), exceedsCycle);
    figure(Figure::State)->setText(stateText(m_press.stateBefore));
    figure(Figure::GeneratorCalls)->setText(ShownNumber::whole(int64_t(m_press.generatorCalls())));
    const RepeatCommand command = repeatCommand(m_press);
    figure(Figure::Command)->setText(command.text);
    // The reason for a missing command stands in the same label, and copyCommand() copies whatever
    // is there, so the button must be off then.
    m_copyCommand->setEnabled(command.runnable);
    m_histogram->setHistogram(histogram);
    m_table->setHistogram(histogram);
}

// Works the odds out again only when the dice differ from those of the last call, so rolling the
// same dice repeatedly costs this once.
const TotalDistribution& StatisticsWindow::fairOdds(const RollRequest& request)
{
    if (!m_hasFair || !sameDice(request, m_fairRequest)) {
        m_fair = TotalDistribution::ofPress(request);
        m_fairRequest = request;
        m_hasFair = true;
        // The bins were made from the old odds. A new press with the same count would otherwise
        // pass the test in fitBinsFor() and be judged by the wrong dice.
        m_fitBins.reset();
    }
    return m_fair;
}

// Relies on m_fair being that of the current press. Two presses of 1000 totals with the same dice
// share the bins; 2000 totals of those dice get new ones, as the expected counts change.
const FitBins& StatisticsWindow::fitBinsFor(std::size_t totalCount)
{
    if (!m_fitBins || m_fitBins->totalCount() != totalCount) {
        m_fitBins = FitBins::of(m_fair, totalCount);
    }
    return *m_fitBins;
}

void StatisticsWindow::copyCommand()
{
    QGuiApplication::clipboard()->setText(figure(Figure::Command)->text());
}

void StatisticsWindow::keyPressEvent(QKeyEvent* event)
{
    // Only F1 on its own; other keys go to QDialog, which closes the window on Escape.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        HelpWindow::showHelp(this, ManualSection);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Keeps a name that ends in a known suffix, in any case, and otherwise appends one: "rolls.CSV"
// stays, "rolls" becomes "rolls.csv", and "rolls.v2" becomes "rolls.v2.csv" because v2 is not in
// the list.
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
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) {
        saveTotalsTo(completeFileName(path, {CsvSuffix, TextSuffix}, CsvSuffix));
    }
}

void StatisticsWindow::chooseChartFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString pngFilter = tr("PNG images (*.png)");
    const QString svgFilter = tr("SVG images (*.svg)");
    // Preselects PNG and receives the filter the user ends on. It matters only for a name without
    // a known suffix: "a.svg" stays SVG even under the PNG filter.
    QString chosenFilter = pngFilter;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save Chart"), QDir(folder).filePath(QStringLiteral("torvane-chart.png")),
        pngFilter + QStringLiteral(";;") + svgFilter, &chosenFilter);
    if (!path.isEmpty()) {
        saveChartTo(completeFileName(path, {PngSuffix, SvgSuffix},
                                     chosenFilter == svgFilter ? SvgSuffix : PngSuffix));
    }
}

// One heading line, then one total per line in the order of the press, as bare digits in any
// locale. The content is the same for both suffixes.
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
    // The suffix alone decides the format, and anything other than SVG is written as PNG.
    const bool svg = QFileInfo(path).suffix().compare(SvgSuffix, Qt::CaseInsensitive) == 0;
    return writeFile(path, svg ? m_histogram->toSvg() : m_histogram->toPng());
}

// QSaveFile writes to a temporary file and puts it in place on commit(), so a save that fails
// leaves an existing file as it was. Each failure ends in one message with its reason and a result
// of false.
bool StatisticsWindow::writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The reason is read where the failure happens: commit() discards a write error's text,
    // and a buffered write that stops short has none.
    QString problem;
    // Unbuffered, so that a write that stops short is retried at once and gives its reason.
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!saved) {
        problem = file.errorString();
    }
    // If 600 of 1000 bytes are taken, the next round offers the remaining 400 from offset 600. A
    // result of 0 or -1 ends the loop as a failure, and the max() keeps -1 out of the sum.
    for (qint64 written = 0; saved && written < bytes.size();) {
        const qint64 part = file.write(bytes.constData() + written, bytes.size() - written);
        saved = part > 0;
        written += std::max<qint64>(part, 0);
    }
    // A problem that is still null means the file opened and a write failed. The reason is read
    // before cancelWriting(), which puts a text of its own in its place.
    if (!saved && problem.isNull()) {
        problem = file.errorString();
        file.cancelWriting();
    }
    if (saved && !file.commit()) {
        saved = false;
        problem = file.errorString();
    }
    if (!saved) {
        MessageBox::exclamation(
            this, tr("%1 could not be saved: %2.").arg(QDir::toNativeSeparators(path), problem));
    }
    return saved;
}

// On the first call the contents are filled, then measured and placed, and only then shown, so the
// window does not jump. Later calls leave its size and place alone and just bring it to the front.
void StatisticsWindow::present()
{
    const bool firstTime = !m_placed;
    if (firstTime) {
        // Placed at the size the figures give it.
        if (m_stale) {
            refresh();
        }
        placeFirstTime();
        m_placed = true;
    }
    show();
    if (firstTime) {
        fitOnceShown();
        // Under a window manager the frame comes a little after the window.
        QTimer::singleShot(0, this, &StatisticsWindow::fitOnceShown);
    }
    raise();
    activateWindow();
}

// A frame that came out larger than the one estimated must not push the window off the screen.
void StatisticsWindow::fitOnceShown()
{
    // The top edges differ only once the window manager has added a title bar; until then there is
    // no real frame to measure.
    if (!isVisible() || !(frameGeometry().top() < geometry().top())) {
        return;
    }
    // Shrinks and does not grow: 800 by 900 in a room of 1200 by 850 becomes 800 by 850. The move
    // comes after the resize because the position depends on the new size.
    const QSize within = size().boundedTo(room());
    if (within != size()) {
        resize(within);
        move(VisiblePlacement::topLeft(*this, frameGeometry().topLeft()));
    }
}

// Starts from the size that suits the contents, lets a stored size replace it, and then takes the
// stored position or, without one, a place beside the owner.
void StatisticsWindow::placeFirstTime()
{
    resize(fittingSize());
    if (CWinApp* app = CWinApp::current()) {
        // Zero and negative coordinates are real positions when several screens are joined, so a
        // value far outside them marks a missing entry.
        constexpr int32_t Unset = INT32_MIN;
        const int32_t width = app->GetProfileInt(SettingsSection, SizeWidth, Unset);
        const int32_t height = app->GetProfileInt(SettingsSection, SizeHeight, Unset);
        if (width != Unset && height != Unset) {
            // The order lets the minimum win over the room. A stored 2000 by 500 in a room of 1200
            // by 800 opens at 1200 by 500.
            resize(QSize(width, height).boundedTo(room()).expandedTo(minimumSizeHint()));
        }
        const int32_t x = app->GetProfileInt(SettingsSection, PositionX, Unset);
        const int32_t y = app->GetProfileInt(SettingsSection, PositionY, Unset);
        if (x != Unset && y != Unset) {
            // Where it was closed, brought back onto a screen as the dialog would be.
            VisiblePlacement::place(*this, QPoint(x, y));
            return;
        }
    }
    if (QWidget* owner = parentWidget()) {
        CompanionPlacement::placeBeside(*this, *owner->window());
    }
}

// The screen's free area less the window manager's frame. Until this window has a frame of
// its own, it gets one like its owner's.
QSize StatisticsWindow::room() const
{
    const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const bool framed = frameGeometry().top() < geometry().top();
    const QWidget& framedLike = (owner != nullptr && !framed) ? *owner : *this;
    QMargins frame = VisiblePlacement::frameMargins(framedLike);
    // At a scale factor the window manager's frame is a fraction of a pixel wider than the
    // whole pixels it is reported in.
    const int rounding = int(std::ceil(framedLike.devicePixelRatioF())) - 1;
    // At a pixel ratio of 1.0 nothing is added; at 1.25 the ratio rounds up to 2, so each side
    // gets 1 more pixel.
    frame += QMargins(rounding, rounding, rounding, rounding);
    // Before it is shown this window may not be assigned to its owner's screen yet, so the owner's
    // is asked.
    const QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
    return screen->availableGeometry().size().shrunkBy(frame);
}

// What the contents ask for, within the room. Set once: later presses scroll inside the
// window rather than resize it.
QSize StatisticsWindow::fittingSize() const
{
    // Style sheets take their part in the sizes only once the widgets are polished.
    ensurePolished();
    const QMargins margins = layout()->contentsMargins();
    // Room for the vertical scroll bar, so that its appearance does not take width from the
    // contents and force a horizontal one.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int scrollerHeight = layout()->itemAt(ScrollerIndex)->sizeHint().height();
    // Wrapped labels can ask for less than the least their rows take.
    const QSize contents = m_contents->sizeHint().expandedTo(m_contents->minimumSizeHint());
    // The scroll area's own modest height is swapped for the full height of its contents: a layout
    // asking for 500 with 150 for the scroller and contents of 420 gives 770.
    const QSize wanted(contents.width() + scrollBar + margins.left() + margins.right(),
                       layout()->sizeHint().height() - scrollerHeight + contents.height());
    return wanted.boundedTo(room()).expandedTo(minimumSizeHint());
}

void StatisticsWindow::done(int result)
{
    // The place is read before QDialog::done() hides the window, and a call on a hidden window
    // does not overwrite what was stored.
    if (isVisible()) {
        rememberPlace();
    }
    QDialog::done(result);
}

void StatisticsWindow::rememberPlace() const
{
    CWinApp* app = CWinApp::current();
    if (!app) {
        return;
    }
    // A position may not be available, and then the stored one stays; the size is written either
    // way.
    if (const std::optional<QPoint> topLeft = VisiblePlacement::positionToStore(*this)) {
        app->WriteProfileInt(SettingsSection, PositionX, topLeft->x());
        app->WriteProfileInt(SettingsSection, PositionY, topLeft->y());
    }
    app->WriteProfileInt(SettingsSection, SizeWidth, width());
    app->WriteProfileInt(SettingsSection, SizeHeight, height());
}
