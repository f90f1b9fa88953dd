// SPDX-License-Identifier: MIT

#include "CDiceDlg.h"
#include "CDiceRoller.h"
#include "CResultsWnd.h"
#include "CWinApp.h"
#include "DialogPress.h"
#include "ResourceIds.h"
#include "StatisticsWindow.h"
#include "SystemMenu.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QWindow>
#include <algorithm>

using Figure = StatisticsWindow::Figure;

namespace {

// A main dialog as the application opens it.
struct OpenDialog
{
    // Shows the dialog without running it modally, so a test can press its buttons and read its
    // results from the same function.
    OpenDialog()
    {
        dialog.m_audio = 0;
        dialog.initialize();
        dialog.show();
    }

    // Sets the fields, presses Roll from the given generator state and returns the state after.
    uint32_t roll(const RollRequest& request, uint32_t stateBefore)
    {
        dialog.m_dieType = request.dieType;
        dialog.m_diceCount = request.diceCount;
        dialog.m_bonus = request.bonus;
        dialog.m_minimum = request.minimum;
        dialog.m_maximum = request.maximum;
        dialog.m_rollCount = request.rollCount;
        // With false, by the MFC convention, values go from the members to the controls, so the
        // click finds the request in the fields.
        dialog.UpdateData(false);
        // Set last before the click, so that nothing in between draws from the generator and the
        // press starts at exactly this state.
        CrtRandom::setState(stateBefore);
        dialog.GetDlgItem<QAbstractButton>(ControlId::Roll)->click();
        return CrtRandom::state();
    }

    // Goes through the menu item as a user would. It may be called again while the window is open
    // and then returns the same window, which stays the dialog's child.
    StatisticsWindow* openStatistics()
    {
        dialog.GetSystemMenu()->item(CommandId::Statistics)->trigger();
        return dialog.statistics();
    }

    // Hands out a reference, not a copy, so a later roll may change what it refers to.
    const std::vector<int32_t>& totals() { return dialog.results()->results(); }

    // Members are built in the order they are declared, so x and y have to come before the dialog
    // that is constructed from them.
    int32_t x = 100;
    int32_t y = 100;
    CDiceDlg dialog{x, y};
};

// Gives the profile functions a registry key of this test's own, apart from the one the window's
// own test uses.
class SettingsApp : public CWinApp
{
public:
    SettingsApp() { SetRegistryKey(QStringLiteral("TorvaneStatisticsDialogTest")); }
    int InitInstance() override { return 0; }
};

} // namespace

// Lets a RollRequest travel as a column of test data through QFETCH.
Q_DECLARE_METATYPE(RollRequest)

class tst_StatisticsFromTheDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowMenuOffersStatisticsAfterTheOriginalItems();
    void windowShowsTheLastPressAndFollowsEveryRoll();
    void stateShownRollsThePressAgain_data();
    void stateShownRollsThePressAgain();
    void pressesBeforeTheWindowOpensAreShown();
    void endingTheDialogClosesTheWindowAndKeepsItsPlace();
};

void tst_StatisticsFromTheDialog::initTestCase()
{
    // The expected figures, such as 12.50, have a decimal point and no digit grouping whatever the
    // machine's locale.
    QLocale::setDefault(QLocale::c());
    // A later test sets a state, builds another roller and expects the totals of that state, so
    // the seeding has to be over by then.
    CDiceRoller seedsTheGenerator; // from here on the tests set the generator's state
}

void tst_StatisticsFromTheDialog::windowMenuOffersStatisticsAfterTheOriginalItems()
{
    OpenDialog open;
    SystemMenu* menu = open.dialog.GetSystemMenu();
    QAction* statistics = menu->item(CommandId::Statistics);
    QVERIFY(statistics);
    QCOMPARE(statistics->text(), QStringLiteral("&Statistics..."));
    const QList<QAction*> actions = menu->actions();
    const qsizetype about = actions.indexOf(menu->item(CommandId::About));
    const qsizetype added = actions.indexOf(statistics);
    // At least one action must stand between the two, and the next check wants a separator right
    // after About. With About at 5, Statistics can be at 7 or later.
    QVERIFY(added > about + 1);
    QVERIFY(actions.at(about + 1)->isSeparator());
    // Reading the menu must not create the window; it appears only once the item is triggered.
    QVERIFY(!open.dialog.statistics());
}

