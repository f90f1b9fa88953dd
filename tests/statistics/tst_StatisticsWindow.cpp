// SPDX-License-Identifier: MIT

#include "CWinApp.h"
#include "HelpWindow.h"
#include "HistogramTable.h"
#include "HistogramView.h"
#include "MessageBoxWatcher.h"
#include "RolledPress.h"
#include "StatisticsWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

// Feeds presses to the statistics window and checks what a user gets from it: figures, verdict,
// chart, saved files, keyboard walk and placement. Presses with chosen totals come from
// givenPress, and those that need realistic totals from rolledPress with a fixed state. A
// PressRecord is declared as a metatype here so that whole presses can be columns of test data.
// Most tests call showPress, show or present the window and then read it through its accessors.
// Those about remembered placement create a SettingsApp first, because the window keeps its place
// through the application object.
Q_DECLARE_METATYPE(PressRecord)

using Figure = StatisticsWindow::Figure;

namespace {

// Puts a press together without rolling. The totals need not be likely for the request, so a test
// can pair 216 tens with 3d6, or leave the totals out where only the request and the state matter.
PressRecord givenPress(const RollRequest& request, std::vector<int32_t> totals,
                       uint32_t stateBefore = 0x1A2B3C4D)
{
    PressRecord press;
    press.request = request;
    press.setTotals(std::move(totals));
    press.stateBefore = stateBefore;
    // A made-up distance of 1000 numbers, well below the cycle of 131072, so the cycle note stays
    // hidden unless a test sets stateAfter itself.
    press.stateAfter = CrtRandom::advance(stateBefore, 1000);
    return press;
}

// Decodes as UTF-8 because the expected figures hold characters outside ASCII: the multiplication
// sign, the minus and the dash.
QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts) {
        list << QString::fromUtf8(text);
    }
    return list;
}

// Compares the whole text, including the ampersand of the mnemonic. Returns the first match, or
// null when no button has that text, so callers have to check the result.
QPushButton* buttonNamed(const QWidget& window, const QString& text)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// While it lives, a file of this process grows no larger than limit bytes, as on a full disk.
class FileSizeLimit
{
public:
    // Reads the current limit first, then ignores the signal, then lowers the limit. With the last
    // two swapped, a write in between could end the process.
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // A write past the limit then fails with EFBIG instead of ending the process.
        m_savedHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        // Only the soft limit is lowered. The hard one stays, because an ordinary process may
        // raise its soft limit again only up to the hard one.
        limited.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undoes the steps in reverse: the limit goes back before the handler, so the low limit is not
    // in force while the signal has its old action.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_savedHandler);
    }
    // A copy would restore the saved values a second time, possibly in the middle of another
    // object's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

// Gives an empty string when the file cannot be opened, so a missing file looks like an empty one.
// The callers expect text that is not empty, so either case fails their checks.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The application object the window keeps its position with.
class SettingsApp : public CWinApp
{
public:
    // A key of this test's own keeps its stored positions apart from those of the dialog's test.
    SettingsApp() { SetRegistryKey(QStringLiteral("TorvaneStatisticsTest")); }
    int InitInstance() override { return 0; }
};

} // namespace

// Qt Test calls initTestCase first and then the other slots in the order declared, once for each
// row where a _data slot exists. Each test builds its own window, so what one window shows does
// not carry over to the next; only stored settings and the clipboard outlive a test.
class tst_StatisticsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void figuresOfAPress_data();
    void figuresOfAPress();
    void beforeAnyPressThereIsNothingToSave();
    void verdicts_data();
    void verdicts();
    void cycleNoteShowsExactlyPastTheCycle_data();
    void cycleNoteShowsExactlyPastTheCycle();
    void commandRollsThePressAgain_data();
    void commandRollsThePressAgain();

    void everyFigureIsLabelled();
    void mnemonicsAreUnique();
    void histogramTableListsEveryBin_data();
    void histogramTableListsEveryBin();

    void totalsAreSavedAsCsv_data();
    void totalsAreSavedAsCsv();
    void chartIsSavedAsPngOrSvg_data();
    void chartIsSavedAsPngOrSvg();
    void saveErrorsAreReported_data();
    void saveErrorsAreReported();
    void aFullDiskIsNamed_data();
    void aFullDiskIsNamed();
    void chosenNamesGetTheirSuffix_data();
    void chosenNamesGetTheirSuffix();
    void saveButtonsAskForAName_data();
    void saveButtonsAskForAName();

    void hiddenWindowCatchesUpWhenShown();
    void escapeCloses();
    void tabReachesEveryPart_data();
    void tabReachesEveryPart();
    void aFigureWithTheFocusIsFramed();
    void manualOpensAtItsSection_data();
    void manualOpensAtItsSection();
    void verdictIsExplained_data();
    void verdictIsExplained();
    void oddsFollowTheDice();
    void verdictFollowsTheNumberOfTotals();
    void sizeStaysWhilePressesFollow();
    void positionIsRemembered();
    void aRememberedSizeIsBroughtWithinTheScreen_data();
    void aRememberedSizeIsBroughtWithinTheScreen();
    void aLostPositionIsBroughtOnScreen();
    void theFirstTimeItOpensBesideTheOwner_data();
    void theFirstTimeItOpensBesideTheOwner();
};

void tst_StatisticsWindow::initTestCase()
{
    // Fixes the decimal point and turns off digit grouping, on which the expected texts rely.
    QLocale::setDefault(QLocale::c());
}

void tst_StatisticsWindow::figuresOfAPress_data()
{
    QTest::addColumn<PressRecord>("press");
    QTest::addColumn<QStringList>("figures");

    // Rolled, count, sum, mean, median, sd, lowest, highest, most frequent, fair mean, fair sd.
    // With no total twice, there is no most frequent one.
    QTest::newRow("5 x 1d6, odd count, one total twice")
        << givenPress(RollRequest::dice(DieType::SixSided, 1, 0, 5), {4, 1, 6, 4, 2})
        << strings({"5 × 1d6", "5", "17", "3.40", "4", "1.74", "1", "6", "4", "3.50", "1.71"});
    // The squares sum to 604, so the variance is 604 / 6 - 8.33² = 31.22 and its root 5.59: the
    // division is by the count, not by one less. Sorted, the middle totals are 8 and 9, hence 8.5.
    // The fair mean is 2 x 5.5 - 3 = 8.
    QTest::newRow("6 x 2d10-3, even count, all different")
        << givenPress(RollRequest::dice(DieType::TenSided, 2, -3, 6), {5, -1, 17, 8, 9, 12})
        << strings(
               {"6 × 2d10−3", "6", "50", "8.33", "8.5", "5.59", "-1", "17", "—", "8.00", "4.06"});
    // The bonus moves the fair mean, 500.5 + 5 = 505.5, but not the fair deviation, the root of
    // (1000² - 1) / 12, which is 288.67.
    QTest::newRow("4 x 1..1000+5, a free range")
        << givenPress(RollRequest::range(1, 1000, 5, 4), {6, 1005, 505, 300})
        << strings({"4 × 1..1000+5", "4", "1816", "454.00", "402.5", "364.22", "6", "1005", "—",
                    "505.50", "288.67"});
    // The square of 99999999 is about 10 to the 16th, far beyond 32 bits, so the sums behind the
    // deviation need a wider type.
    QTest::newRow("3 x 1..100000000, totals far apart")
        << givenPress(RollRequest::range(1, 100000000, 0, 3), {99999999, 5, 123456})
        << strings({"3 × 1..100000000", "3", "100123460", "33374486.67", "123456", "47111378.53",
                    "5", "99999999", "—", "50000000.50", "28867513.46"});
    // The total -3 comes three times and -8 twice, so the higher count wins and not the first or
    // lowest repeat. The figures use a plain hyphen for negative numbers, while the expression has
    // a typographic minus.
    QTest::newRow("7 x 1d6-9, below zero, twice the lowest")
        << givenPress(RollRequest::dice(DieType::SixSided, 1, -9, 7), {-3, -8, -8, -5, -3, -4, -3})
        << strings(
               {"7 × 1d6−9", "7", "-34", "-4.86", "-4", "2.10", "-8", "-3", "-3", "-5.50", "1.71"});
}

