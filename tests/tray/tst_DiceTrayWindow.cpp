// SPDX-License-Identifier: MIT

#include "CDiceDlg.h"
#include "CDiceRoller.h"
#include "CResultsWnd.h"
#include "CWinApp.h"
#include "CrtRandom.h"
#include "DialogWithFields.h"
#include "DiceTrayWindow.h"
#include "ExpressionEdit.h"
#include "HistoryModel.h"
#include "MessageBoxWatcher.h"
#include "ModernRandom.h"
#include "OddsView.h"
#include "ResourceIds.h"
#include "SystemMenu.h"
#include "TrayHistory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>

namespace {

// A tray on its own, over a history of the session.
struct OpenTray
{
    // The history is built with keeping off, so the rolls of one test are not there for the next.
    explicit OpenTray(const QString& settingsPath = QString())
        : history(HistoryFile(QString()), false)
        , tray(&history, settingsPath)
    {
        tray.present();
    }

    // Types the expression and presses Return as a user would, so the field's own key handling is
    // tested too. An expression that does not read adds no entry.
    void roll(const QString& expression)
    {
        // Typed keys are added to what the field holds, so the text of an earlier roll has to go
        // first.
        tray.expressionField()->clear();
        QTest::keyClicks(tray.expressionField(), expression);
        QTest::keyClick(tray.expressionField(), Qt::Key_Return);
    }

    // Row 0 is the newest entry. After another roll it is a different one, so tests ask again
    // instead of holding on to the reference.
    const HistoryEntry& newest() const { return history.model()->entryAt(0); }

    // Declared before the tray, which gets a pointer to it: members are built in this order and
    // destroyed in reverse, so the history outlives the tray.
    TrayHistory history;
    DiceTrayWindow tray;
};

// The numbers of a record such as "[6, 3, 5, 1d]+2", the dropped ones apart.
struct RecordedDice
{
    // In the order of the record, dropped dice included, so that the tests can compare them one by
    // one with the generator's draws.
    std::vector<uint32_t> all;
    int64_t keptSum = 0;
    int droppedCount = 0;
};

// Looks only between the brackets, so that a bonus behind them is not taken for a die. "[6, 3, 5,
// 1d]+2" is cut to "6, 3, 5, 1d" and gives the dice 6, 3, 5, 1, a kept sum of 14 and one dropped
// die.
RecordedDice readRecord(const QString& dice)
{
    RecordedDice read;
    static const QRegularExpression die(QStringLiteral("(\\d+)(d?)"));
    const QString inside = dice.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
    for (const QRegularExpressionMatch& match : die.globalMatch(inside)) {
        const uint32_t value = match.captured(1).toUInt();
        read.all.push_back(value);
        if (match.captured(2).isEmpty()) {
            read.keptSum += value;
        } else {
            ++read.droppedCount;
        }
    }
    return read;
}

// The number after "--seed " in a recorded command, or 0 when the command has none, as an empty
// capture converts to 0.
uint64_t seedOf(const QString& command)
{
    static const QRegularExpression seed(QStringLiteral("--seed (\\d+)"));
    return seed.match(command).captured(1).toULongLong();
}

// The settings of the tests' own application name, as the program keeps them.
class SettingsApp : public CWinApp
{
public:
    // Set on construction, so that the key is in place before a dialog reads or writes its
    // settings.
    SettingsApp() { SetRegistryKey(QStringLiteral("TorvaneTrayTest")); }
    int InitInstance() override { return 0; }
};

} // namespace

// Drives the tray by keys, clicks and menu items and checks the history model, the odds, the
// clipboard and the settings. OpenTray serves the tests of the tray alone, DialogWithFields those
// where the main dialog has to open it. Random dice cannot be written down as expected values, so
// they are drawn again from the seed or state in the entry's command, or checked against the total
// beside them.
class tst_DiceTrayWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void enterRollsIntoTheHistory_data();
    void enterRollsIntoTheHistory();
    void explodedDiceShowTheirMarks();
    void mistakesShowAsYouType_data();
    void mistakesShowAsYouType();
    void upAndDownRecallEarlierExpressions();
    void classicDiceContinueTheDialogsSequence();
    void entryButtonsRepeatAndCopy();
    void oddsFollowTheField();
    void oddsOfKeptDiceAgainstCounting();
    void oddsSayWhyOrWhatTheyInclude();
    void slowOddsLeaveTheFieldAnswering();
    void dialogPressesJoinTheHistory();
    void windowMenuAndCtrlTOpenTheTray();
    void trayOpensWhereItWasClosed();
    void exportFailureGivesItsReason();
    void lettersReachTheirControls();
};

