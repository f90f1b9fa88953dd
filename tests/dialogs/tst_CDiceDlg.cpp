#include "CDiceDlg.h"
#include "COptionsDlg.h"
#include "CResultsWnd.h"
#include "DieType.h"
#include "EditCtrl.h"
#include "MessageBoxWatcher.h"
#include "ResourceIds.h"
#include "SystemCommand.h"
#include "SystemMenu.h"
#include "UpDownCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// A main dialog as the application opens it, with the window position it reads and writes.
struct OpenDialog
{
    explicit OpenDialog(int dieType = DieType::TwentySided, int onTop = 1)
    {
        dialog.m_dieType = dieType;
        dialog.m_onTop = onTop;
        dialog.initialize();
        dialog.show();
    }

    EditCtrl* edit(int id) const { return dialog.GetDlgItem<EditCtrl>(id); }
    QAbstractButton* button(int id) const { return dialog.GetDlgItem<QAbstractButton>(id); }
    void type(int id, const QString& text) const
    {
        edit(id)->selectAll();
        QTest::keyClicks(edit(id), text);
    }
    void setText(int id, const QString& text) const { edit(id)->setWindowText(text); }

    int32_t x = 100;
    int32_t y = 100;
    CDiceDlg dialog{x, y};
};

} // namespace

class tst_CDiceDlg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstRunShowsTheFields();
    void closeRejectsABadField_data();
    void closeRejectsABadField();
    void exchangeStopsAtTheFailingField();
    void closeTakesOverValidFields();
    void escapeLeavesTheFieldsAlone();
    void unknownDieTypeChecksNoButton();

    void rollChoosesColumns_data();
    void rollChoosesColumns();
    void rollSetsUpScrolling_data();
    void rollSetsUpScrolling();
    void rollInRangeMode_data();
    void rollInRangeMode();
    void rollAfterAFailedExchangeStaysWithinTheEntryLimits();
    void rollWithNoDieTypeShowsNothingAndDividesByNothing();
    void rollPlaysTheSoundOnlyWithAudio();

    void typingIsClamped_data();
    void typingIsClamped();
    void diceBeyondTheValidationLimitStayUntilTheExchange();
    void loadedValuesAreClampedAsTheDialogOpens();
    void arrowChangesTheTextWithoutAClampStep();
    void noneWithAnInvalidBonusStillEnablesTheRange();
    void dieTypeButtonsSwitchTheFields();

    void optionsTakesOverOnlyOnOk_data();
    void optionsTakesOverOnlyOnOk();
    void maximiseLeavesTheWindowUnchanged();
    void closeStoresThePositionEvenWhenTheExchangeFails();
    void escapeStoresNoPosition();
    void windowMenuOffersOptionsAndAbout();
    void windowMenuWithoutAboutTextAddsNothing();
    void windowMenuOpensFromTheBackgroundAndTheMenuKey();
    void closeFromTheWindowMenuIsLikeEscape();
};

void tst_CDiceDlg::firstRunShowsTheFields()
{
    OpenDialog open;
    QCOMPARE(open.dialog.windowTitle(), QStringLiteral("Torvane"));
    const QList<QSize> iconSizes = open.dialog.windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(32, 32)));
    QCOMPARE(open.edit(ControlId::Bonus)->text(), QStringLiteral("0"));
    QCOMPARE(open.edit(ControlId::Maximum)->text(), QStringLiteral("1000"));
    QCOMPARE(open.edit(ControlId::Minimum)->text(), QStringLiteral("1"));
    QCOMPARE(open.edit(ControlId::DiceCount)->text(), QStringLiteral("1"));
    QCOMPARE(open.edit(ControlId::RollCount)->text(), QStringLiteral("1"));
    QVERIFY(open.button(ControlId::DieNone + DieType::TwentySided)->isChecked());
    QCOMPARE(open.button(ControlId::DieNone + DieType::TwentySided)->text(),
             QStringLiteral("20-sided"));
    QVERIFY(!open.edit(ControlId::Minimum)->isEnabled());
    QVERIFY(open.edit(ControlId::DiceCount)->isEnabled());
}

