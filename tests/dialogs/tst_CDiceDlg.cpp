// SPDX-License-Identifier: MIT

#include "CDiceApp.h"
#include "CDiceDlg.h"
#include "COptionsDlg.h"
#include "CResultsWnd.h"
#include "DieType.h"
#include "EditCtrl.h"
#include "MessageBoxWatcher.h"
#include "ResourceIds.h"
#include "RollRequest.h"
#include "SystemCommand.h"
#include "SystemMenu.h"
#include "UpDownCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// A main dialog as the application opens it, with the window position it reads and writes.
struct OpenDialog
{
    // Sets the fields first, then lets initialize() carry them into the controls, then shows the
    // dialog without a modal loop, so the test goes on at once. load runs after the two fixed
    // fields and can therefore override them; whatever it sets is still in time for initialize().
    explicit OpenDialog(int dieType = DieType::TwentySided, int onTop = 1,
                        const std::function<void(CDiceDlg&)>& load = nullptr)
    {
        dialog.m_dieType = dieType;
        dialog.m_onTop = onTop;
        if (load) {
            load(dialog);
        }
        dialog.initialize();
        dialog.show();
    }

    EditCtrl* edit(int id) const { return dialog.GetDlgItem<EditCtrl>(id); }
    QAbstractButton* button(int id) const { return dialog.GetDlgItem<QAbstractButton>(id); }
    // Selects the old text and replaces it key by key, so the dialog reacts to each character as
    // it does for a user. That matters for the result: "20000" typed into Number of Dice ends up
    // as "10000". setText() below hands over the whole text in one call instead.
    void type(int id, const QString& text) const
    {
        edit(id)->selectAll();
        QTest::keyClicks(edit(id), text);
    }
    void setText(int id, const QString& text) const { edit(id)->setWindowText(text); }
    // Deleting the selection is a single change to an empty text. What follows depends on the
    // field: the bonus stays empty, while the dice and roll counts come back as "1".
    void clear(int id) const
    {
        edit(id)->selectAll();
        QTest::keyClick(edit(id), Qt::Key_Delete);
    }
    UpDownCtrl* upDown(int id) const { return dialog.GetDlgItem<UpDownCtrl>(id); }
    CResultsWnd* view() const { return dialog.results(); }
    // The position is held within the scroll bar's range, and with tracking on, as it is by
    // default, the bar's value follows, so a test should check topRow() afterwards.
    void scrollTo(int topRow) const { view()->scrollBar()->setSliderPosition(topRow); }

    // The dialog writes its position back into x and y, as
    // closeStoresThePositionEvenWhenTheExchangeFails() shows. They are declared before it so that
    // they are initialised earlier and destroyed later than the dialog that uses them.
    int32_t x = 100;
    int32_t y = 100;
    CDiceDlg dialog{x, y};
};

// The field a control shows, as the settings would load it.
void loadField(CDiceDlg& dialog, int id, int value)
{
    // Sets the member directly and so has to run before initialize(), as the load function of
    // OpenDialog does. The counts are unsigned: a negative value would wrap to a huge one, so rows
    // use negative values for the bonus only.
    switch (id) {
    case ControlId::Bonus:
        dialog.m_bonus = value;
        break;
    case ControlId::DiceCount:
        dialog.m_diceCount = uint32_t(value);
        break;
    case ControlId::RollCount:
        dialog.m_rollCount = uint32_t(value);
        break;
    default:
        // QFAIL leaves just this helper. The test is marked as failed, but the caller carries on.
        QFAIL("not an entry field");
    }
}

// The file carries the application's name, which Qt takes from the executable unless another one
// is set, so the path is worked out at each call instead of being a constant.
QString settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/TorvaneApp/") + QCoreApplication::applicationName() +
           QStringLiteral(".conf");
}

// Runs the whole program on a settings file, acting on the main dialog as a user would, and
// leaves it with Escape.
void runProgramWith(const QByteArray& settings, const std::function<void(CDiceDlg&)>& user)
{
    // QFile::open() creates the file but not its directory. mkpath() also succeeds if the
    // directory is already there.
    QDir().mkpath(QFileInfo(settingsPath()).absolutePath());
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(settings);
    // Closing flushes the text to disk, which has to happen before the application reads its
    // settings.
    file.close();

    bool acted = false;
    // The timer is set before run() but can fire only once an event loop turns, which is the one
    // of the modal main dialog. The captures by reference hold because run() does not return
    // before that dialog is closed.
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = qobject_cast<CDiceDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        user(*dialog);
        // Escape leaves typed entries out of the fields, so ending the program this way adds no
        // exchange to what the user function did.
        QTest::keyClick(dialog, Qt::Key_Escape);
        acted = true;
    });
    // Created after the settings are written, so the file is complete at whatever point of its
    // start the application reads it.
    CDiceApp app;
    QCOMPARE(app.run(), 0);
    // If run() came back without a dialog having been shown, the callers would go on to check
    // results that nobody had filled in.
    QVERIFY(acted);
}

// What one cell of the grid shows, as pixels.
QImage cellImage(CResultsWnd& view, int visualRow, int column)
{
    // visualRow counts from the top of the visible part, not from the first total. Row 2, column 3
    // starts three column widths to the right of the grid's corner and two row heights below it.
    // grab() renders the widget itself, so a window lying over it does not show in the picture.
    const QRect grid = view.gridArea();
    const QRect cell(grid.left() + column * view.columnWidth(),
                     grid.top() + visualRow * view.rowHeight(), view.columnWidth(),
                     view.rowHeight());
    return view.grab(cell).toImage();
}

bool arrowsEnabled(const UpDownCtrl* upDown)
{
    const auto arrows = upDown->findChildren<QToolButton*>();
    // The count is checked because the loop below would otherwise accept a control without any
    // arrow buttons.
    if (!upDown->isEnabled() || arrows.size() != 2) {
        return false;
    }
    for (const QToolButton* arrow : arrows) {
        if (!arrow->isEnabled()) {
            return false;
        }
    }
    return true;
}

} // namespace