void tst_StatisticsWindow::figuresOfAPress()
{
    QFETCH(PressRecord, press);
    QFETCH(QStringList, figures);
    StatisticsWindow window;
    // The press arrives before the window is shown, so the figures have to be up to date by the
    // time show() returns.
    window.showPress(press);
    window.show();
    // The same order as the strings in each row; a new figure has to be added at the same place in
    // both.
    const Figure order[] = {Figure::Rolled,
                            Figure::TotalCount,
                            Figure::Sum,
                            Figure::Mean,
                            Figure::Median,
                            Figure::StandardDeviation,
                            Figure::Lowest,
                            Figure::Highest,
                            Figure::MostFrequent,
                            Figure::FairMean,
                            Figure::FairStandardDeviation};
    QStringList shown;
    for (const Figure which : order) {
        shown << window.figure(which)->text();
    }
    QCOMPARE(shown, figures);
    // Index 8 is the most frequent total. isVisibleTo asks whether the label itself is hidden,
    // whatever the state of the window around it.
    QCOMPARE(window.figure(Figure::MostFrequent)->isVisibleTo(&window),
             figures.at(8) != QStringLiteral("—"));
    // No row has more than seven totals, so the verdict is the same for all of them.
    QCOMPARE(window.figure(Figure::Verdict)->text(), QStringLiteral("Too few totals to judge"));
}

void tst_StatisticsWindow::beforeAnyPressThereIsNothingToSave()
{
    StatisticsWindow window;
    window.show();
    // Only the beginning is pinned down, so the rest of the sentence may be reworded.
    QVERIFY(window.figure(Figure::Rolled)->text().startsWith(QStringLiteral("Nothing yet")));
    QCOMPARE(window.figure(Figure::Mean)->text(), QStringLiteral("—"));
    const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
    for (const QString& save :
         {QStringLiteral("Save &Totals..."), QStringLiteral("Save C&hart...")}) {
        // Searches by the full text with its ampersand; the check after it keeps a renamed button
        // from being dereferenced as the end iterator.
        const auto button = std::find_if(buttons.begin(), buttons.end(),
                                         [&](QPushButton* b) { return b->text() == save; });
        QVERIFY(button != buttons.end());
        QVERIFY(!(*button)->isEnabled());
    }
    QVERIFY(window.histogramView()->histogram().bins().empty());
}

void tst_StatisticsWindow::verdicts_data()
{
    QTest::addColumn<PressRecord>("press");
    QTest::addColumn<QString>("pattern");

    // The state is fixed, so p is the same on every run, but the pattern leaves its digits open
    // and asks only for a value below 1.
    QTest::newRow("a fair press of 2000 x 3d6")
        << rolledPress(RollRequest::dice(DieType::SixSided, 3, 0, 2000), 0x5EED0001)
        << QStringLiteral("^Consistent with fair dice \\(p = 0\\.\\d+\\)$");
    // A total of 10 comes from 27 of the 216 outcomes of 3d6, so about 250 of 2000 are expected.
    // All 2000 there must give a p below 0.1, shown either as a value or as a bound.
    QTest::newRow("every total 10 is not fair")
        << givenPress(RollRequest::dice(DieType::SixSided, 3, 0, 2000),
                      std::vector<int32_t>(2000, 10))
        << QStringLiteral("^Unusual for fair dice \\(p (<|=) 0\\.0\\d*\\)$");
    QTest::newRow("three totals are too few")
        << givenPress(RollRequest::dice(DieType::SixSided, 3, 0, 3), {9, 10, 11})
        << QStringLiteral("^Too few totals to judge$");
    // A hundred totals would be enough to judge, so this verdict has to come from the die type and
    // not from the count.
    QTest::newRow("a die type that is not a die rolls nothing")
        << givenPress(RollRequest::dice(DieType::Count, 3, 0, 100), std::vector<int32_t>(100, 0))
        << QStringLiteral("^No dice were rolled: there is nothing to judge$");
    // With an empty press there is no mean or share to work out, and the window must still reach a
    // verdict.
    QTest::newRow("no totals at all")
        << givenPress(RollRequest::dice(DieType::SixSided, 3, 0, 0), {})
        << QStringLiteral("^Too few totals to judge$");
}

void tst_StatisticsWindow::verdicts()
{
    QFETCH(PressRecord, press);
    QFETCH(QString, pattern);
    StatisticsWindow window;
    window.showPress(press);
    window.show();
    const QString verdict = window.figure(Figure::Verdict)->text();
    // The message prints the verdict found, since a failed match alone would not show it.
    QVERIFY2(QRegularExpression(pattern).match(verdict).hasMatch(), qPrintable(verdict));
}

void tst_StatisticsWindow::cycleNoteShowsExactlyPastTheCycle_data()
{
    QTest::addColumn<PressRecord>("press");
    QTest::addColumn<bool>("noted");
    QTest::addColumn<qulonglong>("exactCalls"); // 0 where only the side of the cycle is known

    QTest::newRow("1000 x 3d6 stays within the cycle")
        << rolledPress(RollRequest::dice(DieType::SixSided, 3, 0, 1000), 0xC0FFEE) << false << 0ULL;
    // That is 100000 dice, fewer than the 131072 of the cycle, yet the note is expected. The
    // window must therefore go by the numbers drawn and not by the dice rolled.
    QTest::newRow("10000 x 10d6 goes past it")
        << rolledPress(RollRequest::dice(DieType::SixSided, 10, 0, 10000), 0xC0FFEE) << true
        << 0ULL;
    QTest::newRow("10000 x 1000d100 goes far past it")
        << rolledPress(RollRequest::dice(DieType::Percentile, 1000, 0, 10000), 0xBADC0DE) << true
        << 0ULL;

    // Three totals cannot account for a whole cycle; the distance is set by hand in the states
    // below.
    PressRecord oneCycle =
        givenPress(RollRequest::dice(DieType::SixSided, 3, 0, 3), {9, 10, 11}, 0xFFFFFF00);
    // Only the two states tell how many numbers were drawn, so the count shown has to be worked
    // out from them.
    oneCycle.stateAfter = CrtRandom::advance(oneCycle.stateBefore, CrtRandom::LowBitPeriod);
    QTest::newRow("exactly one cycle is not past it") << oneCycle << false << 131072ULL;
    // A copy with the end state moved on by one number, which puts the two rows on either side of
    // the limit.
    PressRecord oneMore = oneCycle;
    oneMore.stateAfter = CrtRandom::next(oneCycle.stateAfter);
    QTest::newRow("one number more is") << oneMore << true << 131073ULL;
}

