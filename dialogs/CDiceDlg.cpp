// SPDX-License-Identifier: MIT

#include "CDiceDlg.h"

#include "CAboutDlg.h"
#include "CDiceRoller.h"
#include "COptionsDlg.h"
#include "CResultsWnd.h"
#include "CWinApp.h"
#include "CrtRandom.h"
#include "DataExchange.h"
#include "DialogTemplates.h"
#include "DiceTrayWindow.h"
#include "DieType.h"
#include "EditCtrl.h"
#include "NumberText.h"
#include "ProfileStore.h"
#include "ResourceIds.h"
#include "RollRequest.h"
#include "StatisticsWindow.h"
#include "StringTable.h"
#include "SystemCommand.h"
#include "SystemMenu.h"
#include "TrayHistory.h"
#include "UpDownCtrl.h"
#include "VisiblePlacement.h"
#include "WaitCursor.h"

#include <QAbstractButton>
#include <QIcon>
#include <QShortcut>
#include <algorithm>

namespace {

// Runs the main dialog from its fields to the rolled totals. OnInitDialog connects the controls,
// puts the results grid in place and then adds what depends on it. Typing goes through ClampEntry,
// which keeps text and up-down in step and shares the one-shot flag m_bSkipChange with the
// up-downs. OnRoll reads the fields, rolls, fills the grid and emits rolled with a PressRecord;
// the tray history and, once opened, the statistics window listen to that signal. OnOK hands the
// window position back to the caller.
struct Bounds
{
    int32_t lower;
    int32_t upper;
};

// What reading the fields accepts; the up-downs step within the same limits.
constexpr Bounds RollCountLimits{1, 10000};
constexpr Bounds DiceCountLimits{1, 1000};
constexpr Bounds BonusLimits{-1000, 1000};
// Minimum and Maximum are only checked when the fields are read.
constexpr Bounds RangeLimits{0, 100000000};
// Typing keeps Number of Dice and Roll Bonus within wider limits at once: a value between the two
// stays in the field as typed, so the user sees what was typed, and is reported when the fields
// are read. Number of Rolls is kept within the limits reading accepts.
constexpr Bounds DiceCountTyping{1, 10000};
constexpr Bounds BonusTyping{-10000, 10000};

// The three fields with an up-down.
struct EntryLimits
{
    int editId;
    int upDownId;
    // Applied by ClampEntry at each change; 5000 dice stay in the field as typed.
    Bounds typing;
    // Applied when the fields are read, where 5000 dice exceed the limit of 1000, and given to the
    // up-down as its range.
    Bounds checked;
};

struct EntryLimitsTable
{
    EntryLimits rolls;
    EntryLimits dice;
    EntryLimits bonus;
};

// The rows follow the member order of EntryLimitsTable: rolls, dice, bonus.
constexpr EntryLimitsTable Entries{
    {ControlId::RollCount, ControlId::RollCountUpDown, RollCountLimits, RollCountLimits},
    {ControlId::DiceCount, ControlId::DiceCountUpDown, DiceCountTyping, DiceCountLimits},
    {ControlId::Bonus, ControlId::BonusUpDown, BonusTyping, BonusLimits},
};

// ClampEntry reads only this many characters of a field, so a sixth digit stays in the field
// unread until the fields are read.
constexpr int ClampedCharacters = 5;

void checkWithin(DataExchange& exchange, int32_t value, Bounds bounds)
{
    exchange.minMax(value, bounds.lower, bounds.upper);
}

// For unsigned fields, whose bounds must not be negative: a lower bound of -1000 would become
// 4294966296.
void checkWithin(DataExchange& exchange, uint32_t value, Bounds bounds)
{
    exchange.minMax(value, uint32_t(bounds.lower), uint32_t(bounds.upper));
}

// The up-down's position is the low 16 bits of the field's value, however it is signed.
void setUpSpinControl(const CDialog& dialog, const EntryLimits& entry, uint32_t fieldValue)
{
    auto* upDown = dialog.GetDlgItem<UpDownCtrl>(entry.upDownId);
    upDown->setRange(entry.checked.lower, entry.checked.upper);
    // A bonus of -5 is passed as 65531.
    upDown->setPos(int(fieldValue & 0xFFFF));
}

constexpr int RangeModeColumns = 4;
constexpr int FewDiceColumns = 10;
constexpr int ManyDiceColumns = 6;

QIcon applicationIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/torvane-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/torvane-32.png"), QSize(32, 32));
    return icon;
}

} // namespace