// Most tests drive a dialog opened by OpenDialog; those about loaded or stored settings run the
// whole application through runProgramWith(). Two habits matter when adding one. A
// MessageBoxWatcher must exist before the click that raises a message, since the message comes up
// while click() is still running. Code for a modal dialog is queued with a timer before the call
// that opens it, since that call blocks.
class tst_CDiceDlg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstRunShowsTheFields();
    void loadedSettingsShowInTheDialog_data();
    void loadedSettingsShowInTheDialog();
    void closeRejectsABadField_data();
    void closeRejectsABadField();
    void closeReportsTheFirstBadFieldInExchangeOrder_data();
    void closeReportsTheFirstBadFieldInExchangeOrder();
    void exchangeStopsAtTheFailingField();
    void closeTakesOverValidFields();
    void escapeLeavesTheFieldsAlone();
    void unknownDieTypeChecksNoButton();

    void rollChoosesColumns_data();
    void rollChoosesColumns();
    void rollSetsUpScrolling_data();
    void rollSetsUpScrolling();
    void rollAfterScrollingStartsAtTheTop_data();
    void rollAfterScrollingStartsAtTheTop();
    void cellsShowTheTotalsFromTheTopRow_data();
    void cellsShowTheTotalsFromTheTopRow();
    void rollInRangeMode_data();
    void rollInRangeMode();
    void rollAfterAFailedExchangeStaysWithinTheTotalsCap();
    void rollTakesASixthDigitTyped();
    void typingInTheMiddleGoesOnAtTheEnd_data();
    void typingInTheMiddleGoesOnAtTheEnd();
    void loadedDiceCountRollsBySixteenBits_data();
    void loadedDiceCountRollsBySixteenBits();
    void rollWithNoDieTypeShowsNothingAndDividesByNothing();
    void rollPlaysTheSoundOnlyWithAudio();

    void editingAnEntryField_data();
    void editingAnEntryField();
    void loadedValuesAreClampedAsTheDialogOpens();
    void arrowsStopAtTheirRange_data();
    void arrowsStopAtTheirRange();
    void arrowChangesTheTextWithoutAClampStep();
    void noneWithAnInvalidBonusStillEnablesTheRange();
    void dieTypeButtonsSwitchTheFields();
    void tabEntersTheDieTypesAtTheCheckedOne_data();
    void tabEntersTheDieTypesAtTheCheckedOne();
    void arrowKeysMoveTheDieType();

    void optionsTakesOverOnlyOnOk_data();
    void optionsTakesOverOnlyOnOk();
    void optionsStoreOnlyWhatOkTakes_data();
    void optionsStoreOnlyWhatOkTakes();
    void optionsShowAStoredTwoAsChecked_data();
    void optionsShowAStoredTwoAsChecked();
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
    // No settings are read here, so apart from the die type, which OpenDialog sets itself, the
    // texts are the initial values of the dialog's own members.
    OpenDialog open;
    QCOMPARE(open.dialog.windowTitle(), QStringLiteral("Torvane"));
    const QList<QSize> iconSizes = open.dialog.windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(32, 32)));
    QCOMPARE(open.edit(ControlId::Bonus)->text(), QStringLiteral("0"));
    QCOMPARE(open.edit(ControlId::Maximum)->text(), QStringLiteral("1000"));
    QCOMPARE(open.edit(ControlId::Minimum)->text(), QStringLiteral("1"));
    QCOMPARE(open.edit(ControlId::DiceCount)->text(), QStringLiteral("1"));
    QCOMPARE(open.edit(ControlId::RollCount)->text(), QStringLiteral("1"));
    // The die buttons have consecutive ids from DieNone on, so the die type serves as the offset
    // of its button.
    QVERIFY(open.button(ControlId::DieNone + DieType::TwentySided)->isChecked());
    QCOMPARE(open.button(ControlId::DieNone + DieType::TwentySided)->text(),
             QStringLiteral("20-sided"));
    // The bounds belong to range mode, which is chosen with "None"; with a real die they are
    // disabled and the dice count is enabled. dieTypeButtonsSwitchTheFields() covers the change
    // between the two.
    QVERIFY(!open.edit(ControlId::Minimum)->isEnabled());
    QVERIFY(open.edit(ControlId::DiceCount)->isEnabled());
}

void tst_CDiceDlg::loadedSettingsShowInTheDialog_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("texts"); // Bonus, Maximum, Minimum, Number of Dice, of Rolls
    QTest::addColumn<int>("dieType");

    // The five texts all differ, so two fields swapped on loading would show. Type is the offset
    // of the button to be checked.
    QTest::newRow("every field")
        << QByteArray("[DieInfo]\nBonus=-7\nMaxHigh=0\nMaxLow=500\nMinHigh=0\nMinLow=20\n"
                      "Number=12\nRoll=30\nType=3\n")
        << QStringLiteral("-7 500 20 12 30").split(u' ') << 3;
    // The bounds are stored as two halves of 16 bits. The maximum is 1525 * 65536 + 57600 =
    // 100000000, the minimum 1 * 65536 + 5 = 65541. Number, Roll and Bonus are absent and take
    // their defaults 1, 1 and 0.
    QTest::newRow("range beyond 16 bits")
        << QByteArray("[DieInfo]\nMaxHigh=1525\nMaxLow=57600\nMinHigh=1\nMinLow=5\nType=0\n")
        << QStringLiteral("0 100000000 65541 1 1").split(u' ') << 0;
}

void tst_CDiceDlg::loadedSettingsShowInTheDialog()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, texts);
    QFETCH(int, dieType);

    // The texts are copied out while the dialog is open and compared after the program has ended.
    // The ids below follow the order of the expected texts.
    QStringList shown;
    bool checked = false;
    runProgramWith(settings, [&](CDiceDlg& dialog) {
        for (int id : {ControlId::Bonus, ControlId::Maximum, ControlId::Minimum,
                       ControlId::DiceCount, ControlId::RollCount}) {
            shown << dialog.GetDlgItem<EditCtrl>(id)->text();
        }
        checked = dialog.GetDlgItem<QAbstractButton>(ControlId::DieNone + dieType)->isChecked();
    });
    QCOMPARE(shown, texts);
    QVERIFY(checked);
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
    // The text is a proper integer, so the range message appears, unlike the one for the empty
    // field above.
    QTest::newRow("pasted bonus below -1000")
        << DieType::TwentySided << int(ControlId::Bonus) << QStringLiteral("-1001")
        << QStringLiteral("Please enter an integer between -1000 and 1000.");
    // A number too large for 32 bits is treated as out of range and not as something other than an
    // integer.
    QTest::newRow("bonus beyond 32 bits")
        << DieType::TwentySided << int(ControlId::Bonus) << QStringLiteral("99999999999")
        << QStringLiteral("Please enter an integer between -1000 and 1000.");
    QTest::newRow("letters in maximum")
        << DieType::None << int(ControlId::Maximum) << QStringLiteral("12a")
        << QStringLiteral("Please enter a positive integer.");
    // The sign is understood here and the value is refused by the range. Compare "+0" in the next
    // row, whose value would lie in the range but whose text is refused.
    QTest::newRow("minimum of -1")
        << DieType::None << int(ControlId::Minimum) << QStringLiteral("-1")
        << QStringLiteral("Please enter an integer between 0 and 100000000.");
    QTest::newRow("zero with a sign")
        << DieType::None << int(ControlId::Minimum) << QStringLiteral("+0")
        << QStringLiteral("Please enter a positive integer.");
    // The check allows 1000 dice although the field itself takes values up to 10000 while typing,
    // so 5000 gets as far as this message.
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
    // Must be in place before the click, which brings up the message before it returns.
    MessageBoxWatcher watcher;
    open.button(ControlId::Ok)->click();

    QCOMPARE(watcher.texts(), QStringList{message});
    QVERIFY(watcher.allExclamations());
    QVERIFY(open.dialog.isVisible());
    // The refused field has the focus and its text is selected, so the next key typed replaces the
    // bad entry. The dialog stays open for that.
    QCOMPARE(open.dialog.focusWidget(), open.edit(field));
    QCOMPARE(open.edit(field)->selectedText(), open.edit(field)->text());
}

