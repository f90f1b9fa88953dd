// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>

// Installs an accessible interface factory once, however many widgets of its kind are made:
// Qt would otherwise keep one more copy of it for each.
void installAccessibleFactoryOnce(QAccessible::InterfaceFactory factory);
