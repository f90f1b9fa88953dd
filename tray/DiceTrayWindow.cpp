// SPDX-License-Identifier: MIT

#include "DiceTrayWindow.h"

#include "CWinApp.h"
#include "CompanionPlacement.h"
#include "ExpressionEdit.h"
#include "HistoryDelegate.h"
#include "HistoryExport.h"
#include "MessageBox.h"
#include "OddsView.h"
#include "PresetBar.h"
#include "PressRecord.h"
#include "RollNoticeAccessible.h"
#include "SettingsFile.h"
#include "StatisticsWindow.h"
#include "TotalStatistics.h"
#include "TrayHistory.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

// These names are the keys of values kept from one run to the next, so renaming one leaves the
// user's earlier choice unread and the default in force.
const QString DiceTrayWindow::SettingsSection = QStringLiteral("DiceTray");
const QString DiceTrayWindow::KeepHistoryKey = QStringLiteral("KeepHistory");

namespace {

const QString ClassicKey = QStringLiteral("Classic");
const QString CsvSuffix = QStringLiteral("csv");
const QString JsonSuffix = QStringLiteral("json");
// The odds wait for a pause in the typing: a large expression takes a moment to compute.
constexpr int OddsDelayMs = 150;

// Text of exactly MostDiceText characters passes unchanged. One character more, 2001, gives the
// first 2000 and an ellipsis, so a cut record is itself 2001 characters long, one over the limit.
QString cut(const QString& dice)
{
    if (dice.size() <= DiceTrayWindow::MostDiceText) {
        return dice;
    }
    return dice.left(DiceTrayWindow::MostDiceText) + QChar(0x2026);
}

// With no application object the caller's default stands in, so the window can be built without
// one; storeInt then drops its value silently.
int storedInt(const QString& key, int defaultValue)
{
    const CWinApp* app = CWinApp::current();
    return app ? app->GetProfileInt(DiceTrayWindow::SettingsSection, key, defaultValue)
               : defaultValue;
}

void storeInt(const QString& key, int value)
{
    if (CWinApp* app = CWinApp::current()) {
        app->WriteProfileInt(DiceTrayWindow::SettingsSection, key, value);
    }
}

} // namespace

