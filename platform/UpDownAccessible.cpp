// SPDX-License-Identifier: MIT

#include "UpDownAccessible.h"

#include "AccessibleFactory.h"
#include "EditCtrl.h"
#include "UpDownCtrl.h"

// Presents an up-down control to assistive technology, reading everything live from the control
// and keeping no copy of its state. A factory registered through installFactory creates the object
// when Qt asks for the control's interface. Name and relations draw on the buddy field when there
// is one, while value and bounds come from the control itself.
UpDownAccessible::UpDownAccessible(UpDownCtrl* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox)
{}

void UpDownAccessible::installFactory()
{
    installAccessibleFactoryOnce(&UpDownAccessible::create);
}

QAccessibleInterface* UpDownAccessible::create(const QString& className, QObject* object)
{
    // Qt offers an object's class names from the most derived upwards, so a subclass of UpDownCtrl
    // still matches when its base name comes round.
    if (className != QLatin1String(UpDownCtrl::staticMetaObject.className())) {
        return nullptr;
    }
    auto* upDown = qobject_cast<UpDownCtrl*>(object);
    // The accessibility cache takes ownership of the interface.
    return upDown != nullptr ? new UpDownAccessible(upDown) : nullptr;
}

UpDownCtrl* UpDownAccessible::upDown() const
{
    return static_cast<UpDownCtrl*>(widget());
}

void* UpDownAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Qt reaches the value methods only through this call. The cast matters because the second
    // base sits at a different address, which a void pointer cannot correct later.
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString UpDownAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value) {
        return QString::number(upDown()->pos());
    }
    QString text = QAccessibleWidget::text(type);
    EditCtrl* buddy = upDown()->buddy();
    // A name set on the control itself wins; the field's name is only a fallback.
    if (type == QAccessible::Name && text.isEmpty() && buddy != nullptr) {
        if (QAccessibleInterface* field = QAccessible::queryAccessibleInterface(buddy)) {
            return field->text(QAccessible::Name);
        }
    }
    return text;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
UpDownAccessible::relations(QAccessible::Relation match) const
{
    auto related = QAccessibleWidget::relations(match);
    EditCtrl* buddy = upDown()->buddy();
    if ((match & QAccessible::Controlled) && buddy != nullptr) {
        related.append({QAccessible::queryAccessibleInterface(buddy), QAccessible::Controlled});
    }
    return related;
}

QVariant UpDownAccessible::currentValue() const
{
    return upDown()->pos();
}

void UpDownAccessible::setCurrentValue(const QVariant& value)
{
    // Goes through step, so the range holds and the buddy is rewritten: at position 10 with range
    // 0 to 100, setting 150 steps by 140 and stops at 100.
    upDown()->step(value.toInt() - upDown()->pos());
}

QVariant UpDownAccessible::maximumValue() const
{
    return upDown()->upper();
}

QVariant UpDownAccessible::minimumValue() const
{
    return upDown()->lower();
}

QVariant UpDownAccessible::minimumStepSize() const
{
    return 1;
}