void tst_DiceTrayWindow::initTestCase()
{
    // Expected texts such as "16.67 %" have a decimal point, whatever locale the machine is set
    // to.
    QLocale::setDefault(QLocale::c());
    // The first roller is built before a test sets a state, so that seeding on first use cannot
    // overwrite one. classicDiceContinueTheDialogsSequence builds its roller after setting the
    // state.
    CDiceRoller seedsTheGenerator;
}

void tst_DiceTrayWindow::enterRollsIntoTheHistory_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("rolled");
    // Counts the dice in the record, dropped ones included: 2d20kh1 draws 2 and drops 1.
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<int>("bonus");
    QTest::newRow("4d6dl1") << "4d6dl1"
                            << "4d6dl1" << 4 << 1 << 0;
    QTest::newRow("2d20kh1+5") << "2d20kh1+5"
                               << "2d20kh1+5" << 2 << 1 << 5;
    // The capital D and the spaces are gone from the entry: "3D% - 2" is recorded as "3d%-2", with
    // a bonus of -2.
    QTest::newRow("written back as the engine writes it") << "3D% - 2"
                                                          << "3d%-2" << 3 << 0 << -2;
}

// Checks one entry from three sides: the number of dice against the row, the total against the
// kept dice plus the bonus, and the dice themselves against a generator started from the recorded
// seed.
void tst_DiceTrayWindow::enterRollsIntoTheHistory()
{
    QFETCH(QString, typed);
    QFETCH(QString, rolled);
    QFETCH(int, dice);
    QFETCH(int, dropped);
    QFETCH(int, bonus);
    OpenTray open;
    open.roll(typed);
    QCOMPARE(open.history.model()->rowCount(), 1);
    const HistoryEntry& entry = open.newest();
    QCOMPARE(entry.rolled, rolled);
    const RecordedDice read = readRecord(entry.dice);
    QCOMPARE(int(read.all.size()), dice);
    QCOMPARE(read.droppedCount, dropped);
    // The total must follow from the record: if 2d20kh1+5 draws 17 and 4, the 4 is dropped and 17
    // + 5 gives 22.
    QCOMPARE(entry.total, QString::number(read.keptSum + bonus));
    QVERIFY(entry.command.startsWith(QStringLiteral("torvane-roll --generator modern --seed ")));
    // The space in front makes sure that the whole expression is there and not just the tail of a
    // longer one.
    QVERIFY(entry.command.endsWith(QLatin1Char(' ') + rolled));

    // The seed in the command gives these very dice.
    const uint64_t seed = seedOf(entry.command);
    ModernRandom random(seed);
    // Covers the sides the rows use: d% has 100, d20 has 20, and 4d6dl1 falls through to 6. A row
    // with other dice needs its own case here.
    const uint32_t sides = rolled.contains(QStringLiteral("d%"))    ? 100
                           : rolled.contains(QStringLiteral("d20")) ? 20
                                                                    : 6;
    // Dropped dice took a draw as well, so they are compared in their place; leaving one out would
    // set the later dice against the wrong draws.
    for (const uint32_t die : read.all) {
        QCOMPARE(die, random.between(1, sides));
    }
    // The newest entry is current and reads, for a screen reader too, as one line.
    QCOMPARE(open.tray.historyView()->currentIndex().row(), 0);
    QCOMPARE(open.history.model()->index(0).data(Qt::AccessibleTextRole).toString(), entry.text());
    QVERIFY(entry.text().contains(entry.dice));
    QVERIFY(open.tray.announcement().contains(entry.total));

    open.roll(typed);
    QCOMPARE(open.history.model()->rowCount(), 2);
    // The same expression typed twice must not repeat its dice, so the second entry has to carry
    // another seed.
    QVERIFY(seedOf(open.newest().command) != seed);
}

