#pragma once

#include <QMenu>

// A window's own window menu. Linux window managers keep their menu to themselves, so a
// dialog offers this one (Alt+Space, or a right-click on its background) with the standard
// commands that fit it and any items the program appends. Every item reports its command id.
class SystemMenu : public QMenu
{
    Q_OBJECT
public:
    explicit SystemMenu(QWidget* window, bool canMinimize);

    void appendItem(int commandId, const QString& text);
    QAction* item(int commandId) const;

Q_SIGNALS:
    void command(int commandId);
};