void tst_CDiceDlg::closeReportsTheFirstBadFieldInExchangeOrder_data()
{
    QTest::addColumn<int>("dieType");
    QTest::addColumn<int>("later");
    QTest::addColumn<QString>("laterText");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<QString>("message");

    // Each row spoils two fields and expects the message of the one that the exchange reads first.
    // The order covered is bonus, maximum, minimum, and the bonus also before the number of dice.
    QTest::newRow("bonus before maximum")
        << DieType::None << int(ControlId::Maximum) << QStringLiteral("12a")
        << int(ControlId::Bonus) << QString() << QStringLiteral("Please enter an integer.");
    QTest::newRow("maximum before minimum")
        << DieType::None << int(ControlId::Minimum) << QStringLiteral("-1")
        << int(ControlId::Maximum) << QStringLiteral("200000000")
        << QStringLiteral("Please enter an integer between 0 and 100000000.");
    QTest::newRow("bonus before dice")
        << DieType::TwentySided << int(ControlId::DiceCount) << QStringLiteral("5000")
        << int(ControlId::Bonus) << QStringLiteral("-5000")
        << QStringLiteral("Please enter an integer between -1000 and 1000.");
}

void tst_CDiceDlg::closeReportsTheFirstBadFieldInExchangeOrder()
{
    QFETCH(int, dieType);
    QFETCH(int, later);
    QFETCH(QString, laterText);
    QFETCH(int, first);
    QFETCH(QString, firstText);
    QFETCH(QString, message);

    OpenDialog open(dieType);
    // The field read later is spoiled first, so the order in which the entries were made cannot
    // account for the message.
    open.setText(later, laterText);
    open.setText(first, firstText);
    MessageBoxWatcher watcher;
    open.button(ControlId::Ok)->click();

    QCOMPARE(watcher.texts(), QStringList{message});
    QCOMPARE(open.dialog.focusWidget(), open.edit(first));
    // The later field is not read at all.
    QCOMPARE(open.dialog.m_minimum, 1u);
    QCOMPARE(open.dialog.m_diceCount, 1u);
}

// Shows how far an exchange gets when the dice count fails: the bonus is already taken over, while
// the die type and the roll count, read after it, are left at their old values.
void tst_CDiceDlg::exchangeStopsAtTheFailingField()
{
    OpenDialog open;
    // A space after the digits is tolerated: the field becomes 12.
    open.setText(ControlId::Bonus, QStringLiteral("12 "));
    open.setText(ControlId::DiceCount, QStringLiteral("5000"));
    open.setText(ControlId::RollCount, QStringLiteral("7"));
    // setChecked() emits no clicked() signal, unlike a press by the user, so this changes the
    // button without counting as a click on it.
    open.button(ControlId::DieNone + DieType::SixSided)->setChecked(true);
    MessageBoxWatcher watcher;
    QVERIFY(!open.dialog.UpdateData(true));

    QCOMPARE(open.dialog.m_bonus, 12);
    // The value is assigned before its range is checked, so a refused number remains in the field.
    // rollTakesASixthDigitTyped() relies on the same behaviour for the roll count.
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

    // The counterpart of closeRejectsABadField(): with valid entries the exchange succeeds, the
    // dialog closes with IDOK and the members hold what the controls showed.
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
    // The 7 was typed into the control but not exchanged, so the member still has the value it was
    // opened with.
    QCOMPARE(open.dialog.m_bonus, 0);
}

void tst_CDiceDlg::unknownDieTypeChecksNoButton()
{
    // No button belongs to the value 12, as a damaged settings file might contain it. It must
    // leave the group without a choice instead of checking a button outside it.
    OpenDialog open(12);
    for (int id = ControlId::DieNone; id <= ControlId::DiePercentile; ++id) {
        QVERIFY2(!open.button(id)->isChecked(), qPrintable(open.button(id)->text()));
    }
    QVERIFY(open.dialog.UpdateData(true));
    // With no button checked the exchange reads -1, so the loaded 12 is gone after the first one.
    QCOMPARE(open.dialog.m_dieType, -1);
}

void tst_CDiceDlg::rollChoosesColumns_data()
{
    QTest::addColumn<int>("dieType");
    QTest::addColumn<QString>("dice");
    QTest::addColumn<int>("columns");

    QTest::newRow("range mode") << DieType::None << QStringLiteral("1") << 4;
    // The number of dice from which six wide columns replace ten narrow ones. Multiplied by the
    // sides it comes to about 1000, where totals begin to need a fourth digit: 50 * 20 = 1000, 166
    // * 6 = 996, 84 * 12 = 1008.
    const struct
    {
        int type;
        int threshold;
    } thresholds[] = {
        {DieType::TwoSided, 500},   {DieType::ThreeSided, 333}, {DieType::FourSided, 250},
        {DieType::FiveSided, 200},  {DieType::SixSided, 166},   {DieType::EightSided, 125},
        {DieType::TenSided, 100},   {DieType::TwelveSided, 84}, {DieType::TwentySided, 50},
        {DieType::ThirtySided, 33}, {DieType::Percentile, 10}};
    for (const auto& die : thresholds) {
        const QString name = QStringLiteral("die type %1, ").arg(die.type);
        // Each die gets a row on both sides of its threshold: 49 twenty-sided dice still give ten
        // columns, 50 give six. newRow() copies the name, so the temporary string behind
        // qPrintable() may go after the statement.
        QTest::newRow(qPrintable(name + QString::number(die.threshold - 1)))
            << die.type << QString::number(die.threshold - 1) << 10;
        QTest::newRow(qPrintable(name + QString::number(die.threshold)))
            << die.type << QString::number(die.threshold) << 6;
    }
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
    // The roll count is left at its default of 1, so the columns follow from the die type and the
    // number of dice and not from how many totals there are.
    QCOMPARE(open.dialog.results()->results().size(), std::size_t(1));
}

void tst_CDiceDlg::rollSetsUpScrolling_data()
{
    QTest::addColumn<int>("dieType");
    QTest::addColumn<QString>("rolls");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("maxTopRow");

    // Six rows are visible, so ten columns hold 60 totals. The 61st starts a seventh row, and the
    // largest top row becomes 7 - 6 = 1.
    QTest::newRow("60 in 10 columns fit")
        << DieType::TwentySided << QStringLiteral("60") << false << 0;
    QTest::newRow("61 in 10 columns") << DieType::TwentySided << QStringLiteral("61") << true << 1;
    // 100 totals in six columns need 17 rows, and 17 - 6 = 11. In the next row, 25 totals in four
    // columns need 7 rows, which leaves 1.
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
    // Ten percentile dice are the threshold for six columns. With the single die set by default
    // there would be ten columns, and the expected 11 would not fit.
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
        // The last top row plus the six visible rows is the whole grid, so the bottom position
        // shows the last row without an empty one below it.
        QCOMPARE(view->rowCount(), maxTopRow + 6);
        QCOMPARE(view->scrollBar()->minimum(), 0);
        QCOMPARE(view->scrollBar()->maximum(), maxTopRow);
        QCOMPARE(view->scrollBar()->pageStep(), 6);
        QCOMPARE(view->scrollBar()->value(), 0);
    }
}

void tst_CDiceDlg::rollAfterScrollingStartsAtTheTop_data()
{
    QTest::addColumn<QString>("rolls");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("then a roll that scrolls") << QStringLiteral("100") << true;
    QTest::newRow("then a roll that fits") << QStringLiteral("10") << false;
}