void tst_DiceTrayWindow::explodedDiceShowTheirMarks()
{
    OpenTray open;
    // Searches the whole text and not just the brackets as readRecord does: 6d6! has no bonus that
    // could pass for a die.
    static const QRegularExpression die(QStringLiteral("(\\d+)(!?)"));
    int explosions = 0;
    // Six dice show a 6 two times in three: twenty rolls explode for sure.
    for (int roll = 0; roll < 20; ++roll) {
        open.roll(QStringLiteral("6d6!"));
        const HistoryEntry& entry = open.newest();
        int64_t sum = 0;
        int dice = 0;
        int marked = 0;
        for (const QRegularExpressionMatch& match : die.globalMatch(entry.dice)) {
            const int value = match.captured(1).toInt();
            sum += value;
            ++dice;
            // Each 6 explodes and is marked; the last die of a chain is not.
            QCOMPARE(!match.captured(2).isEmpty(), value == 6);
            marked += match.captured(2).isEmpty() ? 0 : 1;
        }
        // A marked die brings one more die with it. If one of the six runs 6!, 6!, 2 and the
        // others show no 6, there are 8 dice, which is 6 + 2 marked.
        QCOMPARE(dice, 6 + marked);
        QCOMPARE(entry.total, QString::number(sum));
        explosions += marked;
    }
    // Without an explosion the checks above would prove little. That 120 first dice show no 6 has
    // a chance of (5/6)^120, about 3 in ten billion.
    QVERIFY(explosions > 0);
}

void tst_DiceTrayWindow::mistakesShowAsYouType_data()
{
    QTest::addColumn<QString>("typed");
    // The start of the expected message. It is empty for a good expression and for an empty field
    // alike.
    QTest::addColumn<QString>("problem");
    QTest::newRow("reads") << "3d6+2"
                           << "";
    QTest::newRow("nothing") << ""
                             << "";
    // Columns count from 1. "3d" ends at column 2, so the missing sides are reported at column 3;
    // in "3x6" the x itself is at column 2.
    QTest::newRow("no sides") << "3d"
                              << "Column 3: ";
    QTest::newRow("letters") << "3x6"
                             << "Column 2: ";
}

void tst_DiceTrayWindow::mistakesShowAsYouType()
{
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    OpenTray open;
    QTest::keyClicks(open.tray.expressionField(), typed);
    // An empty field is no mistake, yet there is nothing to roll either, so an empty problem alone
    // does not mean that Roll is enabled.
    const bool reads = problem.isEmpty() && !typed.isEmpty();
    QCOMPARE(open.tray.rollButton()->isEnabled(), reads);
    if (problem.isEmpty()) {
        QVERIFY(open.tray.problemLabel()->text().isEmpty());
    } else {
        QVERIFY(open.tray.problemLabel()->text().startsWith(problem));
    }
    // Return is pressed for the bad expressions too: it must not get round the disabled button and
    // add an entry.
    QTest::keyClick(open.tray.expressionField(), Qt::Key_Return);
    QCOMPARE(open.history.model()->rowCount(), reads ? 1 : 0);
    // Return must not close the window, whether it rolled or not.
    QVERIFY(open.tray.isVisible());
}

void tst_DiceTrayWindow::upAndDownRecallEarlierExpressions()
{
    OpenTray open;
    open.roll(QStringLiteral("1d4"));
    open.roll(QStringLiteral("2d8"));
    ExpressionEdit* field = open.tray.expressionField();
    field->clear();
    // Unfinished text that was not rolled. Up must set it aside, so that Down can bring it back
    // once it passes the newest expression.
    QTest::keyClicks(field, QStringLiteral("3d1"));
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(field->text(), QStringLiteral("2d8"));
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(field->text(), QStringLiteral("1d4"));
    // There is nothing older than 1d4, so this press stays there. It must not count as a step
    // either: two presses of Down, not three, lead back over 2d8 to the typed text.
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(field->text(), QStringLiteral("1d4"));
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    QCOMPARE(field->text(), QStringLiteral("3d1"));
}