void tst_StatisticsWindow::cycleNoteShowsExactlyPastTheCycle()
{
    QFETCH(PressRecord, press);
    QFETCH(bool, noted);
    StatisticsWindow window;
    window.showPress(press);
    window.show();
    QLabel* note = window.figure(Figure::CycleNote);
    // Asks about the label rather than the screen, so the result does not depend on the window
    // being exposed.
    QCOMPARE(note->isVisibleTo(&window), noted);
    // The numbers drawn, shown beside the note, are what the note is about.
    bool parsed = false;
    const qulonglong calls = window.figure(Figure::GeneratorCalls)->text().toULongLong(&parsed);
    QVERIFY(parsed);
    // The note and the count are checked against each other: at 131072 there is no note, at 131073
    // there is.
    QCOMPARE(calls > CrtRandom::LowBitPeriod, noted);
    QFETCH(qulonglong, exactCalls);
    if (exactCalls != 0) {
        QCOMPARE(calls, exactCalls);
    }
    // Without a note the text must be empty as well, not merely hidden.
    QCOMPARE(note->text(),
             noted ? QStringLiteral("This press used more numbers than the generator's cycle of "
                                    "131072; its totals are not independent.")
                   : QString());
    // The note adds to the verdict and does not replace it.
    QVERIFY(window.figure(Figure::Verdict)->isVisibleTo(&window));
    QVERIFY(!window.figure(Figure::Verdict)->text().isEmpty());
}

void tst_StatisticsWindow::commandRollsThePressAgain_data()
{
    QTest::addColumn<PressRecord>("press");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("command");

    // These presses carry no totals, as the command follows from the request and the state alone.
    QTest::newRow("100 x 3d6+2") << givenPress(RollRequest::dice(DieType::SixSided, 3, 2, 100), {},
                                               0x1A2B3C4D)
                                 << QStringLiteral("0x1A2B3C4D")
                                 << QStringLiteral("torvane-roll --state 0x1A2B3C4D -n 100 3d6+2");
    // 0x2A must be filled up to eight digits, both in the state shown and in the command.
    QTest::newRow("40 x 1..1000-5, a small state keeps its zeros")
        << givenPress(RollRequest::range(1, 1000, -5, 40), {}, 0x2A) << QStringLiteral("0x0000002A")
        << QStringLiteral("torvane-roll --state 0x0000002A -n 40 1..1000-5");
    QTest::newRow("5 x 2d100, percentile dice")
        << givenPress(RollRequest::dice(DieType::Percentile, 2, 0, 5), {}, 0xFFFFFFFF)
        << QStringLiteral("0xFFFFFFFF")
        << QStringLiteral("torvane-roll --state 0xFFFFFFFF -n 5 2d100");
    // The upper end is 200000000, and the text names the range that is refused. The state is shown
    // all the same.
    QTest::newRow("a range beyond the roller's bounds: no command")
        << givenPress(RollRequest::range(1, 200000000, 0, 5), {}, 7) << QStringLiteral("0x00000007")
        << QStringLiteral("None: the command-line roller does not take 1..200000000.");
    // 0x10000 has sixteen zero bits at its low end, and only those count, so no dice are left to
    // roll.
    QTest::newRow("no dice: no command")
        << givenPress(RollRequest::dice(DieType::SixSided, 0x10000, 0, 5), {}, 7)
        << QStringLiteral("0x00000007")
        << QStringLiteral("None: the command-line roller rolls dice only.");
}

void tst_StatisticsWindow::commandRollsThePressAgain()
{
    QFETCH(PressRecord, press);
    QFETCH(QString, command);
    StatisticsWindow window;
    window.showPress(press);
    window.show();
    QTEST(window.figure(Figure::State)->text(), "state");
    QCOMPARE(window.figure(Figure::Command)->text(), command);

    // Only a command can be copied, not the reason why there is none.
    QGuiApplication::clipboard()->clear();
    QPushButton* copy = window.copyCommandButton();
    // The button follows the text: it is enabled exactly when the line begins with the program's
    // name.
    QCOMPARE(copy->isEnabled(), command.startsWith(QStringLiteral("torvane-roll ")));
    QTest::mouseClick(copy, Qt::LeftButton);
    // With the button disabled the click does nothing, so the clipboard cleared above has to be
    // empty still.
    QCOMPARE(QGuiApplication::clipboard()->text(), copy->isEnabled() ? command : QString());
}

void tst_StatisticsWindow::everyFigureIsLabelled()
{
    StatisticsWindow window;
    // A press this long goes past the cycle, so the cycle note is filled in as well and the loop
    // meets no hidden figure of that kind.
    window.showPress(rolledPress(RollRequest::dice(DieType::SixSided, 10, 0, 10000), 1));
    window.show();
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    // Runs over the enumeration by number, so a figure added later is checked without a change
    // here.
    for (std::size_t index = 0; index < StatisticsWindow::FigureCount; ++index) {
        QLabel* value = window.figure(Figure(index));
        // The caption is found through its buddy, the link that also gives assistive tools the
        // label of a value.
        const auto caption = std::find_if(labels.begin(), labels.end(),
                                          [&](QLabel* label) { return label->buddy() == value; });
        QVERIFY2(caption != labels.end(), qPrintable(QString::number(index)));
        QVERIFY((*caption)->text().endsWith(QLatin1Char(':')));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(value);
        QVERIFY(accessible);
        const auto relations = accessible->relations(QAccessible::Label);
        QVERIFY2(!relations.isEmpty(), qPrintable((*caption)->text()));
        // The accessible name has no mnemonic mark, so the ampersand is taken out of the caption
        // before the two are compared.
        QCOMPARE(relations.first().first->text(QAccessible::Name),
                 (*caption)->text().remove(QLatin1Char('&')));
        // The value is announced as its own name; the caption reaches the listener through the
        // relation only.
        QCOMPARE(accessible->text(QAccessible::Name), value->text());
    }
}

void tst_StatisticsWindow::mnemonicsAreUnique()
{
    StatisticsWindow window;
    window.show();
    QStringList texts;
    // Button texts and tab titles go into one list, because their mnemonics compete within the
    // same window.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int index = 0; index < tabs->count(); ++index) {
            texts << tabs->tabText(index);
        }
    }
    QStringList keys;
    for (const QString& text : texts) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        // Texts without an ampersand, or with one at the very end, have no key and are passed
        // over.
        if (at >= 0 && at + 1 < text.size()) {
            // Lower case, because Alt with a letter does not tell the cases apart.
            const QString key = text.mid(at + 1, 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(text));
            keys << key;
        }
    }
    // Guards against passing for lack of anything to compare.
    QVERIFY(keys.size() >= 4); // both saves and both tabs
}

