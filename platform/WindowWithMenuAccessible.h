// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

class SystemMenu;

// A dialog as assistive technology sees it, with its window menu among its children while the
// menu is open. Qt lists no popup in the application's tree, so without this a screen reader
// exploring the window never finds the menu or its items.
class WindowWithMenuAccessible : public QAccessibleWidget
{
public:
    explicit WindowWithMenuAccessible(QWidget* window);

    static void installFactory();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    static QAccessibleInterface* create(const QString& className, QObject* object);

    SystemMenu* openMenu() const;
};
