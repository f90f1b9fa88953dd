// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

class UpDownCtrl;

// An up-down control as assistive technology sees it: a spin button named after the field it
// steps, with its position as the value and its range as the bounds. Setting the value steps
// it, as the arrows do.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit UpDownAccessible(UpDownCtrl* upDown);

    static void installFactory();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    static QAccessibleInterface* create(const QString& className, QObject* object);

    UpDownCtrl* upDown() const;
};