// Rolls with classic dice from a known state, then lets the dialog's own roller draw from the same
// state and expects the same dice and the same state at the end.
void tst_DiceTrayWindow::classicDiceContinueTheDialogsSequence()
{
    OpenTray open;
    open.tray.classicChoice()->setChecked(true);
    constexpr uint32_t State = 0x0BADCAFE;
    CrtRandom::setState(State);
    open.roll(QStringLiteral("5d6"));
    // Taken before the replay below sets the generator back.
    const uint32_t after = CrtRandom::state();
    // The command names the state before the roll, not after it, or it could not give these dice
    // again. It is written as eight hex digits, the leading zero kept.
    QCOMPARE(open.newest().command, QStringLiteral("torvane-roll --state 0x0BADCAFE 5d6"));

    CrtRandom::setState(State);
    CDiceRoller roller;
    const RecordedDice read = readRecord(open.newest().dice);
    QCOMPARE(int(read.all.size()), 5);
    for (const uint32_t die : read.all) {
        QCOMPARE(die, roller.RandomRange(1, 6));
    }
    // Equal states mean that the tray made exactly the draws of the dialog's roller. One extra
    // draw would shift the dice of the next press.
    QCOMPARE(CrtRandom::state(), after);
}

void tst_DiceTrayWindow::entryButtonsRepeatAndCopy()
{
    OpenTray open;
    open.roll(QStringLiteral("2d10+1"));
    // With the field empty, Repeat can get its expression from the entry alone.
    open.tray.expressionField()->clear();
    const QList<QPushButton*> buttons = open.tray.findChildren<QPushButton*>();
    // Compares the full text with its '&', since text() returns the mnemonic mark too. Gives null
    // when no button matches, hence the check before the first click.
    auto button = [&](const QString& text) -> QPushButton* {
        for (QPushButton* candidate : buttons) {
            if (candidate->text() == text) {
                return candidate;
            }
        }
        return nullptr;
    };
    QVERIFY(button(QStringLiteral("Repe&at")));
    QTest::mouseClick(button(QStringLiteral("Repe&at")), Qt::LeftButton);
    QCOMPARE(open.history.model()->rowCount(), 2);
    QCOMPARE(open.newest().rolled, QStringLiteral("2d10+1"));
    QTest::mouseClick(button(QStringLiteral("C&opy")), Qt::LeftButton);
    // Repeat made a second entry with a seed of its own, and Copy takes that one: the new roll has
    // become the current entry.
    QCOMPARE(QApplication::clipboard()->text(), open.newest().text());
    QTest::mouseClick(button(QStringLiteral("Copy Co&mmand")), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), open.newest().command);
    QTest::mouseClick(button(QStringLiteral("Clear Histor&y")), Qt::LeftButton);
    QCOMPARE(open.history.model()->rowCount(), 0);
    // With the history empty there is no entry left to repeat.
    QVERIFY(!button(QStringLiteral("Repe&at"))->isEnabled());
}

void tst_DiceTrayWindow::oddsFollowTheField()
{
    OpenTray open;
    QTest::keyClicks(open.tray.expressionField(), QStringLiteral("2d6"));
    OddsView* odds = open.tray.oddsView();
    // The odds are worked out apart from the typing and arrive later, so this has to wait for
    // them.
    QTRY_VERIFY(odds->showsOdds());
    QCOMPARE(odds->mean()->text(), QStringLiteral("7.00"));
    // One die has a variance of 35/12, two have 35/6, about 5.83, whose root is 2.415.
    QCOMPARE(odds->standardDeviation()->text(), QStringLiteral("2.42"));
    odds->target()->setValue(10);
    // Of the 36 rolls 3 make 10, 2 make 11 and 1 makes 12: 6/36 is 16.67 %, 33/36 for at most 10
    // is 91.67 %, and 3/36 for exactly 10 is 8.33 %.
    QCOMPARE(odds->atLeast()->text(), QStringLiteral("16.67 %"));
    QCOMPARE(odds->atMost()->text(), QStringLiteral("91.67 %"));
    QCOMPARE(odds->exactly()->text(), QStringLiteral("8.33 %"));
    // One above the highest total, 12: out of reach from below, and no roll exceeds it.
    odds->target()->setValue(13);
    QCOMPARE(odds->atLeast()->text(), QStringLiteral("0.00 %"));
    QCOMPARE(odds->atMost()->text(), QStringLiteral("100.00 %"));

    // Leaves "2d", which does not read. The old figures must go at once, so there is no waiting
    // here, and a reason takes their place.
    QTest::keyClick(open.tray.expressionField(), Qt::Key_Backspace);
    QVERIFY(!odds->showsOdds());
    QVERIFY(!odds->reason()->text().isEmpty());
}