void tst_StatisticsFromTheDialog::windowShowsTheLastPressAndFollowsEveryRoll()
{
    OpenDialog open;
    open.roll(RollRequest::dice(DieType::SixSided, 3, 2, 100), 0x1A2B3C4D);
    StatisticsWindow* window = open.openStatistics();
    QVERIFY(window);
    // The native window behind windowHandle() has to exist before its transient parent can be
    // read.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->isWindow());
    QVERIFY(!window->isModal());
    QCOMPARE(window->parentWidget(), &open.dialog);
    // The window system keeps a window above the one it is transient for, on top or not.
    QCOMPARE(window->windowHandle()->transientParent(), open.dialog.windowHandle());
    QCOMPARE(window->windowTitle(), QStringLiteral("Torvane Statistics"));

    // These are iterators into the dialog's results, so they are read before the second roll,
    // which may invalidate them. With 100 totals neither is the end iterator.
    const auto [lowest, highest] = std::minmax_element(open.totals().begin(), open.totals().end());
    QCOMPARE(window->figure(Figure::Rolled)->text(), QStringLiteral("100 × 3d6+2"));
    QCOMPARE(window->figure(Figure::TotalCount)->text(), QStringLiteral("100"));
    QCOMPARE(window->figure(Figure::Lowest)->text(), QString::number(*lowest));
    QCOMPARE(window->figure(Figure::Highest)->text(), QString::number(*highest));
    // Three dice average 3 x 3.5 = 10.5, and the bonus of 2 makes 12.5.
    QCOMPARE(window->figure(Figure::FairMean)->text(), QStringLiteral("12.50"));
    QCOMPARE(window->figure(Figure::State)->text(), QStringLiteral("0x1A2B3C4D"));

    // The window stays open and is not asked for again; it has to follow the press by itself.
    open.roll(RollRequest::range(1, 1000, -5, 40), 0x00C0FFEE);
    QCOMPARE(window->figure(Figure::Rolled)->text(), QStringLiteral("40 × 1..1000−5"));
    QCOMPARE(window->figure(Figure::TotalCount)->text(), QStringLiteral("40"));
    QCOMPARE(window->figure(Figure::State)->text(), QStringLiteral("0x00C0FFEE"));
    // The command has a plain hyphen where the window shows a typographic minus, since it is meant
    // to be typed in a shell.
    QCOMPARE(window->figure(Figure::Command)->text(),
             QStringLiteral("torvane-roll --state 0x00C0FFEE -n 40 1..1000-5"));

    // Opening it again brings the same window forward.
    QCOMPARE(open.openStatistics(), window);
}

void tst_StatisticsFromTheDialog::stateShownRollsThePressAgain_data()
{
    QTest::addColumn<RollRequest>("press");
    QTest::newRow("100 x 3d6+2") << RollRequest::dice(DieType::SixSided, 3, 2, 100);
    QTest::newRow("40 x 1..1000-5") << RollRequest::range(1, 1000, -5, 40);
    QTest::newRow("10000 x 100d100, a long press")
        << RollRequest::dice(DieType::Percentile, 100, 0, 10000);
    // Ten million dice in one press, against a cycle of 131072 numbers.
    QTest::newRow("10000 x 1000d2, past the cycle")
        << RollRequest::dice(DieType::TwoSided, 1000, -7, 10000);
    QTest::newRow("500 x 1..100000000") << RollRequest::range(1, 100000000, 0, 500);
}

// Reads the state back from the window's text, rolls the same request with a separate roller from
// there and compares both the totals and the state the generator ends in.
void tst_StatisticsFromTheDialog::stateShownRollsThePressAgain()
{
    QFETCH(RollRequest, press);
    OpenDialog open;
    StatisticsWindow* window = open.openStatistics();
    // A second press starts where the first left the generator, not where it was seeded.
    open.roll(RollRequest::dice(DieType::SixSided, 2, 0, 7), 0x600DF00D);
    // One number drawn outside the dialog, so the next press starts at a state no press ended in.
    CrtRandom::rand();
    open.dialog.GetDlgItem<QAbstractButton>(ControlId::Roll)->click();
    // The current state is handed back unchanged, so roll() sets up the fields without moving the
    // generator.
    const uint32_t stateAfter = open.roll(press, CrtRandom::state());

    bool parsed = false;
    const QString shown = window->figure(Figure::State)->text();
    // With base 16, toUInt accepts the 0x prefix, so the shown text is parsed as it stands.
    const uint32_t state = shown.toUInt(&parsed, 16);
    QVERIFY(parsed);
    const QString expression =
        QString::fromStdString(DialogPress(PressRecord::asRolled(press)).text());
    QCOMPARE(window->figure(Figure::Command)->text(),
             QStringLiteral("torvane-roll --state %1 -n %2 %3")
                 .arg(shown)
                 .arg(press.rollCount)
                 .arg(expression));

    CrtRandom::setState(state);
    std::vector<int32_t> again;
    CDiceRoller().RollTotals(press, again);
    QCOMPARE(again, open.totals());
    // Equal end states show that both runs drew the same amount of numbers, which equal totals
    // alone would not prove.
    QCOMPARE(CrtRandom::state(), stateAfter);
}

void tst_StatisticsFromTheDialog::pressesBeforeTheWindowOpensAreShown()
{
    OpenDialog open;
    open.roll(RollRequest::dice(DieType::SixSided, 1, 0, 3), 5);
    open.roll(RollRequest::dice(DieType::SixSided, 2, 1, 12), 6);
    StatisticsWindow* window = open.openStatistics();
    QCOMPARE(window->figure(Figure::Rolled)->text(), QStringLiteral("12 × 2d6+1"));
    // The state 6 is padded to eight hexadecimal digits.
    QCOMPARE(window->figure(Figure::State)->text(), QStringLiteral("0x00000006"));
}

void tst_StatisticsFromTheDialog::endingTheDialogClosesTheWindowAndKeepsItsPlace()
{
    // Declared before the dialog, so that it exists when closing stores the position and is
    // destroyed after the dialog.
    SettingsApp app;
    OpenDialog open;
    StatisticsWindow* window = open.openStatistics();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->move(640, 20);
    // Escape goes to the dialog, not to the statistics window, which has to close along with it.
    QTest::keyClick(&open.dialog, Qt::Key_Escape);
    QVERIFY(!open.dialog.isVisible());
    QVERIFY(!window->isVisible());
    // The default of -1 tells a missing entry from a stored one.
    QCOMPARE(app.GetProfileInt(StatisticsWindow::SettingsSection, QStringLiteral("X"), -1), 640);
    QCOMPARE(app.GetProfileInt(StatisticsWindow::SettingsSection, QStringLiteral("Y"), -1), 20);
}

QTEST_MAIN(tst_StatisticsFromTheDialog)
#include "tst_StatisticsFromTheDialog.moc"