void tst_CDiceDlg::closeRejectsABadField_data()
{
    QTest::addColumn<int>("dieType");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // Minimum and Maximum can take the focus only in range mode.
    QTest::newRow("empty bonus") << DieType::TwentySided << int(ControlId::Bonus) << QString()
                                 << QStringLiteral("Please enter an integer.");
    QTest::newRow("pasted bonus below -1000")
        << DieType::TwentySided << int(ControlId::Bonus) << QStringLiteral("-1001")
        << QStringLiteral("Please enter an integer between -1000 and 1000.");
    QTest::newRow("bonus beyond 32 bits")
        << DieType::TwentySided << int(ControlId::Bonus) << QStringLiteral("99999999999")
        << QStringLiteral("Please enter an integer between -1000 and 1000.");
    QTest::newRow("letters in maximum")
        << DieType::None << int(ControlId::Maximum) << QStringLiteral("12a")
        << QStringLiteral("Please enter a positive integer.");
    QTest::newRow("minimum of -1")
        << DieType::None << int(ControlId::Minimum) << QStringLiteral("-1")
        << QStringLiteral("Please enter an integer between 0 and 100000000.");
    QTest::newRow("zero with a sign")
        << DieType::None << int(ControlId::Minimum) << QStringLiteral("+0")
        << QStringLiteral("Please enter a positive integer.");
    QTest::newRow("too many dice")
        << DieType::TwentySided << int(ControlId::DiceCount) << QStringLiteral("5000")
        << QStringLiteral("Please enter an integer between 1 and 1000.");
}

void tst_CDiceDlg::closeRejectsABadField()
{
    QFETCH(int, dieType);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    OpenDialog open(dieType);
    open.setText(field, text);
    MessageBoxWatcher watcher;
    open.button(ControlId::Ok)->click();

    QCOMPARE(watcher.texts(), QStringList{message});
    QVERIFY(watcher.allExclamations());
    QVERIFY(open.dialog.isVisible());
    QCOMPARE(open.dialog.focusWidget(), open.edit(field));
    QCOMPARE(open.edit(field)->selectedText(), open.edit(field)->text());
}

void tst_CDiceDlg::exchangeStopsAtTheFailingField()
{
    OpenDialog open;
    open.setText(ControlId::Bonus, QStringLiteral("12 "));
    open.setText(ControlId::DiceCount, QStringLiteral("5000"));
    open.setText(ControlId::RollCount, QStringLiteral("7"));
    open.button(ControlId::DieNone + DieType::SixSided)->setChecked(true);
    MessageBoxWatcher watcher;
    QVERIFY(!open.dialog.UpdateData(true));

    QCOMPARE(open.dialog.m_bonus, 12);
    QCOMPARE(open.dialog.m_diceCount, 5000u);              // kept, out of range as it is
    QCOMPARE(open.dialog.m_dieType, DieType::TwentySided); // not read
    QCOMPARE(open.dialog.m_rollCount, 1u);                 // not read
    QCOMPARE(watcher.texts(),
             QStringList{QStringLiteral("Please enter an integer between 1 and 1000.")});
}

void tst_CDiceDlg::closeTakesOverValidFields()
{
    OpenDialog open;
    open.type(ControlId::Bonus, QStringLiteral("7"));
    open.type(ControlId::RollCount, QStringLiteral("25"));
    open.button(ControlId::DieNone + DieType::Percentile)->click();
    open.button(ControlId::Ok)->click();

    QVERIFY(!open.dialog.isVisible());
    QCOMPARE(open.dialog.result(), int(CDialog::IDOK));
    QCOMPARE(open.dialog.m_bonus, 7);
    QCOMPARE(open.dialog.m_rollCount, 25u);
    QCOMPARE(open.dialog.m_dieType, DieType::Percentile);
}

void tst_CDiceDlg::escapeLeavesTheFieldsAlone()
{
    OpenDialog open;
    open.type(ControlId::Bonus, QStringLiteral("7"));
    QTest::keyClick(&open.dialog, Qt::Key_Escape);

    QVERIFY(!open.dialog.isVisible());
    QCOMPARE(open.dialog.result(), int(CDialog::IDCANCEL));
    QCOMPARE(open.dialog.m_bonus, 0);
}

void tst_CDiceDlg::unknownDieTypeChecksNoButton()
{
    OpenDialog open(12);
    for (int id = ControlId::DieNone; id <= ControlId::DiePercentile; ++id) {
        QVERIFY2(!open.button(id)->isChecked(), qPrintable(open.button(id)->text()));
    }
    QVERIFY(open.dialog.UpdateData(true));
    QCOMPARE(open.dialog.m_dieType, -1);
}