// The history must not be null: it is dereferenced below and is not deleted here. The widgets
// belong to the dialog as their parent. Saved state is loaded before the signals are connected, so
// restoring a choice does not write it back or start other work.
DiceTrayWindow::DiceTrayWindow(TrayHistory* history, QString settingsPath, QWidget* parent)
    : QDialog(parent)
    , m_history(history)
    , m_settingsPath(std::move(settingsPath))
    , m_expression(new ExpressionEdit(this))
    , m_problem(new QLabel(this))
    , m_roll(new QPushButton(tr("&Roll"), this))
    , m_savePreset(new QPushButton(tr("Save as &Preset..."), this))
    , m_classic(new QCheckBox(tr("Clas&sic dice (the dialog's generator)"), this))
    , m_odds(new OddsView(this))
    , m_presetBar(new PresetBar(this))
    , m_historyView(new QListView(this))
    , m_repeat(new QPushButton(tr("Repe&at"), this))
    , m_copy(new QPushButton(tr("C&opy"), this))
    , m_copyCommand(new QPushButton(tr("Copy Co&mmand"), this))
    , m_clear(new QPushButton(tr("Clear Histor&y"), this))
    , m_export(new QPushButton(tr("E&xport History..."), this))
    , m_keep(new QCheckBox(tr("&Keep history between runs"), this))
{
    setWindowTitle(tr("Torvane Dice Tray"));
    setSizeGripEnabled(true);

    auto* expressionLabel = new QLabel(tr("&Expression:"), this);
    expressionLabel->setBuddy(m_expression);
    m_expression->setPlaceholderText(tr("for example 4d6dl1 or 2d20kh1+5"));
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* field = new QHBoxLayout;
    field->addWidget(expressionLabel);
    field->addWidget(m_expression, 1);
    field->addWidget(m_roll);
    field->addWidget(m_savePreset);

    auto* oddsBox = new QGroupBox(tr("Odds"), this);
    (new QVBoxLayout(oddsBox))->addWidget(m_odds);

    auto* historyLabel = new QLabel(tr("&History:"), this);
    historyLabel->setBuddy(m_historyView);
    // Setting a model gives the view a new selection model, so this has to come before the
    // connection to selectionModel() further down; the other way round, that connection would
    // watch an object the view no longer uses.
    m_historyView->setModel(m_history->model());
    m_historyView->setItemDelegate(new HistoryDelegate(m_historyView));
    // The view takes one row's size for all rows, so the delegate's size hints must not differ
    // between entries.
    m_historyView->setUniformItemSizes(true);
    m_historyView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_historyView->setAccessibleName(tr("History"));

    auto* entryButtons = new QHBoxLayout;
    for (QPushButton* button : {m_repeat, m_copy, m_copyCommand, m_clear, m_export}) {
        entryButtons->addWidget(button);
    }
    entryButtons->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("&Close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A push button in a dialog is auto-default: once focused it takes Enter for itself. Turning
    // that off here, after the Close button exists, keeps Enter for the roll even when another of
    // these buttons was used last.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
    }
    // Here Enter rolls.
    m_roll->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addWidget(m_problem);
    layout->addWidget(m_classic);
    layout->addWidget(oddsBox);
    layout->addWidget(m_presetBar);
    layout->addWidget(historyLabel);
    layout->addWidget(m_historyView, 1);
    layout->addLayout(entryButtons);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_keep);
    bottom->addWidget(buttons, 1);
    layout->addLayout(bottom);

    m_classic->setChecked(storedInt(ClassicKey, 0) != 0);
    // The history object, not the stored setting, says whether it keeps its entries, so the box
    // shows what is really in force.
    m_keep->setChecked(m_history->keeps());
    // The presets are read from the file once, here. Later edits go through changePresets, which
    // keeps this list and the file in step.
    m_presets =
        PresetList::fromSettings(SettingsFile::bytesOrNone(SettingsFile::read(m_settingsPath)));
    showPresets();

    // Starting a running timer restarts it, so each valid edit puts the odds off again: edits at
    // 0, 100 and 200 ms lead to one call of showOdds at about 350 ms.
    m_oddsDelay.setSingleShot(true);
    m_oddsDelay.setInterval(OddsDelayMs);
    connect(&m_oddsDelay, &QTimer::timeout, this, &DiceTrayWindow::showOdds);
    connect(&m_oddsWork, &QFutureWatcherBase::finished, this, &DiceTrayWindow::oddsArrived);
    connect(m_expression, &QLineEdit::textChanged, this, &DiceTrayWindow::checkExpression);
    connect(m_roll, &QPushButton::clicked, this, &DiceTrayWindow::rollExpression);
    connect(m_savePreset, &QPushButton::clicked, this, &DiceTrayWindow::choosePresetName);
    connect(m_classic, &QCheckBox::toggled, this,
            [](bool on) { storeInt(ClassicKey, on ? 1 : 0); });
    // The choice is stored for the next run and also passed to the history, so it takes effect in
    // this run too.
    connect(m_keep, &QCheckBox::toggled, this, [this](bool on) {
        storeInt(KeepHistoryKey, on ? 1 : 0);
        m_history->setKeeps(on);
    });
    connect(m_history, &TrayHistory::fileProblem, this, &DiceTrayWindow::showFileProblem);
    connect(m_presetBar, &PresetBar::rollRequested, this, &DiceTrayWindow::rollPreset);
    connect(m_presetBar, &PresetBar::renameRequested, this, &DiceTrayWindow::renamePreset);
    connect(m_presetBar, &PresetBar::deleteRequested, this, [this](std::size_t index) {
        changePresets([index](PresetList& presets) { presets.remove(index); });
    });
    connect(m_presetBar, &PresetBar::moveRequested, this, [this](std::size_t index, int direction) {
        changePresets([=](PresetList& presets) { presets.move(index, direction); });
    });
    connect(m_repeat, &QPushButton::clicked, this, &DiceTrayWindow::repeatCurrent);
    connect(m_copy, &QPushButton::clicked, this, &DiceTrayWindow::copyCurrent);
    connect(m_copyCommand, &QPushButton::clicked, this, &DiceTrayWindow::copyCurrentCommand);
    connect(m_clear, &QPushButton::clicked, m_history, &TrayHistory::clear);
    connect(m_export, &QPushButton::clicked, this, &DiceTrayWindow::chooseExportFile);
    connect(m_historyView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DiceTrayWindow::updateEntryButtons);
    // Whether there is anything to clear or export depends on the rows, which can change while the
    // current index stays as it was, so currentChanged alone would leave those buttons stale.
    connect(m_history->model(), &QAbstractItemModel::rowsInserted, this,
            &DiceTrayWindow::updateEntryButtons);
    connect(m_history->model(), &QAbstractItemModel::modelReset, this,
            &DiceTrayWindow::updateEntryButtons);

    // The interface reads the announcement and the list's place through these callbacks when it is
    // asked, so announce has only to change the string and send the event. The callbacks hold this
    // window's pointer, which is why the destructor deletes the interface by its id.
    m_noticeId = QAccessible::registerAccessibleInterface(new RollNoticeAccessible(
        this, [this] { return m_announcement; }, [this] { return m_historyView->geometry(); }));
    // No signal has fired yet, so the first state is set by hand: an empty field disables Roll and
    // Save as Preset and shows the prompt for the odds.
    checkExpression();
    updateEntryButtons();
}