void tst_DiceTrayWindow::oddsOfKeptDiceAgainstCounting()
{
    // 4d6dl1 counted over all 1296 rolls: how many reach 15, and how many make exactly 12.
    int atLeast15 = 0;
    int exactly12 = 0;
    for (int roll = 0; roll < 1296; ++roll) {
        // Takes the roll number as four digits to base 6, each plus 1, so that the loop meets
        // every combination once: 0 gives 1, 1, 1, 1, 7 gives 2, 2, 1, 1 and 1295 gives 6, 6, 6,
        // 6.
        std::array<int, 4> dice{roll % 6 + 1, roll / 6 % 6 + 1, roll / 36 % 6 + 1, roll / 216 + 1};
        // Ascending order puts the die to drop in dice[0]: 5, 1, 6, 3 becomes 1, 3, 5, 6 and keeps
        // 14.
        std::sort(dice.begin(), dice.end());
        const int kept = dice[1] + dice[2] + dice[3];
        atLeast15 += kept >= 15 ? 1 : 0;
        exactly12 += kept == 12 ? 1 : 0;
    }
    OpenTray open;
    QTest::keyClicks(open.tray.expressionField(), QStringLiteral("4d6dl1"));
    OddsView* odds = open.tray.oddsView();
    QTRY_VERIFY(odds->showsOdds());
    odds->target()->setValue(15);
    // 300 of the 1296 rolls reach 15, which reads 23.15 %, and 167 make exactly 12, which reads
    // 12.89 %.
    QCOMPARE(odds->atLeast()->text(),
             QString::number(100.0 * atLeast15 / 1296, 'f', 2) + QStringLiteral(" %"));
    odds->target()->setValue(12);
    QCOMPARE(odds->exactly()->text(),
             QString::number(100.0 * exactly12 / 1296, 'f', 2) + QStringLiteral(" %"));
}

void tst_DiceTrayWindow::oddsSayWhyOrWhatTheyInclude()
{
    OpenTray open;
    OddsView* odds = open.tray.oddsView();
    // A re-roll may stop at its limit: the odds are shown and say so.
    QTest::keyClicks(open.tray.expressionField(), QStringLiteral("1d20r<20"));
    QTRY_VERIFY(odds->showsOdds());
    // Whatever is below 20 is rolled again, so the mean comes to 20 at two decimals, even though a
    // die that stops at the limit may show less.
    QCOMPARE(odds->mean()->text(), QStringLiteral("20.00"));
    QVERIFY(odds->limitNote()->isVisibleTo(odds));
    QVERIFY(odds->limitNote()->text().contains(QStringLiteral("limit")));
    // Plain dice never reach a limit.
    open.tray.expressionField()->clear();
    QTest::keyClicks(open.tray.expressionField(), QStringLiteral("3d6"));
    // Waits for this very mean, 3 times 3.5, and not for just some odds, so that the figures of
    // the expression before cannot pass.
    QTRY_COMPARE(odds->mean()->text(), QStringLiteral("10.50"));
    QVERIFY(!odds->limitNote()->isVisibleTo(odds));
    // Too many totals to list: the reason instead of figures.
    open.tray.expressionField()->clear();
    // One die, but a hundred million different totals.
    QTest::keyClicks(open.tray.expressionField(), QStringLiteral("1d100000000"));
    QTRY_VERIFY(odds->reason()->text().startsWith(QStringLiteral("No exact odds: ")));
    QVERIFY(!odds->showsOdds());
}

