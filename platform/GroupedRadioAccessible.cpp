// SPDX-License-Identifier: MIT

#include "GroupedRadioAccessible.h"

#include "AccessibleFactory.h"

#include <QGroupBox>
#include <QRadioButton>

// Gives Qt an accessibility interface for radio buttons whose parent is not a group box. Qt
// reaches it through the installed factory, and the object made there adds no state of its own:
// name, checked state, actions and relations are read from the button at each call. The framing
// group is found by position rather than parentage, so the answer follows the layout of the
// moment.
GroupedRadioAccessible::GroupedRadioAccessible(QRadioButton* button)
    : QAccessibleWidget(button, QAccessible::RadioButton)
{}

void GroupedRadioAccessible::installFactory()
{
    installAccessibleFactoryOnce(&GroupedRadioAccessible::create);
}

QAccessibleInterface* GroupedRadioAccessible::create(const QString& className, QObject* object)
{
    // Qt also asks with the names of base classes, so a subclass of QRadioButton can arrive here
    // too; null leaves the object to other factories.
    if (className != QLatin1String("QRadioButton")) {
        return nullptr;
    }
    auto* button = qobject_cast<QRadioButton*>(object);
    // A button inside a group box already has it as its label; only framed ones need this.
    if (button == nullptr || qobject_cast<QGroupBox*>(button->parentWidget()) != nullptr) {
        return nullptr;
    }
    // The accessibility cache takes ownership of the interface.
    return new GroupedRadioAccessible(button);
}

QRadioButton* GroupedRadioAccessible::button() const
{
    return static_cast<QRadioButton*>(widget());
}

QGroupBox* GroupedRadioAccessible::framingGroup() const
{
    QWidget* parent = button()->parentWidget();
    if (parent == nullptr) {
        return nullptr;
    }
    // Both rectangles are in the parent's coordinates, so they compare directly. The frame must
    // hold the whole button, and one without a title is passed over, having no label to give.
    const QRect area = button()->geometry();
    for (QGroupBox* group :
         parent->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (group->geometry().contains(area) && !group->title().isEmpty()) {
            return group;
        }
    }
    return nullptr;
}

QString GroupedRadioAccessible::text(QAccessible::Text type) const
{
    QString text = QAccessibleWidget::text(type);
    if (type == QAccessible::Name && text.isEmpty()) {
        // The text as shown: a single & marks the mnemonic, && is an ampersand.
        const QString shown = button()->text();
        // "&Round && flat" gives "Round & flat"; an & that ends the text has nothing to mark and
        // is kept.
        for (int i = 0; i < shown.size(); ++i) {
            if (shown.at(i) == QLatin1Char('&') && i + 1 < shown.size()) {
                ++i;
            }
            text += shown.at(i);
        }
    }
    return text;
}

QAccessible::State GroupedRadioAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button()->isChecked();
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
GroupedRadioAccessible::relations(QAccessible::Relation match) const
{
    auto related = QAccessibleWidget::relations(match);
    if (match & QAccessible::Label) {
        if (QGroupBox* group = framingGroup()) {
            related.append({QAccessible::queryAccessibleInterface(group), QAccessible::Label});
        }
    }
    return related;
}

QStringList GroupedRadioAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // doAction ignores a disabled button, so the toggle is not offered for one.
    if (button()->isEnabled()) {
        names.prepend(toggleAction());
    }
    return names;
}

void GroupedRadioAccessible::doAction(const QString& actionName)
{
    if (actionName == toggleAction() || actionName == pressAction()) {
        if (button()->isEnabled()) {
            // click() rather than setChecked(), so that clicked is emitted as for a mouse click.
            button()->click();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList GroupedRadioAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == toggleAction()) {
        const QKeySequence shortcut = button()->shortcut();
        return shortcut.isEmpty() ? QStringList() : QStringList{shortcut.toString()};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