void tst_CDiceDlg::rollAfterScrollingStartsAtTheTop()
{
    QFETCH(QString, rolls);
    QFETCH(bool, scrolls);

    OpenDialog open;
    open.type(ControlId::RollCount, QStringLiteral("100"));
    open.button(ControlId::Roll)->click();
    // 100 single dice fill ten rows of ten columns, so the top row can go up to 4 and 3 is a
    // position in between.
    open.scrollTo(3);
    QCOMPARE(open.view()->topRow(), 3);

    open.type(ControlId::RollCount, rolls);
    open.button(ControlId::Roll)->click();
    // The top row has to go back even if the new totals fit and the bar is disabled; a leftover 3
    // would hide the first three rows with no way to scroll to them.
    QCOMPARE(open.view()->topRow(), 0);
    QCOMPARE(open.view()->scrollBar()->isEnabled(), scrolls);
    if (scrolls) {
        QCOMPARE(open.view()->scrollBar()->value(), 0);
    }
}

void tst_CDiceDlg::cellsShowTheTotalsFromTheTopRow_data()
{
    QTest::addColumn<int>("topRow");

    // 100 totals in four columns: 25 rows, the last top row is 19.
    QTest::newRow("top") << 0;
    QTest::newRow("scrolled") << 3;
    QTest::newRow("last") << 19;
}

void tst_CDiceDlg::cellsShowTheTotalsFromTheTopRow()
{
    QFETCH(int, topRow);

    OpenDialog open(DieType::None);
    open.type(ControlId::RollCount, QStringLiteral("100"));
    open.button(ControlId::Roll)->click();
    open.scrollTo(topRow);
    QCOMPARE(open.view()->topRow(), topRow);
    const std::vector<int32_t>& totals = open.view()->results();

    // Each cell against a grid whose totals all equal the one expected there, at the same top
    // row, so that its colour is the same too.
    const struct
    {
        int row;
        int column;
    } cells[] = {{0, 0}, {2, 3}, {5, 1}};
    for (const auto& cell : cells) {
        // Four totals make a row in range mode. For the cell {5, 1} with the top row at 19 the
        // index is (19 + 5) * 4 + 1 = 97, which lies in the last row of the 100 totals.
        const int32_t expected = totals[size_t(topRow + cell.row) * 4 + size_t(cell.column)];
        OpenDialog reference(DieType::None);
        // Equal bounds leave just the bonus as the total, so a bonus equal to the expected number
        // fills the whole grid with it. The default range of 1 to 1000 keeps that number within
        // what the bonus field accepts.
        reference.setText(ControlId::Minimum, QStringLiteral("5"));
        reference.setText(ControlId::Maximum, QStringLiteral("5"));
        reference.type(ControlId::Bonus, QString::number(expected));
        // The same number of rolls gives the reference the same rows and the same scroll range, so
        // scrollTo() can bring it to the same top row.
        reference.type(ControlId::RollCount, QStringLiteral("100"));
        reference.button(ControlId::Roll)->click();
        reference.scrollTo(topRow);
        QCOMPARE(reference.view()->results().front(), expected);
        QVERIFY2(cellImage(*open.view(), cell.row, cell.column) ==
                     cellImage(*reference.view(), cell.row, cell.column),
                 qPrintable(QStringLiteral("row %1, column %2 should show %3")
                                .arg(cell.row)
                                .arg(cell.column)
                                .arg(expected)));
    }
}

void tst_CDiceDlg::rollInRangeMode_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    // The bounds cancel out completely: the total is 2, not 5 + 2 = 7. Reversed bounds in the next
    // row are treated the same way and raise no message.
    QTest::newRow("equal bounds give the bonus")
        << QStringLiteral("5") << QStringLiteral("5") << QStringLiteral("2") << 2 << 2;
    QTest::newRow("reversed bounds give the bonus")
        << QStringLiteral("10") << QStringLiteral("3") << QStringLiteral("4") << 4 << 4;
    QTest::newRow("one to six") << QStringLiteral("1") << QStringLiteral("6") << QStringLiteral("0")
                                << 1 << 6;
    // 99999999 + 1 and 100000000 + 1 are the two possible totals. The upper one exceeds the limit
    // of the Maximum field, which applies to the bound and not to the sum.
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
    // 200 rolls give a bound that is off by one a good chance to show, above all in the narrow
    // ranges. The loop checks the limits, not that each value turns up.
    open.type(ControlId::RollCount, QStringLiteral("200"));
    open.button(ControlId::Roll)->click();

    const std::vector<int32_t>& totals = open.dialog.results()->results();
    QCOMPARE(totals.size(), std::size_t(200));
    for (int32_t total : totals) {
        QVERIFY2(total >= lowest && total <= highest, qPrintable(QString::number(total)));
    }
}

void tst_CDiceDlg::rollAfterAFailedExchangeStaysWithinTheTotalsCap()
{
    // Roll goes on after a failed exchange with whatever the members hold, so the amount of work
    // has to be limited at that point and not just by the check of the entry fields.
    OpenDialog open(DieType::TwoSided);
    // Left by a failed exchange: the bonus fails first, so these fields keep their values.
    open.dialog.m_rollCount = 4294967295u;
    open.dialog.m_diceCount = 30000;
    open.setText(ControlId::Bonus, QString());
    MessageBoxWatcher watcher;
    open.button(ControlId::Roll)->click();

    QCOMPARE(watcher.texts(), QStringList{QStringLiteral("Please enter an integer.")});
    const std::vector<int32_t>& totals = open.dialog.results()->results();
    // The roll count is cut to the cap. Uncut, 4294967295 totals of four bytes each would need
    // about 16 GiB.
    QCOMPARE(totals.size(), std::size_t(MostTotalsPerPress));
    for (int32_t total : totals) {
        QVERIFY(total >= 30000 && total <= 60000); // every one of the 30000 dice
    }
}

void tst_CDiceDlg::rollTakesASixthDigitTyped()
{
    OpenDialog open(DieType::SixSided);
    // The first five digits read 10000, which is not above the limit applied while typing, so the
    // sixth is let in.
    open.type(ControlId::RollCount, QStringLiteral("100001"));
    MessageBoxWatcher watcher;
    open.button(ControlId::Roll)->click();

    QCOMPARE(watcher.texts(),
             QStringList{QStringLiteral("Please enter an integer between 1 and 10000.")});
    // The check refuses the number and shows the message, but the exchange has already stored it,
    // and the roll uses it: 100001 totals, not 10000 and not the previous 1.
    QCOMPARE(open.dialog.results()->results().size(), std::size_t(100001));
}

void tst_CDiceDlg::typingInTheMiddleGoesOnAtTheEnd_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("rolls") << int(ControlId::RollCount);
    QTest::newRow("dice") << int(ControlId::DiceCount);
    QTest::newRow("bonus") << int(ControlId::Bonus);
}

// After every change the caret goes to the end, so a digit typed after one typed at the start
// lands at the end.
void tst_CDiceDlg::typingInTheMiddleGoesOnAtTheEnd()
{
    QFETCH(int, field);
    OpenDialog open;
    // The text then goes from "25" to "725" with the 7 typed at the start. The caret jumps to the
    // end, so the 9 gives "7259" and not "7925". The result stays below 10000, so no limit
    // interferes.
    open.type(field, QStringLiteral("25"));
    QTest::keyClick(open.edit(field), Qt::Key_Home);
    QTest::keyClicks(open.edit(field), QStringLiteral("79"));
    QCOMPARE(open.edit(field)->text(), QStringLiteral("7259"));
    QCOMPARE(open.edit(field)->cursorPosition(), 4);
}