void tst_DiceTrayWindow::slowOddsLeaveTheFieldAnswering()
{
    OpenTray open;
    OddsView* odds = open.tray.oddsView();
    // Ten exploding dice take the engine about a second.
    QTest::keyClicks(open.tray.expressionField(), QStringLiteral("10d6!"));
    // Shows that the work is under way, so that the roll below happens in the middle of it.
    QTRY_COMPARE(odds->reason()->text(), QStringLiteral("Working out the odds..."));
    open.roll(QStringLiteral("3d6"));
    // Checked without waiting: the entry must be there as soon as Return is handled, not when the
    // slow odds are done.
    QCOMPARE(open.history.model()->rowCount(), 1);
    // The slow odds, when they come, are not shown for what the field holds now.
    QTRY_COMPARE_WITH_TIMEOUT(odds->mean()->text(), QStringLiteral("10.50"), 20000);
    QVERIFY(odds->showsOdds());
}

void tst_DiceTrayWindow::dialogPressesJoinTheHistory()
{
    DialogWithFields open;
    CDiceDlg& dialog = open.dialog;
    // A press before the tray was ever opened is in its history too.
    open.roll(RollRequest::dice(DieType::SixSided, 3, 2, 100), 0x1A2B3C4D);
    // The first opening of the tray, by the menu this time; windowMenuAndCtrlTOpenTheTray uses the
    // key.
    dialog.GetSystemMenu()->item(CommandId::DiceTray)->trigger();
    DiceTrayWindow* tray = dialog.diceTray();
    QVERIFY(tray);
    const auto* model = qobject_cast<const HistoryModel*>(tray->historyView()->model());
    QCOMPARE(model->rowCount(), 1);
    const HistoryEntry& entry = model->entryAt(0);
    QCOMPARE(entry.source, HistoryEntry::Source::Dialog);
    // A press is one entry however many totals it has, so the 100 stands in front of the
    // expression and becomes -n 100 in the command.
    QCOMPARE(entry.rolled, QStringLiteral("100 × 3d6+2"));
    QCOMPARE(entry.dice, dialog.results()->summary());
    QCOMPARE(entry.command, QStringLiteral("torvane-roll --state 0x1A2B3C4D -n 100 3d6+2"));
    // The expression alone, without the count of totals.
    QCOMPARE(entry.expression, QStringLiteral("3d6+2"));
}

void tst_DiceTrayWindow::windowMenuAndCtrlTOpenTheTray()
{
    DialogWithFields open;
    CDiceDlg& dialog = open.dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    SystemMenu* menu = dialog.GetSystemMenu();
    QAction* item = menu->item(CommandId::DiceTray);
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Dice &Tray..."));
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.indexOf(item), actions.indexOf(menu->item(CommandId::Statistics)) + 1);
    // The dialog makes the tray on first use, so there is none before the key is pressed.
    QVERIFY(!dialog.diceTray());
    QTest::keyClick(&dialog, Qt::Key_T, Qt::ControlModifier);
    DiceTrayWindow* tray = dialog.diceTray();
    QVERIFY(tray);
    QVERIFY(QTest::qWaitForWindowExposed(tray));
    QCOMPARE(tray->windowTitle(), QStringLiteral("Torvane Dice Tray"));
    // The dialog must stay usable while the tray is open.
    QVERIFY(!tray->isModal());
    const QRect room = tray->screen()->availableGeometry();
    QVERIFY(tray->frameGeometry().width() <= room.width());
    QVERIFY(tray->frameGeometry().height() <= room.height());
    // Enter in the tray rolls; the dialog's Enter is its own.
    QTest::keyClicks(tray->expressionField(), QStringLiteral("1d20"));
    // This is the Enter of the number pad, while OpenTray::roll presses Return; both have to roll.
    QTest::keyClick(tray->expressionField(), Qt::Key_Enter);
    QCOMPARE(tray->historyView()->model()->rowCount(), 1);
    QVERIFY(dialog.isVisible());
}

