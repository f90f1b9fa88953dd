// SPDX-License-Identifier: MIT

#include "PresetBar.h"

#include <QGridLayout>
#include <QMenu>
#include <QPushButton>

namespace {

// Shows the presets as a grid of buttons and turns clicks and menu choices into signals that carry
// a preset's index; it changes no preset itself. setPresets replaces all the buttons, filling
// m_buttons and m_readable in step, so the index a button's handlers hold fits both. The indexes
// are those of the list last given, so after any change to the list setPresets must run again.
constexpr std::size_t NumberedPresets = 9;

} // namespace

PresetBar::PresetBar(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

QString PresetBar::buttonText(const PresetList::Preset& preset, std::size_t index)
{
    QString name = preset.readable ? preset.name : tr("Unreadable preset");
    // A single & in a button's text marks a shortcut, and a doubled one shows as itself. This
    // comes before the number's own &, which must stay single: "Bow & arrow" at index 0 becomes
    // "&1 Bow && arrow".
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (index < NumberedPresets) {
        return QStringLiteral("&%1 %2").arg(index + 1).arg(name);
    }
    return name;
}

void PresetBar::setPresets(const PresetList& presets)
{
    // A button may be the one whose menu asked for the change, so it goes once its event ends.
    for (QPushButton* button : m_buttons) {
        // The button lives on until deleteLater takes effect, so it leaves the layout and the
        // screen now, before the new ones take its place.
        m_layout->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    m_buttons.clear();
    m_readable.clear();
    for (std::size_t index = 0; index < presets.size(); ++index) {
        const PresetList::Preset& preset = presets.presets()[index];
        auto* button = new QPushButton(buttonText(preset, index), this);
        // In a dialog push buttons are auto-default, and Enter could then roll a preset.
        button->setAutoDefault(false);
        button->setToolTip(
            preset.readable
                ? preset.expression
                : tr("As the settings file has it: %1").arg(QString::fromUtf8(preset.stored)));
        button->setAccessibleDescription(button->toolTip());
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QPushButton::clicked, this, [this, index] {
            // An unreadable preset cannot be rolled, so a click opens its menu, where it can still
            // be deleted or moved.
            if (m_readable[index]) {
                Q_EMIT rollRequested(index);
            } else {
                showMenu(index, m_buttons[index]->rect().bottomLeft());
            }
        });
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, index](const QPoint& at) { showMenu(index, at); });
        m_layout->addWidget(button, int(index) / ButtonsPerRow, int(index) % ButtonsPerRow);
        m_buttons.push_back(button);
        m_readable.push_back(preset.readable);
    }
    setVisible(!m_buttons.empty());
}

void PresetBar::showMenu(std::size_t index, const QPoint& at)
{
    QMenu menu(m_buttons[index]);
    QAction* rename = menu.addAction(tr("&Rename..."));
    rename->setEnabled(m_readable[index]);
    QAction* remove = menu.addAction(tr("&Delete"));
    QAction* earlier = menu.addAction(tr("Move &Left"));
    earlier->setEnabled(index > 0);
    QAction* later = menu.addAction(tr("Move Ri&ght"));
    later->setEnabled(index + 1 < m_buttons.size());
    QAction* chosen = menu.exec(m_buttons[index]->mapToGlobal(at));
    // A menu closed without a choice gives null, which matches no action, so nothing is emitted.
    // Nothing is read after the signal, as a receiver may call setPresets and empty m_buttons.
    if (chosen == rename) {
        Q_EMIT renameRequested(index);
    } else if (chosen == remove) {
        Q_EMIT deleteRequested(index);
    } else if (chosen == earlier) {
        Q_EMIT moveRequested(index, -1);
    } else if (chosen == later) {
        Q_EMIT moveRequested(index, 1);
    }
}