void tst_StatisticsWindow::histogramTableListsEveryBin_data()
{
    QTest::addColumn<PressRecord>("press");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QStringList>("busiestRow");
    QTest::addColumn<QStringList>("lastRow");

    // 216 totals against 3d6: each outcome of the dice is expected once.
    QTest::newRow("216 x 3d6, every total 10")
        << givenPress(RollRequest::dice(DieType::SixSided, 3, 0, 216),
                      std::vector<int32_t>(216, 10))
        << 16 << strings({"3", "0", "1.0"}) << strings({"10", "216", "27.0"})
        << strings({"18", "0", "1.0"});
    // 40 numbers from 1 to 1000 in 20 bins of 50, from Minimum: none holds a total that
    // cannot come up.
    QTest::newRow("40 x 1..1000, bins of 50")
        << givenPress(RollRequest::range(1, 1000, 0, 40), std::vector<int32_t>(40, 500)) << 20
        << strings({"1 to 50", "0", "2.0"}) << strings({"451 to 500", "40", "2.0"})
        << strings({"951 to 1000", "0", "2.0"});
}

void tst_StatisticsWindow::histogramTableListsEveryBin()
{
    QFETCH(PressRecord, press);
    QFETCH(int, rows);
    StatisticsWindow window;
    window.showPress(press);
    window.show();
    HistogramTable* table = window.histogramTable();
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(table->columnCount(), int(HistogramTable::ColumnCount));
    // Every cell must hold an item, also in bins that no total fell into, since item() gives null
    // for an empty cell.
    auto rowText = [table](int row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            cells << table->item(row, column)->text();
        }
        return cells;
    };
    QTEST(rowText(0), "firstRow");
    QTEST(rowText(rows - 1), "lastRow");
    QFETCH(QStringList, busiestRow);
    // The row's place is not part of the data, so it is searched for; all three of its cells must
    // match.
    bool found = false;
    for (int row = 0; row < rows; ++row) {
        found = found || rowText(row) == busiestRow;
    }
    QVERIFY2(found, qPrintable(busiestRow.join(QLatin1Char(' '))));

    // The text is compared up to its first comma, so what follows may change. Without a comma
    // indexOf gives -1, and left(-1) returns the whole text.
    const QString description = window.histogramView()->accessibleDescription();
    QCOMPARE(description.left(description.indexOf(QLatin1Char(','))),
             QStringLiteral("Totals rolled: %1. Bins: %2").arg(press.totals.size()).arg(rows));
    QVERIFY(!window.histogramView()->accessibleName().isEmpty());
    QVERIFY(!table->accessibleName().isEmpty());
}

void tst_StatisticsWindow::totalsAreSavedAsCsv_data()
{
    QTest::addColumn<PressRecord>("press");
    QTest::addColumn<QString>("csv");

    QTest::newRow("3 x 1d6") << givenPress(RollRequest::dice(DieType::SixSided, 1, 0, 3), {4, 1, 6},
                                           0x2A)
                             << QStringLiteral("3 x 1d6 from state 0x0000002A\n4\n1\n6\n");
    // The header and the totals use plain ASCII, x and hyphen, where the window shows typographic
    // signs, so other programs can read the file.
    QTest::newRow("2 x 2d10-3, a negative total")
        << givenPress(RollRequest::dice(DieType::TenSided, 2, -3, 2), {-1, 17}, 0xDEADBEEF)
        << QStringLiteral("2 x 2d10-3 from state 0xDEADBEEF\n-1\n17\n");
    QTest::newRow("2 x 1..1000+5")
        << givenPress(RollRequest::range(1, 1000, 5, 2), {6, 1005}, 1)
        << QStringLiteral("2 x 1..1000+5 from state 0x00000001\n6\n1005\n");
    // A press without totals still writes its header line, and nothing after it.
    QTest::newRow("no totals") << givenPress(RollRequest::dice(DieType::SixSided, 3, 0, 0), {}, 1)
                               << QStringLiteral("0 x 3d6 from state 0x00000001\n");
}

void tst_StatisticsWindow::totalsAreSavedAsCsv()
{
    QFETCH(PressRecord, press);
    QTemporaryDir folder;
    StatisticsWindow window;
    window.showPress(press);
    const QString path = folder.filePath(QStringLiteral("totals.csv"));
    // The window has not been shown at this point; saving must work from the press alone.
    QVERIFY(window.saveTotalsTo(path));
    QTEST(readAll(path), "csv");
}

void tst_StatisticsWindow::chartIsSavedAsPngOrSvg_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("svg");
    QTest::newRow("png") << QStringLiteral("chart.png") << false;
    QTest::newRow("svg") << QStringLiteral("chart.svg") << true;
    // The format follows from the suffix of the path, and capitals must not turn it into a PNG.
    QTest::newRow("svg in capitals") << QStringLiteral("CHART.SVG") << true;
}

void tst_StatisticsWindow::chartIsSavedAsPngOrSvg()
{
    QFETCH(QString, name);
    QFETCH(bool, svg);
    QTemporaryDir folder;
    StatisticsWindow window;
    window.showPress(rolledPress(RollRequest::dice(DieType::SixSided, 3, 0, 500), 99));
    window.show();
    // The chart gets its laid-out size by now, on which the size of the PNG depends.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString path = folder.filePath(name);
    QVERIFY(window.saveChartTo(path));
    if (svg) {
        const QString text = readAll(path);
        QVERIFY(text.contains(QStringLiteral("<svg")));
        QVERIFY(text.contains(QStringLiteral("<title>Histogram of the totals</title>")));
    } else {
        const QImage image(path, "PNG");
        QVERIFY(!image.isNull());
        // The picture has twice the view's width and height: a view of 400 x 300 gives 800 x 600.
        QCOMPARE(image.size(), window.histogramView()->size() * 2);
        // Bars in the highlight colour were drawn, not just the background.
        const QRgb highlight = window.histogramView()->palette().color(QPalette::Highlight).rgb();
        bool barFound = false;
        // At double scale one pixel of the view covers two by two of the image, so every second
        // one is enough. Both loops stop at the first bar.
        for (int y = 0; y < image.height() && !barFound; y += 2) {
            for (int x = 0; x < image.width() && !barFound; x += 2) {
                barFound = image.pixel(x, y) == highlight;
            }
        }
        QVERIFY(barFound);
    }
}

void tst_StatisticsWindow::saveErrorsAreReported_data()
{
    QTest::addColumn<bool>("chart");
    QTest::addColumn<QString>("name");
    // The folder named in the path does not exist, so the file cannot be created.
    QTest::newRow("totals into a missing folder") << false << QStringLiteral("missing/totals.csv");
    QTest::newRow("chart into a missing folder") << true << QStringLiteral("missing/chart.png");
    // The path is an existing folder, which cannot be replaced by a file.
    QTest::newRow("totals over a folder") << false << QStringLiteral("folder");
    QTest::newRow("chart over a folder") << true << QStringLiteral("folder");
}

