// SPDX-License-Identifier: MIT

#pragma once

#include "CDialog.h"
#include "DieType.h"
#include "PressRecord.h"
#include "SoundPlayer.h"

#include <cstdint>
#include <optional>

class CResultsWnd;
class DiceTrayWindow;
class StatisticsWindow;
class TrayHistory;

// The main window: the dice set-up in plain fields, exchanged with the controls, and the
// Roll command that fills the results grid.
class CDiceDlg : public CDialog
{
    Q_OBJECT
public:
    // The window's position lives with the application's settings; the dialog reads it when
    // it opens and writes it back when Close is pressed.
    CDiceDlg(int32_t& windowX, int32_t& windowY, QWidget* parent = nullptr);

    int32_t m_bonus = 0;
    uint32_t m_maximum = 1000;
    uint32_t m_minimum = 1;
    uint32_t m_diceCount = 1;
    // What a dialog shows without settings (5); a first run loads the 20-sided die, 9 (CDiceApp).
    int m_dieType = DieType::SixSided;
    uint32_t m_rollCount = 1;
    int m_audio = 1;
    int m_animation = 1;
    int m_onTop = 1;

    CResultsWnd* results() const { return m_pResults; }
    SoundPlayer& sound() { return m_sound; }

    void OnSysCommand(int commandId) override;
    // Appends Options and About to the window menu, unless the About text is empty.
    void setUpSystemMenu(const QString& aboutText, const QString& optionsText);
    // The statistics window, once the window menu has opened it.
    StatisticsWindow* statistics() const { return m_statistics; }
    // The dice tray, once the window menu or Ctrl+T has opened it.
    DiceTrayWindow* diceTray() const { return m_tray; }

Q_SIGNALS:
    // At the end of every press of Roll.
    void rolled(const PressRecord& press);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    void OnOK() override;

private:
    void OnRoll();
    void ClampEntry(int editId, int upDownId, int lowest, int highest);
    void EnableDiceFields();
    void OnDieTypeNone();

    void connectMessageMap();
    void connectEntry(int editId, int upDownId, int lowest, int highest);
    void setUpSpinControls();
    void placeWindow();
    void runOptions();
    // The window menu's section after its original items, and the keys that go with it.
    void setUpAddedMenuItems();
    void showStatistics();
    void showDiceTray();

    // Set while the program itself changes an entry field's text: the change notification it
    // causes is not clamped again.
    bool m_bSkipChange = false;
    int32_t& m_windowX;
    int32_t& m_windowY;
    CResultsWnd* m_pResults = nullptr;
    SoundPlayer m_sound;
    std::optional<PressRecord> m_lastPress;
    StatisticsWindow* m_statistics = nullptr;
    // Every press goes into the tray's history, open or not.
    TrayHistory* m_trayHistory = nullptr;
    DiceTrayWindow* m_tray = nullptr;
};
