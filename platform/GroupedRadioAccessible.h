// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

class QGroupBox;
class QRadioButton;

// A radio button as assistive technology sees it, labelled by the group box that frames it,
// so a screen reader names the group ("Die Type") with the choice. The dialog's controls are
// all children of the dialog, as its template lays them out, so Qt's own interface finds no
// group box among the button's parents.
class GroupedRadioAccessible : public QAccessibleWidget
{
public:
    explicit GroupedRadioAccessible(QRadioButton* button);

    static void installFactory();

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QRadioButton* button() const;
    QGroupBox* framingGroup() const;
};