void tst_CDiceDlg::loadedDiceCountRollsBySixteenBits_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    // Two-sided dice and a bonus of 7.
    QTest::newRow("70000 rolls 4464 dice") << QByteArray("70000") << 4464 + 7 << 2 * 4464 + 7;
    // The low 16 bits of 65536 are zero. The expected total is 0 and not 7: without a single die
    // the bonus is not added either.
    QTest::newRow("65536 rolls none and gives 0") << QByteArray("65536") << 0 << 0;
    // The low 16 bits are all set, which is -1 as a signed number. No dice are rolled, but here
    // the bonus does count, unlike in the row before.
    QTest::newRow("a stored -1 gives the bonus") << QByteArray("4294967295") << 7 << 7;
    // The largest value that is still positive in 16 signed bits, so none is lost: 32767 dice give
    // between 32767 and 65534 before the bonus.
    QTest::newRow("32767 rolls every die") << QByteArray("32767") << 32767 + 7 << 65534 + 7;
    // 85536 - 65536 = 20000 dice remain, which is more than the entry field would show after its
    // limit of 10000.
    QTest::newRow("low bits 20000") << QByteArray("85536") << 20000 + 7 << 40000 + 7;
}

void tst_CDiceDlg::loadedDiceCountRollsBySixteenBits()
{
    QFETCH(QByteArray, number);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    QStringList messages;
    std::vector<int32_t> totals;
    // The values come in through the settings file, with a roll count of 20 so that each row has
    // several totals to check. Type=1 is the two-sided die.
    runProgramWith("[DieInfo]\nBonus=7\nNumber=" + number + "\nRoll=20\nType=1\n",
                   [&](CDiceDlg& dialog) {
                       // The bonus fails first, so the loaded dice count is rolled as it is.
                       auto* bonus = dialog.GetDlgItem<EditCtrl>(ControlId::Bonus);
                       // An empty bonus stops the exchange before it reaches the dice. The control
                       // shows a corrected number, and a successful exchange would replace the
                       // loaded one with it.
                       bonus->selectAll();
                       QTest::keyClick(bonus, Qt::Key_Delete);
                       MessageBoxWatcher watcher;
                       dialog.GetDlgItem<QAbstractButton>(ControlId::Roll)->click();
                       // Copied while the dialog still exists; after runProgramWith() has returned
                       // there is nothing left to ask.
                       messages = watcher.texts();
                       totals = dialog.results()->results();
                   });
    QCOMPARE(messages, QStringList{QStringLiteral("Please enter an integer.")});
    QCOMPARE(totals.size(), std::size_t(20));
    for (int32_t total : totals) {
        QVERIFY2(total >= lowest && total <= highest, qPrintable(QString::number(total)));
    }
}

void tst_CDiceDlg::rollWithNoDieTypeShowsNothingAndDividesByNothing()
{
    // 12 selects no button, so the exchange made by Roll turns the die type into -1, for which
    // there is no column layout.
    OpenDialog open(12);
    open.type(ControlId::RollCount, QStringLiteral("100"));
    open.button(ControlId::Roll)->click();

    CResultsWnd* view = open.dialog.results();
    // With zero columns, a row count worked out as totals divided by columns would divide by zero,
    // so this case has to be caught before the scroll bar is set up. The white pixel in the middle
    // shows that the view paints an empty grid as well.
    QCOMPARE(view->columnCount(), 0);
    QVERIFY(!view->scrollBar()->isEnabled());
    const QImage image = view->grab().toImage();
    QCOMPARE(image.pixelColor(view->width() / 2, view->height() / 2), QColor(Qt::white));
}

void tst_CDiceDlg::rollPlaysTheSoundOnlyWithAudio()
{
    // The setting also serves as the expected number of signals: 0 means neither a stop nor a play
    // request, 1 means one of each for a single press.
    for (int audio : {0, 1}) {
        OpenDialog open;
        open.dialog.m_audio = audio;
        QSignalSpy stops(&open.dialog.sound(), &SoundPlayer::stopRequested);
        QSignalSpy plays(&open.dialog.sound(), &SoundPlayer::playRequested);
        open.button(ControlId::Roll)->click();
        QCOMPARE(stops.size(), audio);
        QCOMPARE(plays.size(), audio);
        if (audio) {
            // The signal carries a path. Just its last part is compared, because the directory
            // depends on where the sounds are installed.
            QCOMPARE(QFileInfo(plays.at(0).at(0).toString()).fileName(),
                     QStringLiteral("dieroll.wav"));
        }
    }
}

void tst_CDiceDlg::editingAnEntryField_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("upDown");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QString>("typed"); // nothing: the field is cleared
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("closeMessage"); // nothing: Close succeeds

    // QtTest compares the type of each streamed value with that of its column at run time, so the
    // ids are turned into int once here.
    const int rolls = ControlId::RollCount;
    const int rollsUpDown = ControlId::RollCountUpDown;
    const int dice = ControlId::DiceCount;
    const int diceUpDown = ControlId::DiceCountUpDown;
    const int bonus = ControlId::Bonus;
    const int bonusUpDown = ControlId::BonusUpDown;
    const QString integer = QStringLiteral("Please enter an integer.");
    // An emptied bonus stays empty whatever it was before, and its arrows go to 0. No number is
    // put in for the user, so Close has to complain.
    for (int previous : {0, 7, -3, 1000}) {
        QTest::newRow(qPrintable(QStringLiteral("bonus cleared from %1").arg(previous)))
            << bonus << bonusUpDown << previous << QString() << QString() << 0 << integer;
    }
    QTest::newRow("bonus within the check") << bonus << bonusUpDown << 0 << QStringLiteral("250")
                                            << QStringLiteral("250") << 250 << QString();
    // Only the first five characters are read while typing: a sixth digit stays unread.
    QTest::newRow("big bonus") << bonus << bonusUpDown << 0 << QStringLiteral("123456")
                               << QStringLiteral("100006") << 10000
                               << QStringLiteral("Please enter an integer between -1000 and 1000.");
    // Unlike the bonus, a cleared count is filled with 1, its lowest allowed value, and Close then
    // succeeds. A typed 0 in the next row ends the same way.
    QTest::newRow("rolls cleared")
        << rolls << rollsUpDown << 25 << QString() << QStringLiteral("1") << 1 << QString();
    QTest::newRow("zero rolls") << rolls << rollsUpDown << 25 << QStringLiteral("0")
                                << QStringLiteral("1") << 1 << QString();
    const QString rollsRange = QStringLiteral("Please enter an integer between 1 and 10000.");
    QTest::newRow("a sixth digit") << rolls << rollsUpDown << 1 << QStringLiteral("100001")
                                   << QStringLiteral("100001") << 10000 << rollsRange;
    // After the fifth key the text is "12345", above the limit, and is replaced by "10000". The 6
    // is then added at the end: "100006", whose first five characters are within the limit again.
    QTest::newRow("first five digits above 10000")
        << rolls << rollsUpDown << 1 << QStringLiteral("123456") << QStringLiteral("100006")
        << 10000 << rollsRange;
    // Five nines turn into "10000" and the six that follow are added behind it. The arrows stand
    // at 10000, while the check reads the whole number and refuses it.
    QTest::newRow("eleven digits") << rolls << rollsUpDown << 1 << QStringLiteral("99999999999")
                                   << QStringLiteral("10000999999") << 10000 << rollsRange;
    QTest::newRow("dice cleared") << dice << diceUpDown << 5 << QString() << QStringLiteral("1")
                                  << 1 << QString();
    // The limit while typing is 10000 and that of the check is 1000, so numbers between the two
    // stay visible until Close or Roll reads them. The next row shows that even the corrected
    // 10000 is refused.
    QTest::newRow("5000 dice stay until the check")
        << dice << diceUpDown << 1 << QStringLiteral("5000") << QStringLiteral("5000") << 5000
        << QStringLiteral("Please enter an integer between 1 and 1000.");
    QTest::newRow("too many dice")
        << dice << diceUpDown << 1 << QStringLiteral("20000") << QStringLiteral("10000") << 10000
        << QStringLiteral("Please enter an integer between 1 and 1000.");
}