// The position is held by reference: the caller's two variables must outlive the dialog, since
// placeWindow reads them and OnOK writes them.
CDiceDlg::CDiceDlg(int32_t& windowX, int32_t& windowY, QWidget* parent)
    : CDialog(dialogTemplate(DialogId::Main), parent)
    , m_windowX(windowX)
    , m_windowY(windowY)
    , m_sound(this)
{}

bool CDiceDlg::OnInitDialog()
{
    // Connected before the base class initialises, so any change that it makes to the controls
    // already reaches the handlers.
    connectMessageMap();
    CDialog::OnInitDialog();
    setUpSystemMenu(StringTable::load(StringId::AboutMenuItem),
                    StringTable::load(StringId::OptionsMenuItem));
    setWindowIcon(applicationIcon());
    // Brings the enabled fields in line with the die type the dialog opens with.
    if (m_dieType == DieType::None) {
        OnDieTypeNone();
    } else {
        EnableDiceFields();
    }
    // Has to exist before setUpAddedMenuItems, which connects to its totalsShown signal.
    m_pResults = new CResultsWnd(this);
    replaceItem(ControlId::Results, m_pResults);
    setUpAddedMenuItems();
    setUpSpinControls();
    placeWindow();
    return true;
}

void CDiceDlg::connectMessageMap()
{
    connect(GetDlgItem<QAbstractButton>(ControlId::Roll), &QAbstractButton::clicked, this,
            &CDiceDlg::OnRoll);
    // Relies on the radio buttons having consecutive ids in die type order, from DieNone up to
    // DiePercentile. The DieNone button gets its own handler below.
    for (int id = ControlId::DieNone + DieType::First; id <= ControlId::DiePercentile; ++id) {
        connect(GetDlgItem<QAbstractButton>(id), &QAbstractButton::clicked, this,
                &CDiceDlg::EnableDiceFields);
    }
    connect(GetDlgItem<QAbstractButton>(ControlId::DieNone), &QAbstractButton::clicked, this,
            &CDiceDlg::OnDieTypeNone);
    // Each field is connected with its wider typing limits; the checked ones wait for
    // DoDataExchange.
    for (const EntryLimits& entry : {Entries.bonus, Entries.dice, Entries.rolls}) {
        connectEntry(entry.editId, entry.upDownId, entry.typing.lower, entry.typing.upper);
    }
}

void CDiceDlg::connectEntry(int editId, int upDownId, int lowest, int highest)
{
    // Captures the ids and limits by value, because the lambda runs long after this call has
    // returned.
    connect(GetDlgItem<EditCtrl>(editId), &EditCtrl::changed, this,
            [=] { ClampEntry(editId, upDownId, lowest, highest); });
    // The up-down rewrites its buddy's text itself; that change must not be clamped again.
    connect(GetDlgItem<UpDownCtrl>(upDownId), &UpDownCtrl::deltaPos, this,
            [this] { m_bSkipChange = true; });
}

void CDiceDlg::DoDataExchange(DataExchange& exchange)
{
    // Each value is checked right after it is read, in this order, so a bad bonus is met before a
    // bad dice count.
    exchange.text(Entries.bonus.editId, m_bonus);
    checkWithin(exchange, m_bonus, Entries.bonus.checked);
    exchange.text(ControlId::Maximum, m_maximum);
    checkWithin(exchange, m_maximum, RangeLimits);
    exchange.text(ControlId::Minimum, m_minimum);
    checkWithin(exchange, m_minimum, RangeLimits);
    exchange.text(Entries.dice.editId, m_diceCount);
    checkWithin(exchange, m_diceCount, Entries.dice.checked);
    exchange.radio(ControlId::DieNone, m_dieType);
    exchange.text(Entries.rolls.editId, m_rollCount);
    checkWithin(exchange, m_rollCount, Entries.rolls.checked);
}