void tst_StatisticsWindow::saveErrorsAreReported()
{
    QFETCH(bool, chart);
    QFETCH(QString, name);
    QTemporaryDir folder;
    // Two rows need this folder to be there; the others leave it alone.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    const QString path = folder.filePath(name);
    StatisticsWindow window;
    window.showPress(givenPress(RollRequest::dice(DieType::SixSided, 1, 0, 3), {4, 1, 6}));
    window.show();
    // Stands ready before the save, because the message comes up while the save is still running.
    MessageBoxWatcher watcher;
    QVERIFY(!(chart ? window.saveChartTo(path) : window.saveTotalsTo(path)));
    // One failure gives one message, not one for each step that failed.
    QCOMPARE(watcher.texts().size(), 1);
    QVERIFY2(watcher.texts().first().startsWith(QDir::toNativeSeparators(path) +
                                                QStringLiteral(" could not be saved: ")),
             qPrintable(watcher.texts().first()));
    QVERIFY(watcher.allExclamations());
    // A failed save leaves nothing behind: the path is either the folder from before or does not
    // exist.
    QVERIFY(QFileInfo(path).isDir() || !QFileInfo::exists(path));
}

void tst_StatisticsWindow::aFullDiskIsNamed_data()
{
    QTest::addColumn<bool>("chart");
    QTest::newRow("totals") << false;
    QTest::newRow("chart") << true;
}

// A write that fails half way used to be reported as "Unknown error".
void tst_StatisticsWindow::aFullDiskIsNamed()
{
    QFETCH(bool, chart);
    QTemporaryDir folder;
    const QString path =
        folder.filePath(chart ? QStringLiteral("chart.png") : QStringLiteral("totals.csv"));
    StatisticsWindow window;
    // Each of the 500 totals takes at least a digit and a line end, so the text has more than 1000
    // bytes, far over the limit of 64.
    window.showPress(rolledPress(RollRequest::dice(DieType::SixSided, 3, 0, 500), 0x1234));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageBoxWatcher watcher;
    // Starts as true, so the check below can pass only if the save itself returned false.
    bool saved = true;
    {
        // Ends with this block, before the checks, so the test's own output is not cut off by the
        // limit.
        const FileSizeLimit full(64);
        saved = chart ? window.saveChartTo(path) : window.saveTotalsTo(path);
    }
    QVERIFY(!saved);
    QCOMPARE(watcher.texts().size(), 1);
    // The reason is the system's text for EFBIG, so the error has to be kept from the failed write
    // up to the message.
    QCOMPARE(watcher.texts().first(),
             QDir::toNativeSeparators(path) + QStringLiteral(" could not be saved: ") +
                 QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('.'));
    QVERIFY(!QFileInfo::exists(path));
    // Also rules out a half-written file left under some other name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

void tst_StatisticsWindow::chosenNamesGetTheirSuffix_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("chosenSuffix");
    QTest::addColumn<QString>("completed");
    QTest::newRow("no suffix: the filter's") << "chart"
                                             << "svg"
                                             << "chart.svg";
    QTest::newRow("a known suffix stays") << "chart.svg"
                                          << "png"
                                          << "chart.svg";
    // The suffix is recognised in capitals, and the name is left exactly as it was typed.
    QTest::newRow("in any case") << "Chart.PNG"
                                 << "svg"
                                 << "Chart.PNG";
    // The added suffix follows the unknown one instead of replacing it, so nothing the user typed
    // is lost.
    QTest::newRow("an unknown suffix gets one added") << "chart.jpg"
                                                      << "png"
                                                      << "chart.jpg.png";
    // Only the last part of the path is searched for a suffix, so the b after the dot is not taken
    // for one.
    QTest::newRow("a dot in a folder is no suffix") << "/tmp/a.b/chart"
                                                    << "png"
                                                    << "/tmp/a.b/chart.png";
}

// The method is static and works on names alone, so no window and no file are needed.
void tst_StatisticsWindow::chosenNamesGetTheirSuffix()
{
    QFETCH(QString, chosen);
    QFETCH(QString, chosenSuffix);
    QTEST(StatisticsWindow::completeFileName(chosen, {QStringLiteral("png"), QStringLiteral("svg")},
                                             chosenSuffix),
          "completed");
}

void tst_StatisticsWindow::saveButtonsAskForAName_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("startsWith");
    // The name is typed without a suffix, so csv has to be added on the way to the file.
    QTest::newRow("totals") << "Save &Totals..."
                            << "totals"
                            << "totals.csv" << QByteArray("3 x 1d6 from state 0x1A2B3C4D\n4\n");
    // The first four bytes of every PNG file. The escape ends before the P, which is not a
    // hexadecimal digit.
    QTest::newRow("chart") << "Save C&hart..."
                           << "chart"
                           << "chart.png" << QByteArray("\x89PNG");
}

void tst_StatisticsWindow::saveButtonsAskForAName()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, startsWith);
    QTemporaryDir folder;
    StatisticsWindow window;
    window.showPress(givenPress(RollRequest::dice(DieType::SixSided, 1, 0, 3), {4, 1, 6}));
    window.show();
    bool asked = false;
    // The file dialog runs its own event loop, which fires the answer.
    QTimer answer;
    // One answer is enough; a second firing would look for a dialog that is gone.
    answer.setSingleShot(true);
    // Captures by reference, which holds because the lambda runs while the click below is still in
    // progress.
    connect(&answer, &QTimer::timeout, &window, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // In a lambda this returns from the lambda only, so the test itself goes on; asked then
        // stays false and fails the check after the click.
        QVERIFY(dialog);
        asked = true;
        dialog->setDirectory(folder.path());
        dialog->selectFile(typed);
        // Called by name, because QFileDialog declares accept() as protected.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // Due at once, but it fires only when an event loop runs, and the first one to do so is the
    // file dialog's.
    answer.start(0);
    const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
    const auto save = std::find_if(buttons.begin(), buttons.end(),
                                   [&](QPushButton* b) { return b->text() == button; });
    QVERIFY(save != buttons.end());
    (*save)->click();
    QVERIFY(asked);
    QFile file(QDir(folder.path()).filePath(written));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QVERIFY(file.readAll().startsWith(startsWith));
}

// A press that arrives while the window is hidden must be there when it is shown again, and one
// that arrives while it is visible must show without any further call.
void tst_StatisticsWindow::hiddenWindowCatchesUpWhenShown()
{
    StatisticsWindow window;
    window.showPress(givenPress(RollRequest::dice(DieType::SixSided, 1, 0, 3), {4, 1, 6}));
    window.show();
    window.hide();
    window.showPress(givenPress(RollRequest::dice(DieType::TenSided, 2, 0, 2), {7, 9}));
    window.show();
    QCOMPARE(window.figure(Figure::Rolled)->text(), QStringLiteral("2 × 2d10"));
    // 7 + 9 = 16, the totals given while the window was hidden.
    QCOMPARE(window.figure(Figure::Sum)->text(), QStringLiteral("16"));
    window.showPress(givenPress(RollRequest::dice(DieType::SixSided, 1, 0, 1), {5}));
    QCOMPARE(window.figure(Figure::Sum)->text(), QStringLiteral("5"));
    // The table lists all six totals of 1d6, although only one was rolled.
    QCOMPARE(window.histogramTable()->rowCount(), 6);
}