DiceTrayWindow::~DiceTrayWindow()
{
    QAccessible::deleteAccessibleInterface(m_noticeId);
}

// The bar must get its presets first, since the loop links the buttons it then has. With two
// buttons A and B the chain is odds, A, B, history; with none, the odds lead straight to the
// history.
void DiceTrayWindow::showPresets()
{
    m_presetBar->setPresets(m_presets);
    // The buttons come and go; Tab still reaches them where they stand, between the odds and
    // the history.
    QWidget* previous = m_odds->target();
    for (QPushButton* button : m_presetBar->buttons()) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, m_historyView);
}

// The window is placed before it is first shown, so it does not appear elsewhere and jump. Later
// calls leave it where it is. Raising and activating matter when it is already open behind another
// window.
void DiceTrayWindow::present()
{
    if (!m_placed) {
        CompanionPlacement::placeFirstTime(*this, SettingsSection);
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
    m_expression->setFocus();
}

// Accepting, rejecting and closing a visible QDialog all end here, so one override catches every
// way out. The position is saved before the base class hides the window, and a call on a hidden
// window leaves the saved position alone.
void DiceTrayWindow::done(int result)
{
    if (isVisible()) {
        CompanionPlacement::rememberPosition(*this, SettingsSection);
    }
    QDialog::done(result);
}

// Runs on every change of the text. Blank or unreadable text stops the timer as well; otherwise a
// delay begun by earlier, valid text could run out and replace the reason just shown. A
// computation already under way is not stopped: oddsArrived discards its result if the text has
// moved on.
void DiceTrayWindow::checkExpression()
{
    const QString text = m_expression->text();
    if (text.trimmed().isEmpty()) {
        m_problem->clear();
        m_roll->setEnabled(false);
        m_savePreset->setEnabled(false);
        m_odds->showReason(tr("Type an expression to see its odds."));
        m_oddsDelay.stop();
        return;
    }
    const std::optional<TrayDice::Problem> problem = TrayDice::problemIn(text);
    m_roll->setEnabled(!problem);
    m_savePreset->setEnabled(!problem);
    if (problem) {
        m_problem->setText(tr("Column %1: %2").arg(problem->column).arg(problem->message));
        m_odds->showReason(tr("No odds until the expression reads."));
        m_oddsDelay.stop();
        return;
    }
    m_problem->clear();
    m_oddsDelay.start();
}

// One computation runs at a time. If 2d6 is being worked out when the pause after typing 2d6+1
// ends, this call returns, and oddsArrived starts 2d6+1 once the result for 2d6 is in.
void DiceTrayWindow::showOdds()
{
    if (m_oddsWork.isRunning()) {
        return; // asked for again when the odds being worked out arrive
    }
    // Set before the work starts, so oddsArrived can tell which text the result belongs to. The
    // worker captures its own copy and does not read this member from its thread.
    m_oddsFor = m_expression->text();
    m_odds->showReason(tr("Working out the odds..."));
    // Some expressions take the engine seconds; the window answers meanwhile.
    m_oddsWork.setFuture(
        QtConcurrent::run([expression = m_oddsFor] { return TrayDice::odds(expression); }));
}

void DiceTrayWindow::oddsArrived()
{
    const QString wanted = m_expression->text();
    // Compares texts, not edits: changing 2d6 to 3d6 and back while the work runs still accepts
    // the result. If the text is now blank or unreadable, nothing starts, and the reason set by
    // checkExpression stays.
    if (wanted != m_oddsFor) {
        if (!wanted.trimmed().isEmpty() && !TrayDice::problemIn(wanted)) {
            showOdds();
        }
        return;
    }
    const std::variant<TrayDice::Odds, Failure> odds = m_oddsWork.result();
    if (const auto* exact = std::get_if<TrayDice::Odds>(&odds)) {
        m_odds->showOdds(*exact);
    } else {
        m_odds->showReason(tr("No exact odds: %1.").arg(std::get<Failure>(odds).reason));
    }
}

// A tray roll's expression serves both as the text shown and as what Repeat rolls again;
// pressEntry fills the two from different sources. The command is built from the whole roll, not
// from the cut dice.
HistoryEntry DiceTrayWindow::rollEntry(const TrayDice::Roll& roll)
{
    HistoryEntry entry;
    entry.time = QDateTime::currentDateTime();
    entry.source = HistoryEntry::Source::Tray;
    entry.rolled = roll.expression;
    entry.expression = roll.expression;
    entry.total = roll.total;
    entry.dice = cut(roll.dice);
    entry.command = TrayDice::command(roll);
    return entry;
}

HistoryEntry DiceTrayWindow::pressEntry(const PressRecord& press, const QString& summary)
{
    HistoryEntry entry;
    entry.time = QDateTime::currentDateTime();
    entry.source = HistoryEntry::Source::Dialog;
    entry.rolled = StatisticsWindow::rolledText(press.request);
    entry.expression = TrayDice::expressionOf(press.request);
    const TotalStatistics& statistics = press.figures;
    // One total is shown as it is; several are shown as their mean with two decimals, so a mean of
    // 10.5 reads 10.50 in an English locale. With no totals the field keeps its initial value.
    if (press.totals.size() == 1) {
        entry.total = QLocale().toString(press.totals.front());
    } else if (!press.totals.empty()) {
        entry.total = QLocale().toString(statistics.mean, 'f', 2);
    }
    entry.dice = summary;
    entry.command = StatisticsWindow::commandText(press);
    return entry;
}

// The roll checks the text itself, so rollPreset and repeatCurrent can call this without looking
// at the button's state. A failure changes only the problem label: nothing is remembered,
// announced or added to the history.
bool DiceTrayWindow::rollExpression()
{
    const QString text = m_expression->text();
    const TrayDice::Generator generator =
        m_classic->isChecked() ? TrayDice::Generator::Classic : TrayDice::Generator::Modern;
    // A fresh seed is drawn for each call, so Repeat rolls the same expression anew and does not
    // reproduce the earlier dice.
    const std::variant<TrayDice::Roll, TrayDice::Problem> rolled =
        TrayDice::roll(text, generator, TrayDice::freshSeed());
    if (const auto* problem = std::get_if<TrayDice::Problem>(&rolled)) {
        m_problem->setText(tr("Column %1: %2").arg(problem->column).arg(problem->message));
        return false;
    }
    m_expression->remember(text);
    HistoryEntry entry = rollEntry(std::get<TrayDice::Roll>(rolled));
    // Must come before the entry is moved into the history, after which its strings can no longer
    // be relied on.
    announce(entry);
    m_history->add(std::move(entry));
    // Making row 0 current after the addition points Repeat and both copy buttons at that row.
    m_historyView->setCurrentIndex(m_history->model()->index(0));
    return true;
}

void DiceTrayWindow::announce(const HistoryEntry& entry)
{
    // The string is set before the event goes out, because a listener may ask for it at once.
    // Passing all three texts in one arg call fills the places together, so a percent sign and
    // digit inside a text is not taken for a place.
    m_announcement = tr("%1: %2, dice %3").arg(entry.rolled, entry.total, entry.dice);
    RollNoticeAccessible::announce(
        m_noticeId, [](QAccessibleEvent& event) { QAccessible::updateAccessibility(&event); });
}

void DiceTrayWindow::rollPreset(std::size_t index)
{
    if (index >= m_presets.size()) {
        return;
    }
    // Setting the text runs checkExpression through textChanged, so the field, the buttons and the
    // odds follow the preset as if it had been typed.
    m_expression->setText(m_presets.presets()[index].expression);
    rollExpression();
}

// Null when no row is current. Otherwise the pointer refers to the model's entry, not to a copy,
// so finish with it before adding to or clearing the history.
const HistoryEntry* DiceTrayWindow::currentEntry() const
{
    const QModelIndex current = m_historyView->currentIndex();
    return current.isValid() ? &m_history->model()->entryAt(current.row()) : nullptr;
}

void DiceTrayWindow::updateEntryButtons()
{
    const HistoryEntry* entry = currentEntry();
    // An entry without an expression can be copied but not rolled again. Clear and Export ask only
    // for a row, current or not.
    m_repeat->setEnabled(entry && !entry->expression.isEmpty());
    m_copy->setEnabled(entry);
    m_copyCommand->setEnabled(entry);
    const bool any = m_history->model()->rowCount() > 0;
    m_clear->setEnabled(any);
    m_export->setEnabled(any);
}

void DiceTrayWindow::repeatCurrent()
{
    if (const HistoryEntry* entry = currentEntry(); entry && !entry->expression.isEmpty()) {
        // The expression is taken from the entry before the roll adds another, since that may
        // leave the pointer dangling.
        m_expression->setText(entry->expression);
        rollExpression();
    }
}

void DiceTrayWindow::copyCurrent() const
{
    if (const HistoryEntry* entry = currentEntry()) {
        QApplication::clipboard()->setText(entry->text());
    }
}

void DiceTrayWindow::copyCurrentCommand() const
{
    if (const HistoryEntry* entry = currentEntry()) {
        QApplication::clipboard()->setText(entry->command);
    }
}

// Asks for a preset's name; empty when the user cancels or gives one that cannot be stored.
QString DiceTrayWindow::askPresetName(const QString& title, const QString& label,
                                      const QString& current)
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, title, label, QLineEdit::Normal, current, &ok);
    // Cancelling returns an empty string without a message; a bad name gets the message first.
    // Callers can treat empty as nothing to do, as a blank name is not accepted anyway.
    if (ok && !PresetList::isValidName(name)) {
        MessageBox::exclamation(this, tr("A preset's name is not blank and holds none of %1.")
                                          .arg(PresetList::ForbiddenInNames));
        return {};
    }
    return ok ? name : QString();
}