void CDiceDlg::OnRoll()
{
    CDiceRoller roller;
    if (m_audio) {
        // Stops the sound of an earlier press so that quick presses start it afresh.
        m_sound.stop();
        m_sound.playAsync(QStringLiteral("dieroll.wav"));
    }
    UpdateData(true); // a failure has shown its message; the press still rolls

    // The grid's list is replaced when the totals are shown; until then nothing repaints.
    int columns = m_pResults->columnCount();
    // The range mode has 4 columns. A die type has 10 while the dice count is below its threshold
    // and 6 from there on. Any other type keeps the grid's present number.
    if (m_dieType == DieType::None) {
        columns = RangeModeColumns;
    } else if (isDieType(m_dieType)) {
        columns = m_diceCount < columnThreshold(m_dieType) ? FewDiceColumns : ManyDiceColumns;
    }

    std::vector<int32_t> totals;
    PressRecord press;
    {
        // Lives only for this block, so the wait cursor covers the rolling and is gone before the
        // grid is filled.
        WaitCursor waitCursor;
        RollRequest request;
        request.dieType = m_dieType;
        request.diceCount = m_diceCount;
        request.bonus = m_bonus;
        request.minimum = m_minimum;
        request.maximum = m_maximum;
        request.rollCount = totalsInPress(m_rollCount);
        press.request = PressRecord::asRolled(request);
        // Taken directly before the roll, and its counterpart directly after. A draw from
        // CrtRandom in between would leave the record with a state that does not belong to these
        // totals, and PressDice is built from this one.
        press.stateBefore = CrtRandom::state();
        roller.RollTotals(request, totals);
        press.stateAfter = CrtRandom::state();
    }

    // Must come before the move below, which gives the vector away; it also sets the figures that
    // showTotals is passed.
    press.setTotals(totals);
    m_pResults->showTotals(std::move(totals), columns, press.figures);
    m_pResults->setPressDice(PressDice(press.request, press.stateBefore));

    // Stored before the signal, so a statistics window opened later can still show this press.
    m_lastPress = std::move(press);
    // Emitted only after the grid has its totals, because the tray history's slot reads the grid's
    // summary.
    Q_EMIT rolled(*m_lastPress);
}

void CDiceDlg::ClampEntry(int editId, int upDownId, int lowest, int highest)
{
    // Set by an up-down step or by the rewrite below. It swallows one change and is cleared at
    // once, so the next typed character is clamped again.
    if (m_bSkipChange) {
        m_bSkipChange = false;
        return;
    }
    auto* edit = GetDlgItem<EditCtrl>(editId);
    if (!edit) {
        return;
    }
    // "12345" in the dice field is read whole and clamped to 10000, while "100005" is read as
    // 10000, lies within the limits and is left alone.
    const QByteArray text = edit->text().left(ClampedCharacters).toUtf8();
    const int32_t typed =
        NumberText::parseLeadingInt(std::string_view(text.constData(), std::size_t(text.size())));
    const int32_t value = std::clamp(typed, int32_t(lowest), int32_t(highest));
    if (value != typed) {
        // Set before the text is rewritten, since the rewrite raises another change that would
        // bring control back here.
        m_bSkipChange = true;
        edit->setWindowText(QString::number(value));
    }
    // The position follows the text without writing it back, so a cleared field stays empty
    // until the fields are read, whatever it held before.
    if (auto* upDown = GetDlgItem<UpDownCtrl>(upDownId)) {
        upDown->setPos(value);
    }
    // Puts the cursor behind the text with nothing selected, so typing goes on at the end.
    edit->end(false);
}

// Only switches the fields; m_dieType keeps its old value until the next UpdateData(true).
void CDiceDlg::EnableDiceFields()
{
    GetDlgItem(ControlId::Minimum)->setEnabled(false);
    GetDlgItem(ControlId::Maximum)->setEnabled(false);
    GetDlgItem(ControlId::DiceCount)->setEnabled(true);
}

void CDiceDlg::OnDieTypeNone()
{
    // Reads every field, not just the die type, so a value outside its limits is met here already.
    // The result is ignored and the fields are switched either way.
    UpdateData(true);
    GetDlgItem(ControlId::Minimum)->setEnabled(true);
    GetDlgItem(ControlId::Maximum)->setEnabled(true);
    GetDlgItem(ControlId::DiceCount)->setEnabled(false);
}

void CDiceDlg::setUpSpinControls()
{
    setUpSpinControl(*this, Entries.rolls, m_rollCount);
    setUpSpinControl(*this, Entries.dice, m_diceCount);
    // The cast wraps a negative bonus, and setUpSpinControl keeps its low 16 bits.
    setUpSpinControl(*this, Entries.bonus, uint32_t(m_bonus));
    GetDlgItem<EditCtrl>(Entries.bonus.editId)
        ->setRefusalTip(tr("Only digits can be typed here. Use the down arrow or Down for a "
                           "negative bonus."));
}

void CDiceDlg::setUpSystemMenu(const QString& aboutText, const QString& optionsText)
{
    // Without an About text nothing is added, not even the separator or Options.
    if (aboutText.isEmpty()) {
        return;
    }
    SystemMenu* menu = GetSystemMenu();
    menu->addSeparator();
    menu->appendItem(CommandId::Options, optionsText);
    menu->appendItem(CommandId::About, aboutText);
}