void tst_CDiceDlg::editingAnEntryField()
{
    QFETCH(int, field);
    QFETCH(int, upDown);
    QFETCH(int, loaded);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, position);
    QFETCH(QString, closeMessage);

    // The value is loaded before initialize() and not typed, so the text starts from it without
    // having gone through the handling of keystrokes.
    OpenDialog open(DieType::TwentySided, 1,
                    [&](CDiceDlg& dialog) { loadField(dialog, field, loaded); });
    QCOMPARE(open.edit(field)->text(), QString::number(loaded));
    if (typed.isEmpty()) {
        open.clear(field);
    } else {
        open.type(field, typed);
    }
    QCOMPARE(open.edit(field)->text(), shown);
    QCOMPARE(open.edit(field)->cursorPosition(), shown.size());
    QVERIFY(!open.edit(field)->hasSelectedText());
    // The arrows follow the text after each change. A press of an arrow goes on from this
    // position, not from the number that the field was opened with.
    QCOMPARE(open.upDown(upDown)->pos(), position);

    MessageBoxWatcher watcher;
    open.button(ControlId::Ok)->click();
    if (closeMessage.isEmpty()) {
        QVERIFY(watcher.texts().isEmpty());
        QVERIFY(!open.dialog.isVisible());
        // The dialog is closed by now, so the checks below, which expect it open and the field
        // focused, belong to the refused entries only.
        return;
    }
    QCOMPARE(watcher.texts(), QStringList{closeMessage});
    QVERIFY(open.dialog.isVisible());
    QCOMPARE(open.dialog.focusWidget(), open.edit(field));
    QCOMPARE(open.edit(field)->text(), shown);
}

void tst_CDiceDlg::loadedValuesAreClampedAsTheDialogOpens()
{
    int32_t x = 100;
    int32_t y = 100;
    CDiceDlg dialog(x, y);
    dialog.m_diceCount = 20000;
    dialog.m_bonus = 30000;
    dialog.m_rollCount = 200000;
    // Filling the controls already applies the limit meant for typing, so the dice count shows
    // 10000 although 20000 was loaded. The member keeps its value until an exchange reads the
    // control, as checked below.
    dialog.initialize();
    QCOMPARE(dialog.GetDlgItem<EditCtrl>(ControlId::DiceCount)->text(), QStringLiteral("10000"));
    QCOMPARE(dialog.GetDlgItem<EditCtrl>(ControlId::Bonus)->text(), QStringLiteral("10000"));
    // Its first five characters, 20000, are above the clamp; those of 100000 would not be.
    QCOMPARE(dialog.GetDlgItem<EditCtrl>(ControlId::RollCount)->text(), QStringLiteral("10000"));
    QCOMPARE(dialog.m_diceCount, 20000u); // the field waits for the next exchange

    // Nothing left over from the correction: the next keystroke is clamped at once.
    auto* dice = dialog.GetDlgItem<EditCtrl>(ControlId::DiceCount);
    // The 9 makes the text "910000". Its first five characters, 91000, are above the limit, so it
    // goes back to "10000" at once. A correction that left a flag set would swallow this first
    // change.
    QTest::keyClick(dice, Qt::Key_Home);
    QTest::keyClicks(dice, QStringLiteral("9"));
    QCOMPARE(dice->text(), QStringLiteral("10000"));
}

void tst_CDiceDlg::arrowsStopAtTheirRange_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");

    // The arrows have ranges of their own: 1 to 10000 for the rolls, 1 to 1000 for the dice and
    // -1000 to 1000 for the bonus. For the dice this is narrower than the limit on typing.
    const int rolls = ControlId::RollCount;
    const int dice = ControlId::DiceCount;
    const int bonus = ControlId::Bonus;
    QTest::newRow("rolls at the top")
        << rolls << 10000 << int(Qt::Key_Up) << QStringLiteral("10000");
    QTest::newRow("rolls at the bottom") << rolls << 1 << int(Qt::Key_Down) << QStringLiteral("1");
    QTest::newRow("rolls inside") << rolls << 1 << int(Qt::Key_Up) << QStringLiteral("2");
    QTest::newRow("dice at the top") << dice << 1000 << int(Qt::Key_Up) << QStringLiteral("1000");
    QTest::newRow("dice at the bottom") << dice << 1 << int(Qt::Key_Down) << QStringLiteral("1");
    // A loaded 5000 lies above the range of the arrows, so one step down leads to the nearest
    // allowed value, 1000, and not to 4999.
    QTest::newRow("dice above the arrows' range")
        << dice << 5000 << int(Qt::Key_Down) << QStringLiteral("1000");
    QTest::newRow("bonus at the top") << bonus << 1000 << int(Qt::Key_Up) << QStringLiteral("1000");
    QTest::newRow("bonus at the bottom")
        << bonus << -1000 << int(Qt::Key_Down) << QStringLiteral("-1000");
    QTest::newRow("bonus below zero") << bonus << 0 << int(Qt::Key_Down) << QStringLiteral("-1");
}

void tst_CDiceDlg::arrowsStopAtTheirRange()
{
    QFETCH(int, field);
    QFETCH(int, loaded);
    QFETCH(int, key);
    QFETCH(QString, shown);

    OpenDialog open(DieType::TwentySided, 1,
                    [&](CDiceDlg& dialog) { loadField(dialog, field, loaded); });
    // The key goes to the entry field, not to the arrows beside it, so this also shows that the
    // two are connected.
    QTest::keyClick(open.edit(field), Qt::Key(key));
    QCOMPARE(open.edit(field)->text(), shown);
}

void tst_CDiceDlg::arrowChangesTheTextWithoutAClampStep()
{
    OpenDialog open;
    // One below the limit, so that the arrow step reaches 10000 exactly and the text changes
    // without needing a correction.
    open.type(ControlId::RollCount, QStringLiteral("9999"));
    QTest::keyClick(open.edit(ControlId::RollCount), Qt::Key_Up);
    QCOMPARE(open.edit(ControlId::RollCount)->text(), QStringLiteral("10000"));

    // Nothing left over from the arrow: the next keystroke is clamped at once.
    QTest::keyClick(open.edit(ControlId::RollCount), Qt::Key_Home);
    // The text becomes "710000"; 71000 is above the limit and the field goes back to "10000".
    QTest::keyClicks(open.edit(ControlId::RollCount), QStringLiteral("7"));
    QCOMPARE(open.edit(ControlId::RollCount)->text(), QStringLiteral("10000"));
}

