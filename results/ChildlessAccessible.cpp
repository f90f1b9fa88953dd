// SPDX-License-Identifier: MIT

#include "ChildlessAccessible.h"

// Null tells Qt that no QObject stands behind this interface, so it can't be looked up by object:
// it has to be registered, and is then found by its id.
QObject* ChildlessAccessible::object() const
{
    return nullptr;
}

QAccessibleInterface* ChildlessAccessible::child(int /*index*/) const
{
    return nullptr;
}

int ChildlessAccessible::childCount() const
{
    return 0;
}

int ChildlessAccessible::indexOfChild(const QAccessibleInterface* /*child*/) const
{
    return -1;
}

QAccessibleInterface* ChildlessAccessible::childAt(int /*x*/, int /*y*/) const
{
    return nullptr;
}

void ChildlessAccessible::setText(QAccessible::Text /*type*/, const QString& /*text*/) {}