void tst_DiceTrayWindow::trayOpensWhereItWasClosed()
{
    // Lives through both dialogs, as the second has to find the place the first one left.
    SettingsApp app;
    {
        // Confined to this block, so that the first dialog and its tray are gone before the
        // settings are read.
        DialogWithFields open;
        open.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&open.dialog));
        QTest::keyClick(&open.dialog, Qt::Key_T, Qt::ControlModifier);
        DiceTrayWindow* tray = open.dialog.diceTray();
        QVERIFY(tray);
        QVERIFY(QTest::qWaitForWindowExposed(tray));
        // A place where the whole window is on the screen, so that it comes back exactly there.
        tray->move(0, 0);
        // Leaving the dialog closes the tray, which keeps its place.
        QTest::keyClick(&open.dialog, Qt::Key_Escape);
        QVERIFY(!tray->isVisible());
    }
    // The default of -1 tells a missing key from a stored 0.
    QCOMPARE(app.GetProfileInt(DiceTrayWindow::SettingsSection, QStringLiteral("X"), -1), 0);
    QCOMPARE(app.GetProfileInt(DiceTrayWindow::SettingsSection, QStringLiteral("Y"), -1), 0);
    DialogWithFields again;
    again.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again.dialog));
    QTest::keyClick(&again.dialog, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(again.dialog.diceTray());
    QVERIFY(QTest::qWaitForWindowExposed(again.dialog.diceTray()));
    // move() places the frame, so the frame is compared; geometry() would leave out the title bar.
    QCOMPARE(again.dialog.diceTray()->frameGeometry().topLeft(), QPoint(0, 0));
}

void tst_DiceTrayWindow::exportFailureGivesItsReason()
{
    OpenTray open;
    open.roll(QStringLiteral("1d6"));
    QTemporaryDir dir;
    // In place before the export, so that the message box it raises is caught.
    MessageBoxWatcher watcher;
    // The directory "missing" does not exist, so the file cannot be created; the export further
    // down goes to the directory itself and succeeds.
    QVERIFY(!open.tray.exportTo(dir.filePath(QStringLiteral("missing/history.csv"))));
    QCOMPARE(watcher.texts().size(), 1);
    QVERIFY(watcher.texts().front().contains(QStringLiteral("history.csv could not be saved: ")));
    QVERIFY(open.tray.exportTo(dir.filePath(QStringLiteral("history.json"))));
}

void tst_DiceTrayWindow::lettersReachTheirControls()
{
    OpenTray open;
    // Focus and Alt shortcuts work only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&open.tray));
    open.roll(QStringLiteral("1d6"));
    // The target is there once the odds are.
    QTRY_VERIFY(open.tray.oddsView()->showsOdds());
    QWidget* fromHere = open.tray.expressionField();
    int reached = 0;
    for (QLabel* label : open.tray.findChildren<QLabel*>()) {
        // Looks at labels that stand for a control Tab can reach; others have no focus to give.
        if (label->buddy() && (label->buddy()->focusPolicy() & Qt::TabFocus)) {
            // Back to the expression before each letter, so that the focus left by the label
            // before does not decide the next check.
            fromHere->setFocus();
            // mnemonic() makes Alt plus the letter after '&'. The letter alone is taken from it,
            // as Alt is passed separately.
            QTest::keyClick(&open.tray, QKeySequence::mnemonic(label->text())[0].key(),
                            Qt::AltModifier);
            // A buddy may hand the focus on to a widget inside it, which counts as reached too.
            QVERIFY2(label->buddy()->hasFocus() ||
                         label->buddy()->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(label->text()));
            ++reached;
        }
    }
    // Counted because the loop would also pass if it found no label.
    QCOMPARE(reached, 3); // the expression, the target and the history
    // A button's letter presses it: Copy Command puts the newest entry's command on the clipboard.
    QApplication::clipboard()->clear();
    QTest::keyClick(&open.tray, Qt::Key_M, Qt::AltModifier);
    // A shortcut presses a button with an animated click that lets go a moment later, so the copy
    // is not there at once.
    QTRY_COMPARE(QApplication::clipboard()->text(), open.newest().command);
}

QTEST_MAIN(tst_DiceTrayWindow)
#include "tst_DiceTrayWindow.moc"