void tst_CDiceDlg::rollChoosesColumns_data()
{
    QTest::addColumn<int>("dieType");
    QTest::addColumn<QString>("dice");
    QTest::addColumn<int>("columns");

    QTest::newRow("range mode") << DieType::None << QStringLiteral("1") << 4;
    QTest::newRow("499 two-sided") << DieType::TwoSided << QStringLiteral("499") << 10;
    QTest::newRow("500 two-sided") << DieType::TwoSided << QStringLiteral("500") << 6;
    QTest::newRow("49 twenty-sided") << DieType::TwentySided << QStringLiteral("49") << 10;
    QTest::newRow("50 twenty-sided") << DieType::TwentySided << QStringLiteral("50") << 6;
    QTest::newRow("9 percentile") << DieType::Percentile << QStringLiteral("9") << 10;
    QTest::newRow("10 percentile") << DieType::Percentile << QStringLiteral("10") << 6;
}

void tst_CDiceDlg::rollChoosesColumns()
{
    QFETCH(int, dieType);
    QFETCH(QString, dice);
    QFETCH(int, columns);

    OpenDialog open(dieType);
    open.type(ControlId::DiceCount, dice);
    MessageBoxWatcher watcher;
    open.button(ControlId::Roll)->click();

    QCOMPARE(open.dialog.results()->columnCount(), columns);
    QCOMPARE(open.dialog.results()->results().size(), std::size_t(1));
}

void tst_CDiceDlg::rollSetsUpScrolling_data()
{
    QTest::addColumn<int>("dieType");
    QTest::addColumn<QString>("rolls");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("maxTopRow");

    QTest::newRow("60 in 10 columns fit")
        << DieType::TwentySided << QStringLiteral("60") << false << 0;
    QTest::newRow("61 in 10 columns") << DieType::TwentySided << QStringLiteral("61") << true << 1;
    QTest::newRow("100 in 6 columns") << DieType::Percentile << QStringLiteral("100") << true << 11;
    QTest::newRow("25 in 4 columns") << DieType::None << QStringLiteral("25") << true << 1;
}

void tst_CDiceDlg::rollSetsUpScrolling()
{
    QFETCH(int, dieType);
    QFETCH(QString, rolls);
    QFETCH(bool, enabled);
    QFETCH(int, maxTopRow);

    OpenDialog open(dieType);
    if (dieType == DieType::Percentile) {
        open.type(ControlId::DiceCount, QStringLiteral("10"));
    }
    open.type(ControlId::RollCount, rolls);
    open.button(ControlId::Roll)->click();

    CResultsWnd* view = open.dialog.results();
    QCOMPARE(view->results().size(), std::size_t(rolls.toInt()));
    QCOMPARE(view->topRow(), 0);
    QCOMPARE(view->scrollBar()->isEnabled(), enabled);
    if (enabled) {
        // The thumb reaches the last rows: positions run to the largest top row.
        QCOMPARE(view->maxTopRow(), maxTopRow);
        QCOMPARE(view->rowCount(), maxTopRow + 6);
        QCOMPARE(view->scrollBar()->minimum(), 0);
        QCOMPARE(view->scrollBar()->maximum(), maxTopRow);
        QCOMPARE(view->scrollBar()->pageStep(), 6);
        QCOMPARE(view->scrollBar()->value(), 0);
    }
}

void tst_CDiceDlg::rollInRangeMode_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    QTest::newRow("equal bounds give the bonus")
        << QStringLiteral("5") << QStringLiteral("5") << QStringLiteral("2") << 2 << 2;
    QTest::newRow("reversed bounds give the bonus")
        << QStringLiteral("10") << QStringLiteral("3") << QStringLiteral("4") << 4 << 4;
    QTest::newRow("one to six") << QStringLiteral("1") << QStringLiteral("6") << QStringLiteral("0")
                                << 1 << 6;
    QTest::newRow("narrow range high up")
        << QStringLiteral("99999999") << QStringLiteral("100000000") << QStringLiteral("1")
        << 100000000 << 100000001;
}

