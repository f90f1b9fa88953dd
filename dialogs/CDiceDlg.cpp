#include "CDiceDlg.h"

#include "CAboutDlg.h"
#include "CDiceRoller.h"
#include "COptionsDlg.h"
#include "CResultsWnd.h"
#include "CrtRandom.h"
#include "DataExchange.h"
#include "DialogTemplates.h"
#include "DieType.h"
#include "EditCtrl.h"
#include "NumberText.h"
#include "ResourceIds.h"
#include "StatisticsWindow.h"
#include "StringTable.h"
#include "SystemCommand.h"
#include "SystemMenu.h"
#include "UpDownCtrl.h"
#include "WaitCursor.h"

#include <QAbstractButton>
#include <QIcon>
#include <QScrollBar>
#include <algorithm>

namespace {

// The entry limits the design relies on: whatever a failed exchange leaves in the fields,
// one press never rolls more totals, or more dice per total, than the fields let you type.
constexpr uint32_t MaximumRolls = 10000;
constexpr uint32_t MaximumDice = 10000;

constexpr int VisibleRows = 6;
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

CDiceDlg::CDiceDlg(int32_t& windowX, int32_t& windowY, QWidget* parent)
    : CDialog(dialogTemplate(DialogId::Main), parent)
    , m_windowX(windowX)
    , m_windowY(windowY)
    , m_sound(this)
{}

bool CDiceDlg::OnInitDialog()
{
    connectMessageMap();
    CDialog::OnInitDialog();
    setUpSystemMenu(StringTable::load(StringId::AboutMenuItem),
                    StringTable::load(StringId::OptionsMenuItem));
    setWindowIcon(applicationIcon());
    if (m_dieType == DieType::None) {
        OnDieTypeNone();
    } else {
        EnableDiceFields();
    }
    m_pResults = new CResultsWnd(this);
    replaceItem(ControlId::Results, m_pResults);
    setUpSpinControls();
    placeWindow();
    return true;
}

void CDiceDlg::connectMessageMap()
{
    connect(GetDlgItem<QAbstractButton>(ControlId::Roll), &QAbstractButton::clicked, this,
            &CDiceDlg::OnRoll);
    for (int id = ControlId::DieNone + DieType::First; id <= ControlId::DiePercentile; ++id) {
        connect(GetDlgItem<QAbstractButton>(id), &QAbstractButton::clicked, this,
                &CDiceDlg::EnableDiceFields);
    }
    connect(GetDlgItem<QAbstractButton>(ControlId::DieNone), &QAbstractButton::clicked, this,
            &CDiceDlg::OnDieTypeNone);
    connectEntry(ControlId::Bonus, ControlId::BonusUpDown, -10000, 10000);
    connectEntry(ControlId::DiceCount, ControlId::DiceCountUpDown, 1, 10000);
    connectEntry(ControlId::RollCount, ControlId::RollCountUpDown, 1, 10000);
}

void CDiceDlg::connectEntry(int editId, int upDownId, int lowest, int highest)
{
    connect(GetDlgItem<EditCtrl>(editId), &EditCtrl::changed, this,
            [=] { ClampEntry(editId, upDownId, lowest, highest); });
    // The up-down rewrites its buddy's text itself; that change must not be clamped again.
    connect(GetDlgItem<UpDownCtrl>(upDownId), &UpDownCtrl::deltaPos, this,
            [this] { m_bSkipChange = true; });
}

void CDiceDlg::DoDataExchange(DataExchange& exchange)
{
    exchange.text(ControlId::Bonus, m_bonus);
    exchange.minMax(m_bonus, -1000, 1000);
    exchange.text(ControlId::Maximum, m_maximum);
    exchange.minMax(m_maximum, 0u, 100000000u);
    exchange.text(ControlId::Minimum, m_minimum);
    exchange.minMax(m_minimum, 0u, 100000000u);
    exchange.text(ControlId::DiceCount, m_diceCount);
    exchange.minMax(m_diceCount, 1u, 1000u);
    exchange.radio(ControlId::DieNone, m_dieType);
    exchange.text(ControlId::RollCount, m_rollCount);
    exchange.minMax(m_rollCount, 1u, 10000u);
}

void CDiceDlg::OnRoll()
{
    CDiceRoller roller;
    if (m_audio) {
        m_sound.stop();
        m_sound.playAsync(QStringLiteral("dieroll.wav"));
    }
    UpdateData(true); // a failure has shown its message; the press still rolls

    std::vector<int32_t>& totals = m_pResults->results();
    totals.clear();
    totals.shrink_to_fit();
    m_pResults->setTopRow(0);

    if (m_dieType == DieType::None) {
        m_pResults->setColumnCount(RangeModeColumns);
    } else if (isDieType(m_dieType)) {
        m_pResults->setColumnCount(m_diceCount < columnThreshold(m_dieType) ? FewDiceColumns
                                                                            : ManyDiceColumns);
    }

    const uint32_t rollCount = std::min(m_rollCount, MaximumRolls);
    PressRecord press;
    {
        WaitCursor waitCursor;
        RollRequest request;
        request.dieType = m_dieType;
        request.diceCount = std::min(m_diceCount, MaximumDice);
        request.bonus = m_bonus;
        request.minimum = m_minimum;
        request.maximum = m_maximum;
        request.rollCount = rollCount;
        press.request = request;
        press.stateBefore = CrtRandom::state();
        roller.RollTotals(request, totals);
        press.stateAfter = CrtRandom::state();
    }

    setUpScrolling(rollCount);
    m_pResults->invalidateAll();

    press.totals = totals;
    m_lastPress = std::move(press);
    Q_EMIT rolled(*m_lastPress);
}

void CDiceDlg::setUpScrolling(uint32_t rollCount)
{
    QScrollBar* bar = m_pResults->scrollBar();
    const int columns = m_pResults->columnCount();
    // With no column count there is nothing to show, and nothing to divide by.
    if (columns > 0 && uint32_t(VisibleRows * columns) < rollCount) {
        const int rows =
            int(rollCount / uint32_t(columns) + (rollCount % uint32_t(columns) ? 1 : 0));
        m_pResults->setRowCount(rows);
        m_pResults->setMaxTopRow(rows - VisibleRows);
        bar->setEnabled(true);
        bar->setRange(0, rows - VisibleRows);
        bar->setPageStep(VisibleRows);
        bar->setValue(0);
    } else {
        bar->setEnabled(false);
    }
}

void CDiceDlg::ClampEntry(int editId, int upDownId, int lowest, int highest)
{
    if (m_bSkipChange) {
        m_bSkipChange = false;
        return;
    }
    auto* edit = GetDlgItem<EditCtrl>(editId);
    if (!edit) {
        return;
    }
    const QByteArray text = edit->text().toUtf8();
    const int32_t typed =
        NumberText::parseLeadingInt(std::string_view(text.constData(), std::size_t(text.size())));
    const int32_t value = std::clamp(typed, int32_t(lowest), int32_t(highest));
    if (value != typed) {
        m_bSkipChange = true;
        edit->setWindowText(QString::number(value));
    }
    m_bSkipChange = true;
    if (auto* upDown = GetDlgItem<UpDownCtrl>(upDownId)) {
        upDown->setPos(value);
    }
    // The up-down rewrites its buddy only when the position changes; a flag left set would
    // let the user's next keystroke escape the clamp.
    m_bSkipChange = false;
    edit->end(false);
}

void CDiceDlg::EnableDiceFields()
{
    GetDlgItem(ControlId::Minimum)->setEnabled(false);
    GetDlgItem(ControlId::Maximum)->setEnabled(false);
    GetDlgItem(ControlId::DiceCount)->setEnabled(true);
}

void CDiceDlg::OnDieTypeNone()
{
    UpdateData(true);
    GetDlgItem(ControlId::Minimum)->setEnabled(true);
    GetDlgItem(ControlId::Maximum)->setEnabled(true);
    GetDlgItem(ControlId::DiceCount)->setEnabled(false);
}

void CDiceDlg::setUpSpinControls()
{
    GetDlgItem<UpDownCtrl>(ControlId::RollCountUpDown)->setRangePacked(0x00012710);
    GetDlgItem<UpDownCtrl>(ControlId::RollCountUpDown)->setPos(int(m_rollCount & 0xFFFF));
    GetDlgItem<UpDownCtrl>(ControlId::DiceCountUpDown)->setRangePacked(0x000103E8);
    GetDlgItem<UpDownCtrl>(ControlId::DiceCountUpDown)->setPos(int(m_diceCount & 0xFFFF));
    GetDlgItem<UpDownCtrl>(ControlId::BonusUpDown)->setRangePacked(0xFC1803E8);
    GetDlgItem<UpDownCtrl>(ControlId::BonusUpDown)->setPos(int(uint32_t(m_bonus) & 0xFFFF));
}

void CDiceDlg::setUpSystemMenu(const QString& aboutText, const QString& optionsText)
{
    if (aboutText.isEmpty()) {
        return;
    }
    SystemMenu* menu = GetSystemMenu();
    menu->addSeparator();
    menu->appendItem(CommandId::Options, optionsText);
    menu->appendItem(CommandId::About, aboutText);
    // The items added after the original ones, in a section of their own.
    menu->addSeparator();
    menu->appendItem(CommandId::Statistics, tr("&Statistics..."));
}

void CDiceDlg::placeWindow()
{
    move(m_windowX, m_windowY);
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
    case CommandId::Statistics:
        showStatistics();
        break;
    case SystemCommand::Maximize:
        break;
    default:
        CDialog::OnSysCommand(commandId);
    }
}

void CDiceDlg::runOptions()
{
    COptionsDlg options(this);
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
    if (!m_statistics) {
        m_statistics = new StatisticsWindow(this);
        connect(this, &CDiceDlg::rolled, m_statistics, &StatisticsWindow::showPress);
        connect(this, &QDialog::finished, m_statistics, &QWidget::close);
        if (m_lastPress) {
            m_statistics->showPress(*m_lastPress);
        }
    }
    m_statistics->present();
}

void CDiceDlg::OnOK()
{
    const QPoint topLeft = frameGeometry().topLeft();
    m_windowX = topLeft.x();
    m_windowY = topLeft.y();
    CDialog::OnOK();
}