void tst_StatisticsWindow::escapeCloses()
{
    StatisticsWindow window;
    // present() is the call that also places the window, as opposed to a plain show().
    window.present();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void tst_StatisticsWindow::tabReachesEveryPart_data()
{
    QTest::addColumn<bool>("table");
    QTest::newRow("the chart shown") << false;
    QTest::newRow("the table shown") << true;
}

// From the verdict, Tab walks every part in reading order up to Close.
void tst_StatisticsWindow::tabReachesEveryPart()
{
    QFETCH(bool, table);
    StatisticsWindow window;
    // 200 totals over the 16 values of 3d6 must repeat, so the most frequent total is visible and
    // counts as a stop. The press stays within the cycle, so its note is no stop.
    window.showPress(rolledPress(RollRequest::dice(DieType::SixSided, 3, 0, 200), 0x1234));
    window.present();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* tabs = window.findChild<QTabWidget*>();
    // The chart is on the first tab and the table on the second; only the one in front can take
    // the focus.
    tabs->setCurrentIndex(table ? 1 : 0);
    QWidget* chartOrTable = table ? static_cast<QWidget*>(window.histogramTable())
                                  : static_cast<QWidget*>(window.histogramView());
    // The sentence under the verdict is a stop of its own, then its link.
    const QList<QWidget*> expected = {window.figure(Figure::Verdict),
                                      window.verdictExplanation(),
                                      window.verdictExplanation(),
                                      window.figure(Figure::Rolled),
                                      window.figure(Figure::TotalCount),
                                      window.figure(Figure::Sum),
                                      window.figure(Figure::Lowest),
                                      window.figure(Figure::Highest),
                                      window.figure(Figure::MostFrequent),
                                      window.figure(Figure::Mean),
                                      window.figure(Figure::Median),
                                      window.figure(Figure::StandardDeviation),
                                      window.figure(Figure::FairMean),
                                      window.figure(Figure::FairStandardDeviation),
                                      tabs->tabBar(),
                                      chartOrTable,
                                      window.figure(Figure::State),
                                      window.figure(Figure::GeneratorCalls),
                                      window.figure(Figure::Command),
                                      window.copyCommandButton(),
                                      buttonNamed(window, QStringLiteral("Save &Totals...")),
                                      buttonNamed(window, QStringLiteral("Save C&hart...")),
                                      buttonNamed(window, QStringLiteral("&Close"))};
    // The reason is given as Tab, so the label behaves as it would when reached from the keyboard.
    window.figure(Figure::Verdict)->setFocus(Qt::TabFocusReason);
    // The starting point is recorded too, which keeps the indexes of the two lists in step: 23
    // stops need 22 presses.
    QList<QWidget*> walked = {QApplication::focusWidget()};
    for (int press = 1; press < expected.size(); ++press) {
        // Each key goes to whatever has the focus now, so a part that swallows Tab stops the walk
        // and shows up as a repeated stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget();
    }
    for (int index = 0; index < expected.size(); ++index) {
        // buttonNamed gives null for a missing button, which could otherwise match a walk that has
        // lost the focus.
        QVERIFY(expected[index] != nullptr);
        QVERIFY2(walked[index] == expected[index],
                 qPrintable(QStringLiteral("stop %1 is a %2 %3")
                                .arg(index)
                                .arg(qobject_cast<QPushButton*>(walked[index])
                                         ? qobject_cast<QPushButton*>(walked[index])->text()
                                         : QString())
                                .arg(walked[index] ? QString::fromLatin1(
                                                         walked[index]->metaObject()->className())
                                                   : QStringLiteral("nothing"))));
    }
}

// A selectable label shows the keyboard focus only as a thin caret; the figures show a frame.
void tst_StatisticsWindow::aFigureWithTheFocusIsFramed()
{
    StatisticsWindow window;
    window.showPress(rolledPress(RollRequest::dice(DieType::SixSided, 3, 0, 200), 0x1234));
    window.present();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLabel* sum = window.figure(Figure::Sum);
    // The frame is expected in the label's own text colour, whatever the palette in use.
    const QColor text = sum->palette().color(sum->foregroundRole());
    // The count comes just before the sum in the walk, so one Tab leads from here to the sum.
    window.figure(Figure::TotalCount)->setFocus(Qt::TabFocusReason);
    QVERIFY(sum->grab().toImage().pixelColor(0, 0) != text);
    // Kept for the last check: the label must reserve the frame's space even without the focus.
    const QRect unfocused = sum->geometry();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(sum->hasFocus());
    const QImage framed = sum->grab().toImage();
    // The corners are taken from the picture's size, as the label's size depends on the font.
    const QPoint corners[] = {{0, 0},
                              {framed.width() - 1, 0},
                              {0, framed.height() - 1},
                              {framed.width() - 1, framed.height() - 1}};
    for (const QPoint& corner : corners) {
        QCOMPARE(framed.pixelColor(corner), text);
    }
    // Its room was kept: the focus moved nothing.
    QCOMPARE(sum->geometry(), unfocused);
}

void tst_StatisticsWindow::manualOpensAtItsSection_data()
{
    QTest::addColumn<bool>("fromLink");
    QTest::addColumn<QString>("section");
    QTest::newRow("F1: the statistics") << false << QStringLiteral("Statistics of a roll");
    QTest::newRow("the verdict's link: p") << true << QStringLiteral("What does p mean?");
}

void tst_StatisticsWindow::manualOpensAtItsSection()
{
    QFETCH(bool, fromLink);
    QFETCH(QString, section);
    StatisticsWindow window;
    window.showPress(rolledPress(RollRequest::dice(DieType::SixSided, 3, 0, 200), 0x1234));
    window.present();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (fromLink) {
        // From the verdict, Tab reaches the sentence, then its link; Enter follows it.
        window.figure(Figure::Verdict)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The sentence and its link belong to the same label, so this cannot tell them apart; that
        // the second Tab chose the link shows only when Enter opens the manual.
        QVERIFY(QApplication::focusWidget() == window.verdictExplanation());
        QTest::keyClick(window.verdictExplanation(), Qt::Key_Return);
    } else {
        // The key goes to a figure and not to the window, so it also has to work when a child has
        // the focus.
        QTest::keyClick(window.figure(Figure::Mean), Qt::Key_F1);
    }
    // The manual opens as a child of this window, which is how it is found here.
    auto* help = window.findChild<HelpWindow*>();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QTextBrowser* browser = help->browser();
    // Walks the text block by block. A block must be a heading and have the right words, since the
    // same words may also stand in running text.
    QTextBlock block = browser->document()->begin();
    while (block.isValid() &&
           !(block.blockFormat().headingLevel() > 0 && block.text().trimmed() == section)) {
        block = block.next();
    }
    QVERIFY2(block.isValid(), "the manual was not found");
    const QTextCursor heading(block);
    // In view: at the top, or as near it as the end of the manual lets it go.
    const QRect shown = browser->cursorRect(heading);
    // The whole cursor rectangle at the start of the heading must lie in the viewport; a heading
    // cut at the edge does not count.
    QVERIFY2(browser->viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("the heading is at %1").arg(shown.top())));
    help->close();
}