void tst_CDiceDlg::noneWithAnInvalidBonusStillEnablesTheRange()
{
    OpenDialog open;
    // Pasting brings in the whole text as one change. At -5000 the bonus is left as it is by the
    // handling of typed text but fails the check, so the click below meets a bad field.
    QApplication::clipboard()->setText(QStringLiteral("-5000"));
    open.edit(ControlId::Bonus)->selectAll();
    open.edit(ControlId::Bonus)->paste();
    QCOMPARE(open.edit(ControlId::Bonus)->text(), QStringLiteral("-5000"));

    MessageBoxWatcher watcher;
    open.button(ControlId::DieNone)->click();
    QCOMPARE(watcher.texts(),
             QStringList{QStringLiteral("Please enter an integer between -1000 and 1000.")});
    // The click exchanges the data first and shows the message, but switching the fields does not
    // depend on its success; otherwise "None" would be checked while the bounds stayed disabled.
    QVERIFY(open.edit(ControlId::Minimum)->isEnabled());
    QVERIFY(open.edit(ControlId::Maximum)->isEnabled());
    QVERIFY(!open.edit(ControlId::DiceCount)->isEnabled());
}

void tst_CDiceDlg::dieTypeButtonsSwitchTheFields()
{
    OpenDialog open(DieType::None);
    // The arrows of the dice count are included on purpose: they stay enabled in range mode
    // although the entry field beside them is disabled. A failed QVERIFY leaves the lambda only,
    // and the test is still marked as failed.
    const auto verifyArrowsEnabled = [&] {
        for (int id :
             {ControlId::RollCountUpDown, ControlId::DiceCountUpDown, ControlId::BonusUpDown}) {
            QVERIFY(arrowsEnabled(open.upDown(id)));
        }
    };
    QVERIFY(open.edit(ControlId::Minimum)->isEnabled());
    QVERIFY(!open.edit(ControlId::DiceCount)->isEnabled());
    verifyArrowsEnabled();
    open.button(ControlId::DieNone + DieType::FourSided)->click();
    QVERIFY(!open.edit(ControlId::Minimum)->isEnabled());
    QVERIFY(!open.edit(ControlId::Maximum)->isEnabled());
    QVERIFY(open.edit(ControlId::DiceCount)->isEnabled());
    verifyArrowsEnabled();
    open.button(ControlId::DieNone)->click();
    QVERIFY(!open.edit(ControlId::DiceCount)->isEnabled());
    verifyArrowsEnabled();
}

void tst_CDiceDlg::tabEntersTheDieTypesAtTheCheckedOne_data()
{
    QTest::addColumn<int>("dieType");
    QTest::addColumn<int>("stop");

    QTest::newRow("20-sided") << DieType::TwentySided << ControlId::DieNone + DieType::TwentySided;
    QTest::newRow("None") << DieType::None << int(ControlId::DieNone);
    QTest::newRow("Percentile") << DieType::Percentile << int(ControlId::DiePercentile);
    // With nothing checked the first button of the group takes the focus, so the group can still
    // be reached with the keyboard.
    QTest::newRow("none checked") << 12 << int(ControlId::DieNone);
}

void tst_CDiceDlg::tabEntersTheDieTypesAtTheCheckedOne()
{
    QFETCH(int, dieType);
    QFETCH(int, stop);

    OpenDialog open(dieType);
    // The whole group counts as one stop: Tab goes from the Ok button to the checked die and from
    // there straight to the roll count, and Shift+Tab comes back to the same die.
    QWidget* close = open.button(ControlId::Ok);
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Tab);
    QCOMPARE(open.dialog.focusWidget(), open.button(stop));
    QTest::keyClick(open.button(stop), Qt::Key_Tab);
    QCOMPARE(open.dialog.focusWidget(), open.edit(ControlId::RollCount));
    QTest::keyClick(open.edit(ControlId::RollCount), Qt::Key_Backtab);
    QCOMPARE(open.dialog.focusWidget(), open.button(stop));
}

void tst_CDiceDlg::arrowKeysMoveTheDieType()
{
    OpenDialog open(DieType::EightSided); // 8-sided, at the top of the second column
    QVERIFY(QTest::qWaitForWindowExposed(&open.dialog));
    open.button(ControlId::DieNone + DieType::EightSided)->setFocus();

    // The arrow key moves sideways between the columns, from the top of the second to the top of
    // the first. It checks the new button and moves the focus in one step, and the fields are
    // switched as after a click.
    QTest::keyClick(open.button(ControlId::DieNone + DieType::EightSided), Qt::Key_Left);
    QVERIFY(open.button(ControlId::DieNone)->isChecked());
    QCOMPARE(open.dialog.focusWidget(), open.button(ControlId::DieNone));
    QVERIFY(open.edit(ControlId::Minimum)->isEnabled()); // the "None" handler ran
    QVERIFY(!open.edit(ControlId::DiceCount)->isEnabled());

    // One down from "None" is the two-sided die. It leaves range mode, so the bounds are disabled
    // again and the dice count comes back.
    QTest::keyClick(open.button(ControlId::DieNone), Qt::Key_Down);
    QVERIFY(open.button(ControlId::DieNone + DieType::TwoSided)->isChecked());
    QVERIFY(!open.edit(ControlId::Minimum)->isEnabled());
    QVERIFY(open.edit(ControlId::DiceCount)->isEnabled());

    // Tab leaves the group from the new choice and comes back to it.
    QTest::keyClick(open.button(ControlId::DieNone + DieType::TwoSided), Qt::Key_Tab);
    QCOMPARE(open.dialog.focusWidget(), open.edit(ControlId::RollCount));
    QTest::keyClick(open.edit(ControlId::RollCount), Qt::Key_Backtab);
    QCOMPARE(open.dialog.focusWidget(), open.button(ControlId::DieNone + DieType::TwoSided));
}

void tst_CDiceDlg::optionsTakesOverOnlyOnOk_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("audio");
    QTest::addColumn<int>("onTop");

    // The dialog starts with audio on and on-top off, and both boxes are clicked. Ok takes over
    // the reverse, 0 and 1; Cancel keeps 1 and 0.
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
    // OnSysCommand() blocks in the options dialog, so the clicks have to be queued beforehand;
    // they run in that dialog's own event loop.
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

    // Shows that the options dialog did open. In the row for Cancel the remaining checks would
    // hold even if nothing had happened.
    QVERIFY(answered);
    QCOMPARE(open.dialog.m_audio, audio);
    QCOMPARE(open.dialog.m_onTop, onTop);
    QCOMPARE(bool(open.dialog.windowFlags() & Qt::WindowStaysOnTopHint), onTop == 1);
    // Qt hides a visible window when its flags are changed, and showing it again can put it
    // somewhere else. Switching on-top must not move the dialog.
    QCOMPARE(open.dialog.pos(), position);
}

void tst_CDiceDlg::optionsStoreOnlyWhatOkTakes_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QByteArray>("stored");

    // A stored 7 shows as unchecked: OK stores what the boxes show, Cancel leaves the file alone.
    QTest::newRow("cancel") << int(ControlId::Cancel) << QByteArray("Audio=7\nOnTop=7\n");
    QTest::newRow("ok") << int(ControlId::Ok) << QByteArray("Audio=0\nOnTop=0\n");
}

