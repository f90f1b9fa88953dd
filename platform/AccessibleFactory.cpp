// SPDX-License-Identifier: MIT

#include "AccessibleFactory.h"

#include <algorithm>
#include <vector>

// Remembers the factories it has seen by function pointer for the rest of the process, and hands
// Qt only those that are new.
void installAccessibleFactoryOnce(QAccessible::InterfaceFactory factory)
{
    // Only the user-interface thread makes widgets.
    static std::vector<QAccessible::InterfaceFactory> installed;
    if (std::find(installed.begin(), installed.end(), factory) != installed.end()) {
        return;
    }
    installed.push_back(factory);
    QAccessible::installFactory(factory);
}
