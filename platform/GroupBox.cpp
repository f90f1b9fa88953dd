// SPDX-License-Identifier: MIT

#include "GroupBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>

// Handles the mnemonic's shortcut event itself while a buddy is set and still exists, and leaves
// other events to QGroupBox.
GroupBox::GroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{}

bool GroupBox::event(QEvent* event)
{
    if (event->type() != QEvent::Shortcut || !m_buddy) {
        return QGroupBox::event(event);
    }
    QWidget* target = m_buddy;
    if (auto* button = qobject_cast<QAbstractButton*>(m_buddy)) {
        if (QButtonGroup* group = button->group(); group && group->checkedButton()) {
            target = group->checkedButton();
        }
    }
    // A disabled target gets no focus, yet the shortcut still counts as handled.
    if (target->isEnabled()) {
        target->setFocus(Qt::ShortcutFocusReason);
    }
    return true;
}