void tst_CDiceDlg::rollInRangeMode()
{
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, bonus);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    OpenDialog open(DieType::None);
    open.setText(ControlId::Minimum, minimum);
    open.setText(ControlId::Maximum, maximum);
    open.type(ControlId::Bonus, bonus);
    open.type(ControlId::RollCount, QStringLiteral("200"));
    open.button(ControlId::Roll)->click();

    const std::vector<int32_t>& totals = open.dialog.results()->results();
    QCOMPARE(totals.size(), std::size_t(200));
    for (int32_t total : totals) {
        QVERIFY2(total >= lowest && total <= highest, qPrintable(QString::number(total)));
    }
}

void tst_CDiceDlg::rollAfterAFailedExchangeStaysWithinTheEntryLimits()
{
    OpenDialog open(DieType::TwoSided);
    // Left by a failed exchange: the bonus fails first, so these fields keep their values.
    open.dialog.m_rollCount = 4294967295u;
    open.dialog.m_diceCount = 30000;
    open.setText(ControlId::Bonus, QString());
    MessageBoxWatcher watcher;
    open.button(ControlId::Roll)->click();

    QCOMPARE(watcher.texts(), QStringList{QStringLiteral("Please enter an integer.")});
    const std::vector<int32_t>& totals = open.dialog.results()->results();
    QCOMPARE(totals.size(), std::size_t(10000));
    for (int32_t total : totals) {
        QVERIFY(total >= 10000 && total <= 20000); // 10000 two-sided dice at most
    }
}

void tst_CDiceDlg::rollWithNoDieTypeShowsNothingAndDividesByNothing()
{
    OpenDialog open(12);
    open.type(ControlId::RollCount, QStringLiteral("100"));
    open.button(ControlId::Roll)->click();

    CResultsWnd* view = open.dialog.results();
    QCOMPARE(view->columnCount(), 0);
    QVERIFY(!view->scrollBar()->isEnabled());
    const QImage image = view->grab().toImage();
    QCOMPARE(image.pixelColor(view->width() / 2, view->height() / 2), QColor(Qt::white));
}

void tst_CDiceDlg::rollPlaysTheSoundOnlyWithAudio()
{
    for (int audio : {0, 1}) {
        OpenDialog open;
        open.dialog.m_audio = audio;
        QSignalSpy stops(&open.dialog.sound(), &SoundPlayer::stopRequested);
        open.button(ControlId::Roll)->click();
        QCOMPARE(stops.size(), audio);
    }
}

void tst_CDiceDlg::typingIsClamped_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("zero rolls") << int(ControlId::RollCount) << QStringLiteral("0")
                                << QStringLiteral("1");
    QTest::newRow("a sixth digit")
        << int(ControlId::RollCount) << QStringLiteral("100000") << QStringLiteral("10000");
    QTest::newRow("eleven digits")
        << int(ControlId::RollCount) << QStringLiteral("99999999999") << QStringLiteral("10000");
    QTest::newRow("5000 dice stay")
        << int(ControlId::DiceCount) << QStringLiteral("5000") << QStringLiteral("5000");
    QTest::newRow("too many dice")
        << int(ControlId::DiceCount) << QStringLiteral("20000") << QStringLiteral("10000");
    QTest::newRow("big bonus") << int(ControlId::Bonus) << QStringLiteral("123456")
                               << QStringLiteral("10000");
}

void tst_CDiceDlg::typingIsClamped()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    OpenDialog open;
    open.type(field, typed);
    QCOMPARE(open.edit(field)->text(), shown);
    QCOMPARE(open.edit(field)->cursorPosition(), shown.size());
    QVERIFY(!open.edit(field)->hasSelectedText());
    QVERIFY(!open.dialog.m_bSkipChange);
}

void tst_CDiceDlg::diceBeyondTheValidationLimitStayUntilTheExchange()
{
    OpenDialog open;
    open.type(ControlId::DiceCount, QStringLiteral("5000"));
    QCOMPARE(open.dialog.GetDlgItem<UpDownCtrl>(ControlId::DiceCountUpDown)->pos(), 5000);

    MessageBoxWatcher watcher;
    open.button(ControlId::Ok)->click();
    QCOMPARE(watcher.texts(),
             QStringList{QStringLiteral("Please enter an integer between 1 and 1000.")});
}