void tst_StatisticsWindow::verdictIsExplained_data()
{
    QTest::addColumn<PressRecord>("press");
    QTest::addColumn<QString>("sentence");
    // The sentences serve as regular expressions, so the share may be any whole number.
    QTest::newRow("consistent")
        << rolledPress(RollRequest::dice(DieType::SixSided, 3, 0, 2000), 0x1234)
        << QStringLiteral("Fair dice stray this far from their odds in about \\d+ of 100 presses, "
                          "so these totals give no reason to doubt them.");
    // 216 tens where 27 are expected lie far enough out for the wording below 1 of 100.
    QTest::newRow("unusual: every total the same")
        << givenPress(RollRequest::dice(DieType::SixSided, 3, 0, 216),
                      std::vector<int32_t>(216, 10))
        << QStringLiteral("Fair dice stray this far from their odds in fewer than 1 of 100 "
                          "presses: worth a second look, though it does happen.");
    QTest::newRow("too few totals")
        << givenPress(RollRequest::dice(DieType::SixSided, 3, 0, 2), {9, 12})
        << QStringLiteral("A judgement needs more totals: roll more of them at once.");
    // 99 is not a die type, so there is no judgement to explain. The empty string stands for a
    // hidden label.
    QTest::newRow("no dice: nothing to explain")
        << givenPress(RollRequest::dice(99, 1, 0, 2), {0, 0}) << QString();
}

void tst_StatisticsWindow::verdictIsExplained()
{
    QFETCH(PressRecord, press);
    QFETCH(QString, sentence);
    StatisticsWindow window;
    window.showPress(press);
    window.show();
    QLabel* explanation = window.verdictExplanation();
    QCOMPARE(explanation->isVisibleTo(&window), !sentence.isEmpty());
    if (sentence.isEmpty()) {
        return;
    }
    // The label holds markup with a link; passing it through a document leaves the text as a
    // reader sees it.
    QTextDocument shown;
    shown.setHtml(explanation->text());
    const QString text = shown.toPlainText();
    QVERIFY2(
        QRegularExpression(QStringLiteral("^") + sentence + QStringLiteral(" What does p mean\\?$"))
            .match(text)
            .hasMatch(),
        qPrintable(text));
    // The link needs its target in the markup, which the plain text above no longer contains.
    QVERIFY(explanation->text().contains(QStringLiteral("href=\"#") +
                                         StatisticsWindow::VerdictManualSection));
}

// The odds are kept between presses of the same dice; a press of other dice must not see them.
void tst_StatisticsWindow::oddsFollowTheDice()
{
    StatisticsWindow window;
    window.show();
    // A ten is possible with each of the requests below, so the same totals serve for all and only
    // the dice change.
    const std::vector<int32_t> tens(10, 10);
    window.showPress(givenPress(RollRequest::dice(DieType::SixSided, 3, 0, 10), tens));
    QCOMPARE(window.figure(Figure::FairMean)->text(), QStringLiteral("10.50"));
    // Only the die differs: 3 x 4.5 = 13.5. Count and bonus alone are not enough to tell kept odds
    // apart.
    window.showPress(givenPress(RollRequest::dice(DieType::EightSided, 3, 0, 10), tens));
    QCOMPARE(window.figure(Figure::FairMean)->text(), QStringLiteral("13.50"));
    // Only the bonus differs, and it has to move the mean from 13.5 to 14.5.
    window.showPress(givenPress(RollRequest::dice(DieType::EightSided, 3, 1, 10), tens));
    QCOMPARE(window.figure(Figure::FairMean)->text(), QStringLiteral("14.50"));
    window.showPress(givenPress(RollRequest::range(1, 20, 0, 10), tens));
    QCOMPARE(window.figure(Figure::FairMean)->text(), QStringLiteral("10.50"));
    // Only the upper end differs: (1 + 40) / 2 = 20.5 after (1 + 20) / 2 = 10.5.
    window.showPress(givenPress(RollRequest::range(1, 40, 0, 10), tens));
    QCOMPARE(window.figure(Figure::FairMean)->text(), QStringLiteral("20.50"));
    // Fewer totals of the same dice: the same odds, fewer expected in each bin.
    window.showPress(givenPress(RollRequest::range(1, 40, 0, 5), {10, 10, 10, 10, 10}));
    QCOMPARE(window.figure(Figure::FairMean)->text(), QStringLiteral("20.50"));
    // Five totals over 40 equally likely numbers give 5 / 40 = 0.125 for each, shown as 0.1; the
    // ten totals before gave 0.25.
    QCOMPARE(window.histogramTable()->item(0, HistogramTable::ExpectedColumn)->text(),
             QStringLiteral("0.1"));
}

// The window keeps the test's bins while presses roll the same dice; fewer totals need wider ones.
void tst_StatisticsWindow::verdictFollowsTheNumberOfTotals()
{
    // 2000 totals fill many narrow bins, while 60 need wider ones, so bins kept from the long
    // press would not suit the short one.
    const PressRecord many =
        rolledPress(RollRequest::dice(DieType::SixSided, 3, 0, 2000), 0x5EED0001);
    const PressRecord few = rolledPress(RollRequest::dice(DieType::SixSided, 3, 0, 60), 0x5EED0002);
    // This window meets the short press first, so its verdict shows what comes out without any
    // bins kept from before.
    StatisticsWindow fresh;
    fresh.show();
    fresh.showPress(few);
    StatisticsWindow window;
    window.show();
    window.showPress(many);
    window.showPress(few);
    QCOMPARE(window.figure(Figure::Verdict)->text(), fresh.figure(Figure::Verdict)->text());
    // Back to the long press in both windows, so the way from wide bins to narrow ones is covered
    // too.
    window.showPress(many);
    fresh.showPress(many);
    QCOMPARE(window.figure(Figure::Verdict)->text(), fresh.figure(Figure::Verdict)->text());
}