void DiceTrayWindow::choosePresetName()
{
    const QString name = askPresetName(
        tr("Save as Preset"), tr("&Name of the preset for %1:").arg(m_expression->text().trimmed()),
        QString());
    if (!name.isEmpty()) {
        saveAsPreset(name);
    }
}

bool DiceTrayWindow::saveAsPreset(const QString& name)
{
    const QString expression = TrayDice::written(m_expression->text());
    // The name is checked again because this method can be called without askPresetName. A bad
    // name or an empty expression returns false with no message, unlike a failed write.
    if (!PresetList::isValidName(name) || expression.isEmpty()) {
        return false;
    }
    return changePresets([&](PresetList& presets) { presets.add(name, expression); });
}

void DiceTrayWindow::renamePreset(std::size_t index)
{
    if (index >= m_presets.size()) {
        return;
    }
    const QString name =
        askPresetName(tr("Rename Preset"), tr("&New name:"), m_presets.presets()[index].name);
    if (!name.isEmpty()) {
        changePresets([&](PresetList& presets) { presets.rename(index, name); });
    }
}

// The change is made on a copy, which replaces the list only after the file is written. If
// deleting a preset fails on a full disk, its button stays and the list still matches what was
// last saved.
bool DiceTrayWindow::changePresets(const std::function<void(PresetList&)>& change)
{
    PresetList changed = m_presets;
    change(changed);
    // Written at once, over the file as it is now, so that nothing else in it changes.
    const std::optional<Failure> problem = SettingsFile::replace(
        m_settingsPath, [&](const QByteArray& current) { return changed.writtenOver(current); });
    if (problem) {
        MessageBox::exclamation(
            this, tr("The presets could not be saved to %1: %2.")
                      .arg(QDir::toNativeSeparators(m_settingsPath), problem->reason));
        return false;
    }
    m_presets = std::move(changed);
    showPresets();
    return true;
}