void tst_CDiceDlg::loadedValuesAreClampedAsTheDialogOpens()
{
    int32_t x = 100;
    int32_t y = 100;
    CDiceDlg dialog(x, y);
    dialog.m_diceCount = 20000;
    dialog.m_bonus = -30000;
    dialog.initialize();
    QCOMPARE(dialog.GetDlgItem<EditCtrl>(ControlId::DiceCount)->text(), QStringLiteral("10000"));
    QCOMPARE(dialog.GetDlgItem<EditCtrl>(ControlId::Bonus)->text(), QStringLiteral("-10000"));
    QCOMPARE(dialog.m_diceCount, 20000u); // the field waits for the next exchange
    QVERIFY(!dialog.m_bSkipChange);
}

void tst_CDiceDlg::arrowChangesTheTextWithoutAClampStep()
{
    OpenDialog open;
    open.type(ControlId::RollCount, QStringLiteral("9999"));
    QTest::keyClick(open.edit(ControlId::RollCount), Qt::Key_Up);
    QCOMPARE(open.edit(ControlId::RollCount)->text(), QStringLiteral("10000"));
    QVERIFY(!open.dialog.m_bSkipChange);

    // Nothing left over from the arrow: the next keystroke is clamped at once.
    QTest::keyClick(open.edit(ControlId::RollCount), Qt::Key_End);
    QTest::keyClicks(open.edit(ControlId::RollCount), QStringLiteral("7"));
    QCOMPARE(open.edit(ControlId::RollCount)->text(), QStringLiteral("10000"));
}

void tst_CDiceDlg::noneWithAnInvalidBonusStillEnablesTheRange()
{
    OpenDialog open;
    QApplication::clipboard()->setText(QStringLiteral("-5000"));
    open.edit(ControlId::Bonus)->selectAll();
    open.edit(ControlId::Bonus)->paste();
    QCOMPARE(open.edit(ControlId::Bonus)->text(), QStringLiteral("-5000"));

    MessageBoxWatcher watcher;
    open.button(ControlId::DieNone)->click();
    QCOMPARE(watcher.texts(),
             QStringList{QStringLiteral("Please enter an integer between -1000 and 1000.")});
    QVERIFY(open.edit(ControlId::Minimum)->isEnabled());
    QVERIFY(open.edit(ControlId::Maximum)->isEnabled());
    QVERIFY(!open.edit(ControlId::DiceCount)->isEnabled());
}

void tst_CDiceDlg::dieTypeButtonsSwitchTheFields()
{
    OpenDialog open(DieType::None);
    QVERIFY(open.edit(ControlId::Minimum)->isEnabled());
    QVERIFY(!open.edit(ControlId::DiceCount)->isEnabled());
    open.button(ControlId::DieNone + DieType::FourSided)->click();
    QVERIFY(!open.edit(ControlId::Minimum)->isEnabled());
    QVERIFY(!open.edit(ControlId::Maximum)->isEnabled());
    QVERIFY(open.edit(ControlId::DiceCount)->isEnabled());
}

void tst_CDiceDlg::optionsTakesOverOnlyOnOk_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("audio");
    QTest::addColumn<int>("onTop");

    QTest::newRow("ok") << int(ControlId::Ok) << 0 << 1;
    QTest::newRow("cancel") << int(ControlId::Cancel) << 1 << 0;
}

void tst_CDiceDlg::optionsTakesOverOnlyOnOk()
{
    QFETCH(int, button);
    QFETCH(int, audio);
    QFETCH(int, onTop);

    OpenDialog open(DieType::TwentySided, 0);
    const QPoint position = open.dialog.pos();
    bool answered = false;
    QTimer::singleShot(0, &open.dialog, [&] {
        auto* options = qobject_cast<COptionsDlg*>(QApplication::activeModalWidget());
        QVERIFY(options);
        QVERIFY(options->GetDlgItem<QAbstractButton>(ControlId::Audio)->isChecked());
        options->GetDlgItem<QAbstractButton>(ControlId::Audio)->click();
        options->GetDlgItem<QAbstractButton>(ControlId::OnTop)->click();
        options->GetDlgItem<QAbstractButton>(button)->click();
        answered = true;
    });
    open.dialog.OnSysCommand(CommandId::Options);

    QVERIFY(answered);
    QCOMPARE(open.dialog.m_audio, audio);
    QCOMPARE(open.dialog.m_onTop, onTop);
    QCOMPARE(bool(open.dialog.windowFlags() & Qt::WindowStaysOnTopHint), onTop == 1);
    QCOMPARE(open.dialog.pos(), position);
}