// Longer texts with every press used to widen the window until it left the screen.
void tst_StatisticsWindow::sizeStaysWhilePressesFollow()
{
    QWidget owner;
    owner.setGeometry(20, 30, 200, 100);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // Owned by the owner, which lives on the stack and deletes it at the end.
    auto* window = new StatisticsWindow(&owner);
    window->showPress(givenPress(RollRequest::dice(DieType::SixSided, 1, 0, 1), {3}));
    window->present();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Taken once the window is exposed; every later press is compared with this size.
    const QSize first = window->size();
    const QRect room = window->screen()->availableGeometry();
    uint32_t dice = 1;
    for (int press = 0; press < 10; ++press) {
        // Totals from 4 digits to 9, and ever more dice.
        const int32_t total = (int32_t(7) << (2 * press + 8)) + 3;
        // The dice go 4, 13, 40 and so on up to 88573 in the tenth press. The totals above grow
        // from 1795 to 469762051, which still fits in 32 bits.
        dice = dice * 3 + 1;
        window->showPress(givenPress(RollRequest::dice(DieType::Percentile, dice, -1000, 9999),
                                     {total, -total, total / 7}, 0xFFFFFFFF - uint32_t(press)));
        // A change of text only posts a request for a new layout; it has to be handled before the
        // size is worth comparing.
        QApplication::processEvents();
        QCOMPARE(window->size(), first);
        QVERIFY2(room.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("press %1").arg(press)));
    }
}

void tst_StatisticsWindow::aRememberedSizeIsBroughtWithinTheScreen_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits: kept") << QSize(520, 600) << "kept";
    QTest::newRow("wider and taller than the screen") << QSize(5000, 4000) << "screen";
    QTest::newRow("too small for its parts") << QSize(10, 10) << "minimum";
    QTest::newRow("negative") << QSize(-300, -300) << "minimum";
}

// Writes the size straight into the settings before the window exists, then lets present() read it
// back. Only the upper limit depends on the screen, the lower one on the window's own parts.
void tst_StatisticsWindow::aRememberedSizeIsBroughtWithinTheScreen()
{
    QFETCH(QSize, stored);
    QFETCH(QString, expected);
    SettingsApp app;
    // The corner is stored at 0, 0 as well, so that a size that fits is not cut or moved because
    // of its position.
    app.WriteProfileInt(StatisticsWindow::SettingsSection, QStringLiteral("X"), 0);
    app.WriteProfileInt(StatisticsWindow::SettingsSection, QStringLiteral("Y"), 0);
    app.WriteProfileInt(StatisticsWindow::SettingsSection, QStringLiteral("Width"), stored.width());
    app.WriteProfileInt(StatisticsWindow::SettingsSection, QStringLiteral("Height"),
                        stored.height());
    StatisticsWindow window;
    window.present();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect room = window.screen()->availableGeometry();
    // Holds for every row, including the stored sizes that are far too large.
    QVERIFY2(room.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height())));
    if (expected == QLatin1String("kept")) {
        QCOMPARE(window.size(), stored);
    } else if (expected == QLatin1String("screen")) {
        // As wide as the screen; the height is cut by the frame as estimated before showing.
        QCOMPARE(window.frameGeometry().width(), room.width());
        // A loose bound, which still fails if a size that is too large makes the window fall back
        // to its minimum.
        QVERIFY(window.height() > room.height() / 2);
    } else {
        // A negative size ends at the same minimum as one that is merely too small.
        QCOMPARE(window.size(), window.minimumSizeHint());
    }
}

void tst_StatisticsWindow::positionIsRemembered()
{
    SettingsApp app;
    {
        StatisticsWindow window;
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.move(210, 130);
        window.resize(500, 560);
        // Closing is what stores the place and size, so the entries are read only after it.
        window.close();
        // The stored value is the corner of the frame, not of the area inside it; mixing the two
        // would shift the window by its frame each time it reopens.
        QCOMPARE(app.GetProfileInt(StatisticsWindow::SettingsSection, QStringLiteral("X"), -1),
                 window.frameGeometry().x());
        QCOMPARE(app.GetProfileInt(StatisticsWindow::SettingsSection, QStringLiteral("Y"), -1),
                 window.frameGeometry().y());
    }
    // The first window is destroyed by now, so the settings are the only link between the two.
    StatisticsWindow reopened;
    reopened.present();
    QVERIFY(QTest::qWaitForWindowExposed(&reopened));
    QCOMPARE(reopened.frameGeometry().topLeft(), QPoint(210, 130));
    QCOMPARE(reopened.size(), QSize(500, 560));
}

void tst_StatisticsWindow::aLostPositionIsBroughtOnScreen()
{
    SettingsApp app;
    // Far beyond any screen to the right, as after a monitor was taken away, while the height of
    // 20 is a usable one.
    app.WriteProfileInt(StatisticsWindow::SettingsSection, QStringLiteral("X"), 50000);
    app.WriteProfileInt(StatisticsWindow::SettingsSection, QStringLiteral("Y"), 20);
    StatisticsWindow window;
    window.present();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    QVERIFY(screen.contains(window.frameGeometry().topLeft()));
    // Only the coordinate that is off the screen may change.
    QCOMPARE(window.frameGeometry().top(), 20);
    // Moved the least: against the right edge (the frame is only estimated before it is shown).
    QVERIFY(qAbs(window.frameGeometry().right() - screen.right()) <= 4);
}

void tst_StatisticsWindow::theFirstTimeItOpensBesideTheOwner_data()
{
    // The offscreen screen is 800 x 800; the window about 480 x 740.
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QString>("where");
    // The owner ends at about 210, and 210 + 480 = 690 fits in 800; from its top at 30 the window
    // ends at about 770.
    QTest::newRow("room on the right") << QRect(20, 30, 190, 100) << "right";
    // The owner ends at about 700, so there is no room for 480 more on the right. Below it, 34 +
    // 740 = 774 still fits.
    QTest::newRow("room only below") << QRect(300, 4, 400, 30) << "below";
    // To the right it would end at about 1270 and below at about 870, both past 800.
    QTest::newRow("no room beside: pulled onto the screen")
        << QRect(600, 30, 190, 100) << "on screen";
}

void tst_StatisticsWindow::theFirstTimeItOpensBesideTheOwner()
{
    QFETCH(QRect, owner);
    QFETCH(QString, where);
    QWidget ownerWindow;
    ownerWindow.setGeometry(owner);
    ownerWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ownerWindow));
    // No SettingsApp is created in this test, so there is no remembered place and the owner
    // decides.
    auto* window = new StatisticsWindow(&ownerWindow);
    window->present();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Frames are compared throughout, since the title bars must not overlap either.
    const QRect placed = window->frameGeometry();
    const QRect ownerFrame = ownerWindow.frameGeometry();
    QVERIFY2(ownerWindow.screen()->availableGeometry().contains(placed),
             qPrintable(QStringLiteral("%1,%2").arg(placed.right()).arg(placed.bottom())));
    // The third row gets no check beyond lying on the screen, as its exact place is left open.
    if (where == QLatin1String("right")) {
        QVERIFY(placed.left() > ownerFrame.right());
        QCOMPARE(placed.top(), ownerFrame.top());
    } else if (where == QLatin1String("below")) {
        // The two sides mirror each other: beside the owner the tops line up, below it the left
        // edges do.
        QVERIFY(placed.top() > ownerFrame.bottom());
        QCOMPARE(placed.left(), ownerFrame.left());
    }
}

QTEST_MAIN(tst_StatisticsWindow)
#include "tst_StatisticsWindow.moc"