void DiceTrayWindow::chooseExportFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString csvFilter = tr("CSV files (*.csv)");
    const QString jsonFilter = tr("JSON files (*.json)");
    // Goes in as the filter selected at first and comes out as the user's choice, which decides
    // the suffix offered to completeFileName. Cancelling gives an empty path and exports nothing.
    QString chosenFilter = csvFilter;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export History"), QDir(folder).filePath(QStringLiteral("torvane-history.csv")),
        csvFilter + QStringLiteral(";;") + jsonFilter, &chosenFilter);
    if (!path.isEmpty()) {
        exportTo(StatisticsWindow::completeFileName(
            path, {CsvSuffix, JsonSuffix}, chosenFilter == jsonFilter ? JsonSuffix : CsvSuffix));
    }
}

bool DiceTrayWindow::exportTo(const QString& path)
{
    // The last suffix decides the format, whatever its case: rolls.JSON is written as JSON, while
    // rolls.json.csv, a name without a suffix or one with any other suffix is written as CSV.
    const bool json = QFileInfo(path).suffix().compare(JsonSuffix, Qt::CaseInsensitive) == 0;
    const QByteArray bytes =
        HistoryExport::bytes(m_history->model()->entries(),
                             json ? HistoryExport::Format::Json : HistoryExport::Format::Csv);
    if (const std::optional<Failure> problem = HistoryExport::write(path, bytes)) {
        MessageBox::exclamation(
            this,
            tr("%1 could not be saved: %2.").arg(QDir::toNativeSeparators(path), problem->reason));
        return false;
    }
    return true;
}

void DiceTrayWindow::showFileProblem(const QString& problem)
{
    // The history can report a problem while the tray is hidden; the message then belongs to the
    // parent window, or to none if the tray has no parent.
    MessageBox::exclamation(isVisible() ? this : parentWidget(), problem);
}