void tst_CDiceDlg::maximiseLeavesTheWindowUnchanged()
{
    OpenDialog open;
    QVERIFY(QTest::qWaitForWindowExposed(&open.dialog));
    const QRect geometry = open.dialog.geometry();
    open.dialog.OnSysCommand(SystemCommand::Maximize);
    QCOMPARE(open.dialog.geometry(), geometry);

    // However the window system asks for it.
    open.dialog.setWindowState(Qt::WindowMaximized);
    QVERIFY(!open.dialog.isMaximized());
    QCOMPARE(open.dialog.size(), geometry.size());
}

void tst_CDiceDlg::closeStoresThePositionEvenWhenTheExchangeFails()
{
    OpenDialog open;
    QVERIFY(QTest::qWaitForWindowExposed(&open.dialog));
    open.dialog.move(321, 234);
    open.setText(ControlId::Bonus, QString());
    MessageBoxWatcher watcher;
    open.button(ControlId::Ok)->click();

    QVERIFY(open.dialog.isVisible());
    QCOMPARE(QPoint(open.x, open.y), open.dialog.frameGeometry().topLeft());
    QCOMPARE(QPoint(open.x, open.y), QPoint(321, 234));
}

void tst_CDiceDlg::escapeStoresNoPosition()
{
    OpenDialog open;
    open.dialog.move(321, 234);
    QTest::keyClick(&open.dialog, Qt::Key_Escape);
    QCOMPARE(QPoint(open.x, open.y), QPoint(100, 100));
}

void tst_CDiceDlg::windowMenuOffersOptionsAndAbout()
{
    OpenDialog open;
    SystemMenu* menu = open.dialog.GetSystemMenu();
    QVERIFY(menu->item(CommandId::Options));
    QCOMPARE(menu->item(CommandId::Options)->text(), QStringLiteral("&Options"));
    QCOMPARE(menu->item(CommandId::About)->text(), QStringLiteral("&About Torvane..."));
    const QList<QAction*> actions = menu->actions();
    const qsizetype about = actions.indexOf(menu->item(CommandId::About));
    QVERIFY(about >= 2);
    QVERIFY(actions.at(about - 2)->isSeparator());
    // The items added after the original ones follow in a section of their own.
    QVERIFY(about + 1 == actions.size() || actions.at(about + 1)->isSeparator());
}

void tst_CDiceDlg::windowMenuWithoutAboutTextAddsNothing()
{
    int32_t x = 0;
    int32_t y = 0;
    CDiceDlg dialog(x, y);
    const int standardItems = int(dialog.GetSystemMenu()->actions().size());
    dialog.setUpSystemMenu(QString(), QStringLiteral("&Options"));
    QCOMPARE(int(dialog.GetSystemMenu()->actions().size()), standardItems);
    QVERIFY(!dialog.GetSystemMenu()->item(CommandId::Options));
}

void tst_CDiceDlg::windowMenuOpensFromTheBackgroundAndTheMenuKey()
{
    OpenDialog open;
    QVERIFY(QTest::qWaitForWindowExposed(&open.dialog));
    SystemMenu* menu = open.dialog.GetSystemMenu();

    QWidget* roll = open.button(ControlId::Roll);
    QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, QPoint(2, 2),
                              roll->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(roll, &fromKey);
    QVERIFY(menu->isVisible());
    menu->hide();

    const QPoint background(open.dialog.width() - 3, open.dialog.height() - 3);
    QVERIFY(open.dialog.childAt(background) == nullptr);
    QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, background,
                                open.dialog.mapToGlobal(background));
    QApplication::sendEvent(&open.dialog, &fromMouse);
    QVERIFY(menu->isVisible());
    menu->hide();
}

void tst_CDiceDlg::closeFromTheWindowMenuIsLikeEscape()
{
    OpenDialog open;
    open.type(ControlId::Bonus, QStringLiteral("7"));
    open.dialog.GetSystemMenu()->item(SystemCommand::Close)->trigger();
    QVERIFY(!open.dialog.isVisible());
    QCOMPARE(open.dialog.result(), int(CDialog::IDCANCEL));
    QCOMPARE(open.dialog.m_bonus, 0);
}

QTEST_MAIN(tst_CDiceDlg)
#include "tst_CDiceDlg.moc"
