#include "SystemMenu.h"

#include "SystemCommand.h"

SystemMenu::SystemMenu(QWidget* window, bool canMinimize)
    : QMenu(window)
{
    appendItem(SystemCommand::Move, tr("&Move"));
    if (canMinimize) {
        appendItem(SystemCommand::Minimize, tr("Mi&nimize"));
    }
    addSeparator();
    appendItem(SystemCommand::Close, tr("&Close"));
}

void SystemMenu::appendItem(int commandId, const QString& text)
{
    QAction* action = addAction(text);
    action->setData(commandId);
    connect(action, &QAction::triggered, this, [this, commandId] { Q_EMIT command(commandId); });
}

QAction* SystemMenu::item(int commandId) const
{
    for (QAction* action : actions()) {
        if (!action->isSeparator() && action->data().toInt() == commandId) {
            return action;
        }
    }
    return nullptr;
}