void tst_CDiceDlg::optionsStoreOnlyWhatOkTakes()
{
    QFETCH(int, button);
    QFETCH(QByteArray, stored);

    runProgramWith("[Options]\nAudio=7\nOnTop=7\n", [&](CDiceDlg& dialog) {
        // A second timer inside the function that already runs from the first: the main dialog is
        // active here, and the options dialog becomes the active modal widget only after
        // OnSysCommand() below has opened it.
        QTimer::singleShot(0, &dialog, [&] {
            auto* options = qobject_cast<COptionsDlg*>(QApplication::activeModalWidget());
            QVERIFY(options);
            options->GetDlgItem<QAbstractButton>(button)->click();
        });
        dialog.OnSysCommand(CommandId::Options);
    });
    // Read after the program has ended, so whatever it writes on its way out is included.
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // The section heading is part of the text searched for, so both keys must follow it directly
    // and in this order.
    QVERIFY2(saved.contains("[Options]\n" + stored), saved.constData());
}

void tst_CDiceDlg::optionsShowAStoredTwoAsChecked_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("audio");

    // The box can show just checked or unchecked, so Ok reduces the stored 2 to 1. Cancel writes
    // nothing back, and the 2 survives.
    QTest::newRow("ok stores 1") << int(ControlId::Ok) << 1;
    QTest::newRow("cancel keeps 2") << int(ControlId::Cancel) << 2;
}

void tst_CDiceDlg::optionsShowAStoredTwoAsChecked()
{
    QFETCH(int, button);
    QFETCH(int, audio);

    OpenDialog open(DieType::TwentySided, 0, [](CDiceDlg& dialog) { dialog.m_audio = 2; });
    bool shownChecked = false;
    bool twoStates = false;
    QTimer::singleShot(0, &open.dialog, [&] {
        auto* options = qobject_cast<COptionsDlg*>(QApplication::activeModalWidget());
        QVERIFY(options);
        auto* box = options->GetDlgItem<QCheckBox>(ControlId::Audio);
        // Noted in variables because the box is gone once the options dialog has closed; they
        // start as false, so a dialog that did not open fails the test too.
        shownChecked = box->checkState() == Qt::Checked;
        twoStates = !box->isTristate();
        options->GetDlgItem<QAbstractButton>(button)->click();
    });
    open.dialog.OnSysCommand(CommandId::Options);

    QVERIFY(shownChecked);
    QVERIFY(twoStates);
    QCOMPARE(open.dialog.m_audio, audio);
    QCOMPARE(open.dialog.m_onTop, 0);
}

void tst_CDiceDlg::maximiseLeavesTheWindowUnchanged()
{
    OpenDialog open;
    QVERIFY(QTest::qWaitForWindowExposed(&open.dialog));
    // Taken after the window is exposed, when its geometry is settled and can serve as the
    // reference.
    const QRect geometry = open.dialog.geometry();
    open.dialog.OnSysCommand(SystemCommand::Maximize);
    QCOMPARE(open.dialog.geometry(), geometry);

    // However the window system asks for it.
    open.dialog.setWindowState(Qt::WindowMaximized);
    // The request goes past the dialog's own command handling here, so the dialog also has to undo
    // a maximised state that reaches it from outside.
    QVERIFY(!open.dialog.isMaximized());
    QCOMPARE(open.dialog.size(), geometry.size());
}

void tst_CDiceDlg::closeStoresThePositionEvenWhenTheExchangeFails()
{
    OpenDialog open;
    QVERIFY(QTest::qWaitForWindowExposed(&open.dialog));
    open.dialog.move(321, 234);
    // An empty bonus makes Close fail, and the dialog stays open. The position must have been
    // stored before the exchange was tried.
    open.setText(ControlId::Bonus, QString());
    MessageBoxWatcher watcher;
    open.button(ControlId::Ok)->click();

    QVERIFY(open.dialog.isVisible());
    // move() places the window with its frame, so the stored point is compared with the corner of
    // the frame and not with that of the contents.
    QCOMPARE(QPoint(open.x, open.y), open.dialog.frameGeometry().topLeft());
    QCOMPARE(QPoint(open.x, open.y), QPoint(321, 234));
}

void tst_CDiceDlg::escapeStoresNoPosition()
{
    OpenDialog open;
    open.dialog.move(321, 234);
    QTest::keyClick(&open.dialog, Qt::Key_Escape);
    // x and y still have the values that OpenDialog gave them, although the window was moved:
    // Escape does not store a position.
    QCOMPARE(QPoint(open.x, open.y), QPoint(100, 100));
}

void tst_CDiceDlg::windowMenuOffersOptionsAndAbout()
{
    OpenDialog open;
    SystemMenu* menu = open.dialog.GetSystemMenu();
    QVERIFY(menu->item(CommandId::Options));
    QCOMPARE(menu->item(CommandId::Options)->text(), QStringLiteral("&Options"));
    QCOMPARE(menu->item(CommandId::About)->text(), QStringLiteral("&About Torvane..."));
    // About ends the original items; the added section follows after a separator.
    const QList<QAction*> items = menu->actions();
    // The expected order around About is a separator, one more entry, About, a separator, and then
    // the entry for copying results. The positions are counted from About, so entries added at the
    // top do not disturb the test.
    const qsizetype about = items.indexOf(menu->item(CommandId::About));
    QVERIFY(items.at(about - 2)->isSeparator());
    QVERIFY(items.at(about + 1)->isSeparator());
    QCOMPARE(items.at(about + 2), menu->item(CommandId::CopyResults));
}

void tst_CDiceDlg::windowMenuWithoutAboutTextAddsNothing()
{
    int32_t x = 0;
    int32_t y = 0;
    CDiceDlg dialog(x, y);
    // The dialog is created but not initialised, so the menu has just its standard entries at this
    // point and the count can be compared afterwards.
    const int standardItems = int(dialog.GetSystemMenu()->actions().size());
    // The empty text for About holds back the whole addition: "&Options" is left out as well,
    // although its own text is there.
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
    // The event goes to the Roll button, as it would with the focus there. Qt passes an ignored
    // context menu event on to the parent, which is how it reaches the dialog.
    QApplication::sendEvent(roll, &fromKey);
    QVERIFY(menu->isVisible());
    // Hidden again so that the second check cannot be met by the menu still open from the first.
    menu->hide();

    const QPoint background(open.dialog.width() - 3, open.dialog.height() - 3);
    // Makes sure that the point three pixels in from the lower right corner is free; over a
    // control the event would not come from the background.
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
    // Closing through the menu counts as cancelling: the typed 7 is dropped. The Ok button would
    // have exchanged the fields and ended with IDOK.
    open.dialog.GetSystemMenu()->item(SystemCommand::Close)->trigger();
    QVERIFY(!open.dialog.isVisible());
    QCOMPARE(open.dialog.result(), int(CDialog::IDCANCEL));
    QCOMPARE(open.dialog.m_bonus, 0);
}

// Creates a full QApplication, which the widgets, the clipboard and the modal dialogs of these
// tests need.
QTEST_MAIN(tst_CDiceDlg)
#include "tst_CDiceDlg.moc"
