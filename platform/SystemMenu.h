// SPDX-License-Identifier: MIT

#pragma once

#include <QKeySequence>
#include <QMenu>

// A window's own window menu. Linux window managers keep their menu to themselves, so a
// dialog offers this one (Alt+Space, or a right-click on its background) with the standard
// commands that fit it and any items the program appends. Every item reports its command id.
// Items the program adds beyond the original design go in a section of their own at the end,
// with their shortcuts shown.
class SystemMenu : public QMenu
{
    Q_OBJECT
public:
    explicit SystemMenu(QWidget* window, bool canMinimize);

    // Appends to the window's own items, before the added section.
    QAction* appendItem(int commandId, const QString& text);
    // Appends to the added section, which starts with a separator. The shortcut is shown
    // beside the text; whoever adds the item makes the keys work where they apply.
    QAction* appendAddedItem(int commandId, const QString& text,
                             const QKeySequence& shortcut = QKeySequence());
    QAction* item(int commandId) const;

    // Opens the menu at `at` for the keyboard (Alt+Space, Shift+F10, the Menu key) with its
    // first enabled item selected: a screen reader speaks a menu only once an item has the
    // focus.
    void popupFromKeyboard(const QPoint& at);

Q_SIGNALS:
    void command(int commandId);

private:
    QAction* createItem(int commandId, const QString& text);

    QAction* m_addedSection = nullptr;
};
