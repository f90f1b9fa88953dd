// SPDX-License-Identifier: MIT

#include "StringTable.h"

#include "ResourceIds.h"

QString StringTable::load(int stringId)
{
    switch (stringId) {
    case StringId::AboutMenuItem:
        return tr("&About Torvane...");
    case StringId::OptionsMenuItem:
        return tr("&Options");
    case StringId::RegistryKey:
        return QStringLiteral("TorvaneApp"); // a settings folder, the same in every language
    }
    return {};
}
