// SPDX-License-Identifier: MIT

#pragma once

#include "HistoryEntry.h"
#include "PresetList.h"
#include "TrayDice.h"

#include <QAccessible>
#include <QDialog>
#include <QFutureWatcher>
#include <QTimer>
#include <functional>
#include <variant>

class ExpressionEdit;
class OddsView;
class PresetBar;
class QCheckBox;
class QLabel;
class QListView;
class QPushButton;
class TrayHistory;
struct PressRecord;

// The dice tray: any expression rolled with its dice, the odds of it as it is typed, presets
// one click away and the history of the tray's rolls and the dialog's presses. A window of its
// own beside the dialog.
class DiceTrayWindow : public QDialog
{
    Q_OBJECT
public:
    // Its place, the generator and whether the history is kept live under this section of the
    // settings file; the presets under PresetList::Section of the file at settingsPath.
    static const QString SettingsSection;
    static const QString KeepHistoryKey;
    // Dice records longer than this are cut in the history; the command gives them whole.
    static constexpr qsizetype MostDiceText = 2000;

    DiceTrayWindow(TrayHistory* history, QString settingsPath, QWidget* parent = nullptr);
    ~DiceTrayWindow() override;

    // Opens the window, where it was last closed or beside its parent, or brings it forward.
    void present();

    // Rolls the expression in the field; false, with the reason under the field, when it does
    // not read.
    bool rollExpression();
    // An entry for the dialog's press, whose grid summarises it so.
    static HistoryEntry pressEntry(const PressRecord& press, const QString& summary);
    static HistoryEntry rollEntry(const TrayDice::Roll& roll);

    bool exportTo(const QString& path);
    // Saves the expression in the field as a preset of that name; false when the file could not
    // be written, which the user is told.
    bool saveAsPreset(const QString& name);
    const PresetList& presets() const { return m_presets; }

    ExpressionEdit* expressionField() const { return m_expression; }
    QLabel* problemLabel() const { return m_problem; }
    QPushButton* rollButton() const { return m_roll; }
    QCheckBox* classicChoice() const { return m_classic; }
    QCheckBox* keepChoice() const { return m_keep; }
    QListView* historyView() const { return m_historyView; }
    PresetBar* presetBar() const { return m_presetBar; }
    OddsView* oddsView() const { return m_odds; }
    // What the last roll told assistive technology.
    const QString& announcement() const { return m_announcement; }

    void done(int result) override;

private:
    void checkExpression();
    void showOdds();
    void oddsArrived();
    void showPresets();
    void rollPreset(std::size_t index);
    void repeatCurrent();
    void copyCurrent() const;
    void copyCurrentCommand() const;
    void choosePresetName();
    void renamePreset(std::size_t index);
    QString askPresetName(const QString& title, const QString& label, const QString& current);
    // Writes the changed presets over the settings file; false, told to the user, if it fails.
    bool changePresets(const std::function<void(PresetList&)>& change);
    void chooseExportFile();
    void announce(const HistoryEntry& entry);
    void showFileProblem(const QString& problem);
    const HistoryEntry* currentEntry() const;
    void updateEntryButtons();

    TrayHistory* m_history;
    QString m_settingsPath;
    PresetList m_presets;
    ExpressionEdit* m_expression;
    QLabel* m_problem;
    QPushButton* m_roll;
    QPushButton* m_savePreset;
    QCheckBox* m_classic;
    OddsView* m_odds;
    PresetBar* m_presetBar;
    QListView* m_historyView;
    QPushButton* m_repeat;
    QPushButton* m_copy;
    QPushButton* m_copyCommand;
    QPushButton* m_clear;
    QPushButton* m_export;
    QCheckBox* m_keep;
    QTimer m_oddsDelay;
    QFutureWatcher<std::variant<TrayDice::Odds, Failure>> m_oddsWork;
    QString m_oddsFor; // the expression whose odds are being worked out
    bool m_placed = false;
    QString m_announcement;
    QAccessible::Id m_noticeId = 0;
};
