// SPDX-License-Identifier: MIT

#include "SystemMenu.h"

#include "SystemCommand.h"
#include "WindowWithMenuAccessible.h"

// Builds a popup menu whose actions each carry a command id and report it through the single
// command signal when triggered. Items fall into two runs divided by m_addedSection, a separator
// that stays null until the first added item. The constructor fills the first run, and later calls
// can extend either one.
SystemMenu::SystemMenu(QWidget* window, bool canMinimize)
    : QMenu(window)
{
    WindowWithMenuAccessible::installFactory();
    appendItem(SystemCommand::Move, tr("&Move"));
    if (canMinimize) {
        appendItem(SystemCommand::Minimize, tr("Mi&nimize"));
    }
    addSeparator();
    appendItem(SystemCommand::Close, tr("&Close"));
}

QAction* SystemMenu::appendItem(int commandId, const QString& text)
{
    QAction* action = createItem(commandId, text);
    // A null m_addedSection makes insertAction append at the end; once the separator exists, the
    // item lands just above it.
    insertAction(m_addedSection, action);
    return action;
}

QAction* SystemMenu::appendAddedItem(int commandId, const QString& text,
                                     const QKeySequence& shortcut)
{
    if (m_addedSection == nullptr) {
        m_addedSection = addSeparator();
    }
    QAction* action = createItem(commandId, text);
    action->setShortcut(shortcut);
    // The menu shows the keys; they act where the window says, not wherever the menu's
    // window has the focus.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
    return action;
}

QAction* SystemMenu::createItem(int commandId, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setData(commandId);
    connect(action, &QAction::triggered, this, [this, commandId] { Q_EMIT command(commandId); });
    return action;
}

QAction* SystemMenu::item(int commandId) const
{
    // Separators carry no id and would read as 0, so they are skipped; among duplicate ids the
    // first in menu order is returned.
    for (QAction* action : actions()) {
        if (!action->isSeparator() && action->data().toInt() == commandId) {
            return action;
        }
    }
    return nullptr;
}

void SystemMenu::popupFromKeyboard(const QPoint& at)
{
    popup(at);
    for (QAction* action : actions()) {
        if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
            setActiveAction(action);
            return;
        }
    }
}