void CDiceDlg::setUpAddedMenuItems()
{
    QAction* copy = GetSystemMenu()->appendAddedItem(CommandId::CopyResults, tr("Copy &Results"),
                                                     QKeySequence::Copy);
    // There is nothing to copy yet; from here on the item follows hasTotals() each time the grid
    // shows totals.
    copy->setEnabled(false);
    connect(m_pResults, &CResultsWnd::totalsShown, copy,
            [this, copy] { copy->setEnabled(m_pResults->hasTotals()); });
    GetSystemMenu()->appendAddedItem(CommandId::Statistics, tr("&Statistics..."));
    const QKeySequence trayKey(Qt::CTRL | Qt::Key_T);
    GetSystemMenu()->appendAddedItem(CommandId::DiceTray, tr("Dice &Tray..."), trayKey);
    // The key is given to the menu item and also bound to the dialog itself, so that it opens the
    // tray without the menu.
    connect(new QShortcut(trayKey, this), &QShortcut::activated, this, &CDiceDlg::showDiceTray);
    const CWinApp* app = CWinApp::current();
    // History is off when there is no application object or the setting is absent.
    const bool keepHistory = app && app->GetProfileInt(DiceTrayWindow::SettingsSection,
                                                       DiceTrayWindow::KeepHistoryKey, 0) != 0;
    m_trayHistory = new TrayHistory(HistoryFile(HistoryFile::defaultPath()), keepHistory, this);
    // The history is the connection's context object, so the connection ends with it.
    connect(this, &CDiceDlg::rolled, m_trayHistory, [this](const PressRecord& press) {
        m_trayHistory->add(DiceTrayWindow::pressEntry(press, m_pResults->summary()));
    });

    // Keys of the window as a whole, beside Alt+Space and the Menu key.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    // Opens the menu at the top left corner of the dialog's own area.
    connect(menuKey, &QShortcut::activated, this,
            [this] { GetSystemMenu()->popupFromKeyboard(mapToGlobal(QPoint(0, 0))); });
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

void CDiceDlg::placeWindow()
{
    VisiblePlacement::place(*this, QPoint(m_windowX, m_windowY));
    // Acts only when the option is on; turning it off later is left to runOptions.
    if (m_onTop) {
        setTopmost(true);
    }
}

void CDiceDlg::OnSysCommand(int commandId)
{
    switch (commandId) {
    case CommandId::About: {
        CAboutDlg about(this);
        about.DoModal();
        break;
    }
    case CommandId::Options:
        runOptions();
        break;
    case CommandId::CopyResults:
        m_pResults->copyResults();
        break;
    case CommandId::Statistics:
        showStatistics();
        break;
    case CommandId::DiceTray:
        showDiceTray();
        break;
    // Swallowed here so that it never reaches the base class.
    case SystemCommand::Maximize:
        break;
    default:
        CDialog::OnSysCommand(commandId);
    }
}

void CDiceDlg::runOptions()
{
    COptionsDlg options(this);
    // The options dialog works on copies, and they are taken back only on OK, so cancelling
    // changes neither the sound nor the topmost state.
    options.m_audio = m_audio;
    options.m_onTop = m_onTop;
    if (options.DoModal() == IDOK) {
        m_audio = options.m_audio;
        m_onTop = options.m_onTop;
        setTopmost(m_onTop != 0);
    }
}

void CDiceDlg::showStatistics()
{
    // Built on first use and kept, so the connections are made once.
    if (!m_statistics) {
        m_statistics = new StatisticsWindow(this);
        connect(this, &CDiceDlg::rolled, m_statistics, &StatisticsWindow::showPress);
        connect(this, &QDialog::finished, m_statistics, &QWidget::close);
        // Presses made before the window existed were not seen by it; without this it would have
        // nothing to show until the next roll.
        if (m_lastPress) {
            m_statistics->showPress(*m_lastPress);
        }
    }
    m_statistics->present();
}

void CDiceDlg::showDiceTray()
{
    if (!m_tray) {
        // Falls back to the executable's base name when no application object exists, so the
        // settings path always has a name.
        const QString application =
            CWinApp::current() ? CWinApp::current()->appName() : CWinApp::executableBaseName();
        m_tray = new DiceTrayWindow(
            m_trayHistory,
            ProfileStore::settingsPath(StringTable::load(StringId::RegistryKey), application),
            this);
        // Closes the tray together with the dialog.
        connect(this, &QDialog::finished, m_tray, &QWidget::close);
    }
    m_tray->present();
}

void CDiceDlg::OnOK()
{
    // With no position to store, the caller's old coordinates stay as they were. This runs before
    // the base class ends the dialog.
    if (const std::optional<QPoint> topLeft = VisiblePlacement::positionToStore(*this)) {
        m_windowX = topLeft->x();
        m_windowY = topLeft->y();
    }
    CDialog::OnOK();
}
