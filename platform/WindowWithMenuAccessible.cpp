// SPDX-License-Identifier: MIT

#include "WindowWithMenuAccessible.h"

#include "AccessibleFactory.h"
#include "SystemMenu.h"

// Adds a dialog's open window menu to its accessible children, so that a screen reader can reach
// the menu from the dialog. The menu counts as one extra child after the ordinary ones, and only
// while it is visible. Counting, indexing and reverse lookup all ask openMenu afresh, which keeps
// them in agreement as the menu opens and closes.
WindowWithMenuAccessible::WindowWithMenuAccessible(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Dialog)
{}

void WindowWithMenuAccessible::installFactory()
{
    installAccessibleFactoryOnce(&WindowWithMenuAccessible::create);
}

QAccessibleInterface* WindowWithMenuAccessible::create(const QString& className, QObject* object)
{
    // Every dialog of the program may open a window menu.
    if (className != QLatin1String("CDialog") || !object->isWidgetType()) {
        return nullptr;
    }
    // The accessibility cache takes ownership of the interface.
    return new WindowWithMenuAccessible(static_cast<QWidget*>(object));
}

SystemMenu* WindowWithMenuAccessible::openMenu() const
{
    // Only direct children are searched, so a menu belonging to a nested widget is not taken for
    // this dialog's own.
    auto* menu = widget()->findChild<SystemMenu*>(QString(), Qt::FindDirectChildrenOnly);
    return menu != nullptr && menu->isVisible() ? menu : nullptr;
}

int WindowWithMenuAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + (openMenu() != nullptr ? 1 : 0);
}

QAccessibleInterface* WindowWithMenuAccessible::child(int index) const
{
    const int ownChildren = QAccessibleWidget::childCount();
    // With three ordinary children the menu is index 3; when it is closed, that index gives null.
    if (index == ownChildren) {
        SystemMenu* menu = openMenu();
        return menu != nullptr ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    }
    return QAccessibleWidget::child(index);
}

int WindowWithMenuAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    SystemMenu* menu = openMenu();
    // Must mirror child(): the menu's index is the count of ordinary children.
    if (child != nullptr && menu != nullptr && child->object() == menu) {
        return QAccessibleWidget::childCount();
    }
    return QAccessibleWidget::indexOfChild(child);
}
