// SPDX-License-Identifier: MIT

#pragma once

#include "PresetList.h"

#include <QWidget>
#include <vector>

class QGridLayout;
class QPushButton;

// The presets as buttons, a few to a row; a click rolls one. Each button's context menu (a
// right-click, the Menu key or Shift+F10) renames, deletes or moves it.
class PresetBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ButtonsPerRow = 4;

    explicit PresetBar(QWidget* parent = nullptr);

    void setPresets(const PresetList& presets);
    const std::vector<QPushButton*>& buttons() const { return m_buttons; }
    // The button's text: numbered for Alt+1 to Alt+9, or saying it could not be read.
    static QString buttonText(const PresetList::Preset& preset, std::size_t index);

Q_SIGNALS:
    void rollRequested(std::size_t index);
    void renameRequested(std::size_t index);
    void deleteRequested(std::size_t index);
    void moveRequested(std::size_t index, int direction);

private:
    void showMenu(std::size_t index, const QPoint& at);

    QGridLayout* m_layout;
    std::vector<QPushButton*> m_buttons;
    std::vector<bool> m_readable;
};
